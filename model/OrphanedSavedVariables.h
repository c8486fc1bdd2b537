// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ORPHANEDSAVEDVARIABLES_H
#define ORVANE_ORPHANEDSAVEDVARIABLES_H

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The saved-settings files (SavedVariables/<Name>.lua) that belong to no addon the game loads,
// at any depth, leaving the game's own (ZO_*) alone, and their move into the backup folder.
// Each function does file work: for a worker thread. Nothing here ever deletes a file.
class OrphanedSavedVariables
{
public:
    struct File
    {
        QString path;
        qint64 size = 0;
        QDateTime modified;
    };

    struct Moved
    {
        // Where the files went.
        QString folder;
        int moved = 0;
        // One line per file that stayed, with the reason in a player's words.
        QStringList failures;
    };

    // The SavedVariables folder in use: the one set, else the one beside the AddOns folder.
    static QString folderFor(const QString &savedVarsPath, const QString &addonFolderPath);
    // Sorted by file name ignoring case.
    static QVector<File> find(const QString &savedVariablesFolder, const QString &addonFolderPath);
    // <backupPath>/.orphaned-saved-variables/<yyyy-MM-dd-HHmm of at>/. A file of the same name
    // there stays where it was.
    static Moved moveAside(const QVector<File> &files, const QString &backupPath, const QDateTime &at);
    static QString targetFolder(const QString &backupPath, const QDateTime &at);
};

#endif // ORVANE_ORPHANEDSAVEDVARIABLES_H
