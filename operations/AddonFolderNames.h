// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONFOLDERNAMES_H
#define ORVANE_ADDONFOLDERNAMES_H

#include <QString>
#include <QStringList>

// A folder name the program may create, replace or remove inside the addon and backup folders:
// one plain path element that is not hidden and not reserved in the backup folder.
bool isSafeAddonName(const QString &name);

// The further folders of an addon that the program may touch beside its own folder: the safe
// names, none repeated and none the addon's own, ignoring case as the game does.
QStringList safeFurtherFolders(const QString &folder, const QStringList &further);

// The backup folder's own SavedVariables folder, which no addon's plain copy may replace.
bool isReservedInBackupFolder(const QString &name);

// The folder's manifest as the game finds it under WINE: the regular file named after the
// folder with ".txt", the name matched ignoring case. Empty when the folder holds none.
QString findManifest(const QString &addonFolder);

// The same, picked from the names of the regular files the folder holds, for a caller that lists
// the folder anyway.
QString findManifest(const QString &addonFolder, const QStringList &fileNames);

#endif // ORVANE_ADDONFOLDERNAMES_H
