// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/FileReplacing.h"

#include "operations/FolderHelpers.h"
#include "operations/ReplacingFile.h"

bool replaceFileKeeping(const QString &source, const QString &target, const QString &keptAs)
{
    ReplacingFile copy(target);
    if (!copy.open() || !copy.copyFrom(source)) {
        return false;
    }
    // The old file is copied rather than renamed away, so the target's name holds the old file
    // or the new one at every moment.
    return (!isPresent(target) || copyFileReplacing(target, keptAs)) && copy.commit();
}
