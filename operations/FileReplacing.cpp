// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/FileReplacing.h"

#include "operations/FolderHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// Unlike QFile::rename, replaces a file already at to.
bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
} // namespace

bool replaceFileKeeping(const QString &source, const QString &target, const QString &keptAs)
{
    const QFileInfo targetInfo(target);
    // The copy sits in the target's own folder, so moving it into place stays within one file
    // system: Foo.lua is staged as .Foo.lua.new.
    const QString staging
        = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".new");
    if (!copyFileReplacing(source, staging)) {
        return false;
    }
    // Without an old target nothing is renamed to keptAs, so a file already there stays.
    const bool hadTarget = isPresent(target);
    if (hadTarget && !renameOver(target, keptAs)) {
        QFile::remove(staging);
        return false;
    }
    if (!renameOver(staging, target)) {
        // The old file sits under keptAs by now; moving it back leaves target as it was.
        if (hadTarget) {
            renameOver(keptAs, target);
        }
        QFile::remove(staging);
        return false;
    }
    return true;
}
