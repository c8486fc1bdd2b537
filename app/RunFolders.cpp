// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/RunFolders.h"

#include "settings/ChosenGameFolders.h"
#include "settings/ServerSwitch.h"
#include "settings/SettingsMap.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>

namespace {
// Turns the stored settings and the command line into the list of game folders to work on. select
// reads the settings and the chosen folders once, then takes one of three ways: the single folder
// that --server names, the folder in use, or every chosen folder. Each target is a full copy of
// the current settings, with the folder paths exchanged where it stands for another folder. A
// --server that matches no folder or several leaves the targets empty and sets usageError instead.
QString tr(const char *text)
{
    return QCoreApplication::translate("RunFolders", text);
}

QString labelOf(const ChosenGameFolders::Folder &folder)
{
    // Without a known server the AddOns path takes its place, so a label is not blank as long as
    // the folder has a path.
    const QString server = folder.server.isEmpty() ? folder.addonFolder : folder.server;
    return folder.source.isEmpty() ? server
                                   : server + QStringLiteral(" (") + folder.source + QLatin1Char(')');
}

QString listOf(const QVector<ChosenGameFolders::Folder> &folders)
{
    QStringList lines;
    for (const ChosenGameFolders::Folder &folder : folders) {
        lines << labelOf(folder) + QStringLiteral(": ") + folder.addonFolder;
    }
    return lines.join(QStringLiteral("; "));
}

// The folder in use keeps its settings as they are stored; another takes its own folders.
RunFolders::Target targetOf(const AppSettings &current, const ChosenGameFolders::Folder &folder)
{
    // Settings that do not belong to a folder are the same for all targets. The three paths below
    // change together, or a run would mix one folder's addons with another's saved variables or
    // backups.
    AppSettings settings = current;
    if (!isSameFolder(folder.addonFolder, current.addonFolderPath)) {
        settings.addonFolderPath = folder.addonFolder;
        settings.savedVarsPath = folder.savedVariablesFolder;
        settings.backupPath = folder.backupPath;
    }
    return {settings, labelOf(folder)};
}

ChosenGameFolders::Folder folderFromSettings(const AppSettings &settings, const QString &server)
{
    return {settings.addonFolderPath, settings.savedVarsPath, server, QString(), settings.backupPath};
}

bool isNamed(const ChosenGameFolders::Folder &folder, const QString &name)
{
    // Only the typed name is lowered, so "LiveEU" finds a server stored as "liveeu". The path
    // comparison gets the name as typed, since case can matter in a path.
    return folder.server == name.toLower() || isSameFolder(folder.addonFolder, name);
}
} // namespace

RunFolders RunFolders::select(const CommandLineOptions &options)
{
    const SettingsStore store;
    const SettingsMap values = readSettings(store, defaultSettings());
    const AppSettings current = AppSettings::fromMap(values);
    const QVector<ChosenGameFolders::Folder> chosen = ChosenGameFolders::read(store, values).folders();
    RunFolders selected;
    if (!options.server.isEmpty()) {
        QVector<ChosenGameFolders::Folder> named;
        std::copy_if(
            chosen.cbegin(), chosen.cend(), std::back_inserter(named),
            [&options](const ChosenGameFolders::Folder &folder) { return isNamed(folder, options.server); });
        if (named.size() == 1) {
            selected.targets.append(targetOf(current, named.first()));
        } else if (named.isEmpty()) {
            // Both values go into one arg call, so a "%2" typed after --server is not taken for a
            // placeholder.
            selected.usageError
                = tr("--server %1 names none of the chosen game folders: %2.")
                      .arg(options.server, chosen.isEmpty() ? tr("none is chosen") : listOf(chosen));
        } else {
            selected.usageError = tr("--server %1 names several game folders; give the AddOns folder of one "
                                     "instead: %2.")
                                      .arg(options.server, listOf(named));
        }
        return selected;
    }
    const bool everyFolder = options.action == CommandLineOptions::Action::UpdateAll
        || options.action == CommandLineOptions::Action::BackupAll;
    // With fewer than two chosen folders, --update-all and --backup-all also keep to the folder in
    // use.
    if (!everyFolder || chosen.size() < 2) {
        const auto inUse = std::find_if(chosen.cbegin(), chosen.cend(),
                                        [&current](const ChosenGameFolders::Folder &folder) {
                                            return isSameFolder(folder.addonFolder, current.addonFolderPath);
                                        });
        // The lookup only serves the label; the target gets the current settings unchanged,
        // whether or not the folder in use is among the chosen ones.
        const ChosenGameFolders::Folder own = inUse != chosen.cend()
            ? *inUse
            : folderFromSettings(current, ChosenGameFolders::serverOf(current.addonFolderPath));
        selected.targets.append({current, labelOf(own)});
        return selected;
    }
    // One target for each chosen folder, in their stored order. A folder in use that was not
    // chosen gets none here.
    for (const ChosenGameFolders::Folder &folder : chosen) {
        selected.targets.append(targetOf(current, folder));
    }
    return selected;
}
