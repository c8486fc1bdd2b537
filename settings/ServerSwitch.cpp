// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/ServerSwitch.h"

#include "settings/AddonFolderCheck.h"
#include "settings/ChosenGameFolders.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString addonFolderKey = QStringLiteral("addonFolderPath");
const QString backupPathKey = QStringLiteral("backupPath");
// While this key is empty in the store, no switch has been recorded yet, and switchGameFolder has
// to work out the owner itself.
const QString ownerFolderKey = QStringLiteral("backupServerFolder");
const QString ownerBackupKey = QStringLiteral("backupServerPath");
} // namespace

bool isSameFolder(const QString &a, const QString &b)
{
    // A path that doesn't exist has an empty canonical form, so without the isEmpty() test two
    // missing folders would count as the same. Links and ".." are resolved before comparing.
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
        // Switching from A with backups in /b to B makes A the owner of /b. Once that is stored, a
        // later switch back to A finds it here as owner, so isOwner is true and /b is offered as
        // its own.
        owner = isAddonFolderSet(current) ? current : folder.addonFolder;
        ownBackups = values.value(backupPathKey).toString();
    }
    values.insert(ownerFolderKey, owner);
    values.insert(ownerBackupKey, ownBackups);
    ChosenGameFolders chosen = ChosenGameFolders::read(stored, values);
    const bool isOwner = isSameFolder(folder.addonFolder, owner);
    values.insert(backupPathKey, chosen.choose(folder, ownBackups, isOwner).backupPath);
    chosen.addTo(values);
    // Replaced only now, because the old value was needed above as the possible owner.
    values.insert(addonFolderKey, folder.addonFolder);
    values.insert(QStringLiteral("savedVarsPath"), folder.savedVariablesFolder);
    return values;
}

SettingsMap useFirstGameFolder(const QSettings &stored, SettingsMap values, const GameFolders::Folder &folder)
{
    ChosenGameFolders chosen = ChosenGameFolders::read(stored, values);
    // The folder counts as owner of the backup path already in the map, so the returned entry
    // isn't needed. The owner keys stay unset here.
    chosen.choose(folder, values.value(backupPathKey).toString(), true);
    chosen.addTo(values);
    values.insert(addonFolderKey, folder.addonFolder);
    values.insert(QStringLiteral("savedVarsPath"), folder.savedVariablesFolder);
    return values;
}

SettingsMap acceptFolderSettings(const QSettings &stored, SettingsMap values,
                                 const std::optional<GameFolders::Folder> &detected)
{
    const QString folder = values.value(addonFolderKey).toString();
    if (!isAddonFolderSet(folder)) {
        return values;
    }
    const QString typed = values.value(backupPathKey).toString();
    const QString before = stored.value(backupPathKey).toString();
    const QString previous = stored.value(addonFolderKey).toString();
    // Stored values win over the dialog's here, so the chosen folders are built from the state
    // before the dialog, and the edits reach them only through choose() and follow().
    ChosenGameFolders chosen = ChosenGameFolders::read(stored, readSettings(stored, values));
    if (detected && !isSameFolder(folder, previous)) {
        const QString owner = stored.value(ownerFolderKey).toString();
        // Before any switch there is no owner path, so the stored backup path stands in for it.
        const QString ownBackups = stored.value(ownerBackupKey, before).toString();
        const QString own = chosen.choose(*detected, ownBackups, isSameFolder(folder, owner)).backupPath;
        // An untouched backup path gives way to the found folder's own; one the player edited is
        // kept and recorded for that folder.
        if (typed == before) {
            values.insert(backupPathKey, own);
        } else {
            chosen.follow(folder, *detected, typed);
        }
    } else {
        const QString savedVariables = values.value(QStringLiteral("savedVarsPath")).toString();
        // Without Detect, or with the folder unchanged, the entry of the previous folder is
        // carried over to the paths now set. The source stays empty if Detect found nothing.
        chosen.follow(previous,
                      {folder, savedVariables, ChosenGameFolders::serverOf(folder),
                       detected ? detected->source : QString()},
                      typed);
    }
    chosen.addTo(values);
    return values;
}
