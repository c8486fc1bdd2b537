// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CHOSENGAMEFOLDERS_H
#define ORVANE_CHOSENGAMEFOLDERS_H

#include "settings/GameFolders.h"
#include "settings/SettingsMap.h"

#include <QString>
#include <QVector>

class QSettings;

// The game's AddOns folders the player has chosen (at the first start, with Detect, from the
// server menu), stored as the settings array gameFolders. Each has its own backup folder, named
// when the folder is first chosen and stored with it, so that a later rule or another folder
// never moves its backups: "<backups>-<server>", or "<backups>-<server>-<source>" when another
// chosen folder is of the same server.
class ChosenGameFolders
{
public:
    struct Folder
    {
        QString addonFolder;
        QString savedVariablesFolder;
        QString server; // live, liveeu or pts; empty when the folder's name tells none
        QString source; // the launcher, as it was shown when the folder was chosen; may be empty
        QString backupPath;
    };

    // The stored list. Settings from before the list know two folders at most: the one named by
    // backupServerFolder with its backupServerPath, and the one in use (in values, as read from
    // the store) with its backupPath.
    static ChosenGameFolders read(const QSettings &stored, const SettingsMap &values);

    // Every chosen folder once, by server (live, liveeu, pts, others), then by source and path.
    QVector<Folder> folders() const;
    // The same for the settings as stored, in one call.
    static QVector<Folder> storedFolders(const QSettings &stored);
    // The chosen folder that is the same folder as the path; null when none is.
    const Folder *find(const QString &addonFolder) const;

    // The folder as chosen: a folder chosen before keeps its backup folder, a new one gets its
    // name here. firstBackups is the backup folder of the folder chosen first, which isFirst
    // says the found one is.
    const Folder &choose(const GameFolders::Folder &found, const QString &firstBackups, bool isFirst = false);
    // The player set the folders of the chosen folder previous by hand in the settings: it
    // becomes the given one, with the backup folder given. A previous folder not chosen yet is
    // chosen so.
    void follow(const QString &previous, const GameFolders::Folder &now, const QString &backupPath);

    // The list as settings keys, to be written with the rest.
    void addTo(SettingsMap &values) const;

    // The server an AddOns folder belongs to, by the name of the folder above it.
    static QString serverOf(const QString &addonFolder);

private:
    QString newBackupPath(const GameFolders::Folder &found, const QString &firstBackups, bool isFirst) const;
    bool isBackupPathUsed(const QString &path) const;

    QVector<Folder> chosen;
};

#endif // ORVANE_CHOSENGAMEFOLDERS_H
