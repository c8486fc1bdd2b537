// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/ChosenGameFolders.h"

#include "settings/AddonFolderCheck.h"
#include "settings/ServerSwitch.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {
// Keeps the list of chosen AddOns folders and gives each new one a backup folder of its own.
// read() builds the list from the stored array, or from the older single-folder settings when
// there is no array; choose() and follow() then change it in memory, and addTo() turns it back
// into keys for the caller to store. Internally the list stays in the order of choosing, and
// folders() returns a sorted copy. Folders are matched by text or by isSameFolder(), so one folder
// reached by two paths does not get two entries.
const QString arrayKey = QStringLiteral("gameFolders");
const QString addonFolderKey = QStringLiteral("addonFolder");
const QString savedVariablesKey = QStringLiteral("savedVariablesFolder");
const QString serverKey = QStringLiteral("server");
const QString sourceKey = QStringLiteral("source");
const QString backupPathKey = QStringLiteral("backupPath");
const QStringList serverOrder = {QStringLiteral("live"), QStringLiteral("liveeu"), QStringLiteral("pts")};

QString entryKey(int index, const QString &field)
{
    // QSettings numbers array entries from 1, so index 0 becomes "gameFolders/1/addonFolder".
    return arrayKey + QLatin1Char('/') + QString::number(index + 1) + QLatin1Char('/') + field;
}

int serverRank(const QString &server)
{
    const int rank = serverOrder.indexOf(server);
    // An unknown or empty server ranks 3, behind the three known ones.
    return rank < 0 ? serverOrder.size() : rank;
}

// The launcher's name as part of a folder name: letters and digits, the rest one dash.
QString sourceInName(const QString &source)
{
    QString name;
    for (const QChar c : source.toLower()) {
        if (c.isLetterOrNumber()) {
            name += c;
        } else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-'))) {
            name += QLatin1Char('-');
        }
    }
    // A trailing run of other characters has left one dash: "My Launcher (2)" has become
    // "my-launcher-2-" and ends as "my-launcher-2".
    while (name.endsWith(QLatin1Char('-'))) {
        name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("other") : name;
}

// Builds an entry from settings that knew no list. The source stays empty, which choose() takes as
// the sign to fill it in when the folder is found again.
ChosenGameFolders::Folder folderFromSettings(const QString &addonFolder, const QString &backupPath,
                                             const QString &savedVariablesFolder)
{
    return {addonFolder,
            savedVariablesFolder.isEmpty() ? savedVariablesPathFor(addonFolder) : savedVariablesFolder,
            ChosenGameFolders::serverOf(addonFolder), QString(), backupPath};
}
} // namespace

ChosenGameFolders ChosenGameFolders::read(const QSettings &stored, const SettingsMap &values)
{
    ChosenGameFolders list;
    // A missing size key reads as 0, which leads to the older settings below.
    const int size = stored.value(arrayKey + QStringLiteral("/size")).toInt();
    for (int i = 0; i < size; ++i) {
        const QString addonFolder = stored.value(entryKey(i, addonFolderKey)).toString();
        if (addonFolder.isEmpty()) {
            continue;
        }
        list.chosen.append({addonFolder, stored.value(entryKey(i, savedVariablesKey)).toString(),
                            stored.value(entryKey(i, serverKey)).toString(),
                            stored.value(entryKey(i, sourceKey)).toString(),
                            stored.value(entryKey(i, backupPathKey)).toString()});
    }
    // The size decides, not the number of entries kept: once an array has been stored, the older
    // settings are no longer consulted, even if its entries were all skipped as empty.
    if (size > 0) {
        return list;
    }
    const QString owner = stored.value(QStringLiteral("backupServerFolder")).toString();
    if (isAddonFolderSet(owner)) {
        list.chosen.append(folderFromSettings(
            owner, stored.value(QStringLiteral("backupServerPath")).toString(), QString()));
    }
    const QString current = values.value(QStringLiteral("addonFolderPath")).toString();
    // When both older settings name the same folder, the entry just added wins, and with it the
    // backup path stored for that folder.
    if (isAddonFolderSet(current) && !list.find(current)) {
        list.chosen.append(folderFromSettings(current, values.value(QStringLiteral("backupPath")).toString(),
                                              values.value(QStringLiteral("savedVarsPath")).toString()));
    }
    return list;
}

QVector<ChosenGameFolders::Folder> ChosenGameFolders::folders() const
{
    QVector<Folder> sorted = chosen;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Folder &a, const Folder &b) {
        const int rankA = serverRank(a.server);
        const int rankB = serverRank(b.server);
        if (rankA != rankB) {
            return rankA < rankB;
        }
        const int bySource = a.source.compare(b.source, Qt::CaseInsensitive);
        return bySource != 0 ? bySource < 0 : a.addonFolder < b.addonFolder;
    });
    return sorted;
}

