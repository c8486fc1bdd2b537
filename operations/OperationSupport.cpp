// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/OperationSupport.h"

#include <QCoreApplication>
#include <QDir>

// Small helpers the operations share: texts translated in one fixed context with an optional
// plural count, paths joined without any normalising, and the direct subfolders of a folder.
QString hostTr(const char *text, int n)
{
    return QCoreApplication::translate("QAddonListModel", text, nullptr, n);
}

QString joinedPath(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

QStringList installedFolders(const QString &addonFolderPath)
{
    return QDir(addonFolderPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}
