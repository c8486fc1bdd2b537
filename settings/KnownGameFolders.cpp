// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/KnownGameFolders.h"

#include "settings/AddonFolderCheck.h"
#include "settings/ServerSwitch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {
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
        savedVariables = savedVariablesPathFor(addons);
    }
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
                         if (a.server != b.server) {
                             return a.server < b.server;
                         }
                         const int bySource = QString::localeAwareCompare(a.source, b.source);
                         return bySource != 0 ? bySource < 0 : a.addonFolder < b.addonFolder;
                     });
    return folders;
}

QVector<GameFolders::Folder> knownGameFolders(const SettingsMap &values)
{
    QVector<GameFolders::Folder> folders = GameFolders::find();
    const GameFolders::Folder current = chosenFolder(values);
    const bool found
        = std::any_of(folders.cbegin(), folders.cend(), [&current](const GameFolders::Folder &folder) {
              return isSameFolder(folder.addonFolder, current.addonFolder);
          });
    if (!found && isAddonFolderSet(current.addonFolder) && QFileInfo(current.addonFolder).isDir()) {
        folders.append(current);
    }
    return inServerOrder(folders);
}
