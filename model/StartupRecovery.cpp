// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/StartupRecovery.h"

#include "model/CatalogueCache.h"
#include "operations/SwapRecovery.h"

#include <QFileInfo>

QFuture<void> recoverProgramFolders(const AppSettings &settings)
{
    return recoverAtStart(settings, QFileInfo(CatalogueCache::filePath()).absolutePath());
}
