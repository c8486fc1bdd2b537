// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/ServerSwitch.h"

#include "settings/AddonFolderCheck.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Works out the settings for a move to another game folder so that backups of different servers
// stay apart. The remembered owner folder and its backup path come from the store or, on the first
// switch, from the settings in use. The result is only returned, so a caller has to write it for
// the next switch to find the owner.
const QString addonFolderKey = QStringLiteral("addonFolderPath");
const QString backupPathKey = QStringLiteral("backupPath");
const QString ownerFolderKey = QStringLiteral("backupServerFolder");
const QString ownerBackupKey = QStringLiteral("backupServerPath");
} // namespace

// A missing path has an empty canonical path, so without the empty check two missing folders would
// count as the same one.
bool isSameFolder(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

SettingsMap switchGameFolder(const QSettings &stored, SettingsMap values, const GameFolders::Folder &folder)
{
    QString owner = stored.value(ownerFolderKey).toString();
    QString ownBackups = stored.value(ownerBackupKey).toString();
    if (owner.isEmpty()) {
        // The first switch: the backups so far belong to the folder in use, or to the new one
        // while none was chosen.
        const QString current = values.value(addonFolderKey).toString();
        owner = isAddonFolderSet(current) ? current : folder.addonFolder;
        ownBackups = values.value(backupPathKey).toString();
    }
    values.insert(ownerFolderKey, owner);
    values.insert(ownerBackupKey, ownBackups);
    // Built from the owner's path, not from the one in use, so suffixes do not pile up: with /b
    // owned by live, pts gets /b-pts, liveeu then gets /b-liveeu, and live gets /b again.
    values.insert(backupPathKey,
                  isSameFolder(folder.addonFolder, owner) ? ownBackups
                                                          : ownBackups + QLatin1Char('-') + folder.server);
    values.insert(addonFolderKey, folder.addonFolder);
    values.insert(QStringLiteral("savedVarsPath"), folder.savedVariablesFolder);
    return values;
}