QVector<ChosenGameFolders::Folder> ChosenGameFolders::storedFolders(const QSettings &stored)
{
    return read(stored, readSettings(stored, defaultSettings())).folders();
}

// The pointer leads into the list itself, so it must not be used after choose() or follow() has
// appended an entry.
const ChosenGameFolders::Folder *ChosenGameFolders::find(const QString &addonFolder) const
{
    for (const Folder &folder : chosen) {
        if (folder.addonFolder == addonFolder || isSameFolder(folder.addonFolder, addonFolder)) {
            return &folder;
        }
    }
    return nullptr;
}

// A folder already in the list keeps its stored paths and server; firstBackups and isFirst then
// have no effect. The returned reference points into the list and may dangle once another folder
// is appended.
const ChosenGameFolders::Folder &ChosenGameFolders::choose(const GameFolders::Folder &found,
                                                           const QString &firstBackups, bool isFirst)
{
    for (Folder &folder : chosen) {
        if (folder.addonFolder == found.addonFolder || isSameFolder(folder.addonFolder, found.addonFolder)) {
            // Folders carried over from older settings learn their launcher here.
            if (folder.source.isEmpty()) {
                folder.source = found.source;
            }
            return folder;
        }
    }
    chosen.append({found.addonFolder, found.savedVariablesFolder, found.server, found.source,
                   newBackupPath(found, firstBackups, isFirst)});
    return chosen.last();
}

QString ChosenGameFolders::newBackupPath(const GameFolders::Folder &found, const QString &firstBackups,
                                         bool isFirst) const
{
    if (isFirst || chosen.isEmpty()) {
        return firstBackups;
    }
    // The server is compared as well as the path, because the first folder's backup path carries
    // no server name. With a first live folder at "/b", a second live one from "Foo" gets
    // "/b-live-foo", although "/b-live" is still free.
    const bool serverShared = std::any_of(chosen.cbegin(), chosen.cend(), [&found](const Folder &folder) {
        return folder.server == found.server;
    });
    QString path = firstBackups + QLatin1Char('-') + found.server;
    if (serverShared || isBackupPathUsed(path)) {
        path += QLatin1Char('-') + sourceInName(found.source);
    }
    // Two folders of one server and one launcher: the name still must be the new folder's own.
    const QString base = path;
    // Counting starts at 2, as the path without a number belongs to the earlier folder: after
    // "/b-pts-foo" comes "/b-pts-foo-2". Only the paths in the list are compared, not what exists
    // on disk.
    for (int n = 2; isBackupPathUsed(path); ++n) {
        path = base + QLatin1Char('-') + QString::number(n);
    }
    return path;
}

bool ChosenGameFolders::isBackupPathUsed(const QString &path) const
{
    return std::any_of(chosen.cbegin(), chosen.cend(), [&path](const Folder &folder) {
        // Cleaning both sides makes "/b-pts/" and "/b-pts" count as the same folder.
        return QDir::cleanPath(folder.backupPath) == QDir::cleanPath(path);
    });
}

void ChosenGameFolders::follow(const QString &previous, const GameFolders::Folder &now,
                               const QString &backupPath)
{
    for (Folder &folder : chosen) {
        if (folder.addonFolder == previous || isSameFolder(folder.addonFolder, previous)) {
            // The new value is built in full before it is assigned, so folder.source can still be
            // read here. The old launcher is kept only if the new one is empty and the path is
            // unchanged; another path may belong to another launcher.
            folder
                = {now.addonFolder, now.savedVariablesFolder, now.server,
                   now.source.isEmpty() && folder.addonFolder == now.addonFolder ? folder.source : now.source,
                   backupPath};
            return;
        }
    }
    chosen.append({now.addonFolder, now.savedVariablesFolder, now.server, now.source, backupPath});
}

void ChosenGameFolders::addTo(SettingsMap &values) const
{
    // read() goes by this count. A size of 0 makes it fall back to the older settings on the next
    // read.
    values.insert(arrayKey + QStringLiteral("/size"), chosen.size());
    for (int i = 0; i < chosen.size(); ++i) {
        const Folder &folder = chosen.at(i);
        values.insert(entryKey(i, addonFolderKey), folder.addonFolder);
        values.insert(entryKey(i, savedVariablesKey), folder.savedVariablesFolder);
        values.insert(entryKey(i, serverKey), folder.server);
        values.insert(entryKey(i, sourceKey), folder.source);
        values.insert(entryKey(i, backupPathKey), folder.backupPath);
    }
}

QString ChosenGameFolders::serverOf(const QString &addonFolder)
{
    // For "/games/live/AddOns" the inner path is "/games/live" and its last part "live".
    // Lower-casing lets "Live" match too; a name outside the three known ones gives an empty
    // server.
    const QString server = QFileInfo(QFileInfo(addonFolder).path()).fileName().toLower();
    return serverOrder.contains(server) ? server : QString();
}
