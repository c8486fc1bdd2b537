// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_OPERATIONSUPPORT_H
#define ORVANE_OPERATIONSUPPORT_H

#include <QString>
#include <QStringList>

// The operations' texts are shown by the list model's boxes and belong to its context.
QString hostTr(const char *text, int n = -1);

QString joinedPath(const QString &folder, const QString &name);

// The folder names in the addon folder.
QStringList installedFolders(const QString &addonFolderPath);

#endif // ORVANE_OPERATIONSUPPORT_H
