// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/AddonFolderCheck.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The path with links resolved where it exists, so that a link to the home folder counts as it.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool isAtOrAbove(const QString &folder, const QString &home)
{
    if (folder == QLatin1String("/")) {
        return true;
    }
    return home == folder || home.startsWith(folder + QLatin1Char('/'));
}
} // namespace

bool isAddonFolderSet(const QString &path)
{
    if (path.trimmed().isEmpty() || QDir::isRelativePath(path)) {
        return false;
    }
    const QString folder = resolved(path);
    return !isAtOrAbove(folder, resolved(QDir::homePath()))
        && !isAtOrAbove(folder, QDir::cleanPath(QDir::homePath()));
}
