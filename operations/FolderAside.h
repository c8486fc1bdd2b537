// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FOLDERASIDE_H
#define ORVANE_FOLDERASIDE_H

#include <QString>

// Where a player's folder in the way of an install goes, and its move there. It is only ever
// renamed, never copied and deleted: a copy could lose what it cannot read. Into the backup
// folder as <Name>.in-the-way-<date> when a rename reaches it; otherwise beside the AddOns
// folder, on its own file system, as Orvane-in-the-way/<Name>-<date>.
class FolderAside
{
public:
    // The place for the folder, as the question names it; never one that is taken.
    static QString destination(const QString &folder, const QString &backupPath);
    // True when the place is in the backup folder.
    static bool isInBackupFolder(const QString &destination, const QString &backupPath);
    // Moves the folder there, or, when the rename cannot reach that file system, beside the
    // AddOns folder. Where it went, or empty when it stayed where it was.
    static QString move(const QString &folder, const QString &destination);

private:
    static QString besideAddOns(const QString &folder);
};

#endif // ORVANE_FOLDERASIDE_H
