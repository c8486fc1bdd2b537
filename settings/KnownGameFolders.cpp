// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/KnownGameFolders.h"

#include "settings/AddonFolderCheck.h"
#include "settings/ChosenGameFolders.h"
#include "settings/ServerSwitch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {
// Merges the AddOns folders from three sources into one list for display or choice: those
// detected, those stored as chosen, and the one in the current settings. They are added in that
// order and a folder already present is not added again, so the detected entry, with its launcher
// name, wins over a chosen one. The result is sorted last, by server and then by launcher.
const QStringList serverOrder = {QStringLiteral("live"), QStringLiteral("liveeu"), QStringLiteral("pts")};

int serverRank(const QString &server)
{
    const int rank = serverOrder.indexOf(server);
    return rank < 0 ? serverOrder.size() : rank;
}

// A folder chosen by hand belongs to the server its parent folder is named after.
GameFolders::Folder chosenFolder(const SettingsMap &values)
{
    const QString addons = values.value(QStringLiteral("addonFolderPath")).toString();
    QString savedVariables = values.value(QStringLiteral("savedVarsPath")).toString();
    if (savedVariables.isEmpty()) {
        // An unset folder for saved variables is derived from the addon folder, so the entry is
        // complete either way.
        savedVariables = savedVariablesPathFor(addons);
    }
    // The parent's name is taken as it stands, even when it is no known server; inServerOrder()
    // then puts the entry after the known ones.
    return {addons, savedVariables, QFileInfo(QFileInfo(addons).absolutePath()).fileName(),
            QCoreApplication::translate("GameFolders", "chosen")};
}
} // namespace

bool isServerName(const QString &server)
{
    return serverOrder.contains(server);
}

QVector<GameFolders::Folder> inServerOrder(QVector<GameFolders::Folder> folders)
{
    std::stable_sort(folders.begin(), folders.end(),
                     [](const GameFolders::Folder &a, const GameFolders::Folder &b) {
                         const int rankA = serverRank(a.server);
                         const int rankB = serverRank(b.server);
                         if (rankA != rankB) {
                             return rankA < rankB;
                         }
                         // Unknown servers share one rank, so comparing their names keeps the
                         // folders of one such server together.
                         if (a.server != b.server) {
                             return a.server < b.server;
                         }
                         const int bySource = QString::localeAwareCompare(a.source, b.source);
                         return bySource != 0 ? bySource < 0 : a.addonFolder < b.addonFolder;
                     });
    return folders;
}

QVector<GameFolders::Folder> knownGameFolders(const QSettings &stored, const SettingsMap &values)
{
    QVector<GameFolders::Folder> folders = GameFolders::find();
    const auto add = [&folders](const GameFolders::Folder &folder) {
        const bool known
            = std::any_of(folders.cbegin(), folders.cend(), [&folder](const GameFolders::Folder &other) {
                  return isSameFolder(other.addonFolder, folder.addonFolder);
              });
        // Detected folders bypass these checks. The others come from settings, which may still
        // hold the home folder as the default or name a folder that has since been removed.
        if (!known && isAddonFolderSet(folder.addonFolder) && QFileInfo(folder.addonFolder).isDir()) {
            folders.append(folder);
        }
    };
    // A folder chosen by hand may lie where detection never looks.
    for (const ChosenGameFolders::Folder &chosen : ChosenGameFolders::storedFolders(stored)) {
        add({chosen.addonFolder, chosen.savedVariablesFolder, chosen.server,
             chosen.source.isEmpty() ? QCoreApplication::translate("GameFolders", "chosen") : chosen.source});
    }
    // Added last, so the current folder appears under the label "chosen" only when neither
    // detection nor the stored list has supplied it.
    add(chosenFolder(values));
    return inServerOrder(folders);
}
