// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLEDFOLDERINDEX_H
#define ORVANE_INSTALLEDFOLDERINDEX_H

#include <QHash>
#include <QSet>
#include <QString>

// The folders in the AddOns folder, found by their name in any case as the game finds them, from
// one listing: the available list asks about every catalogue entry, and most are not there.
class InstalledFolderIndex
{
public:
    // Lists the folder's sub-folders, as installedFolders() does.
    explicit InstalledFolderIndex(const QString &addonFolderPath);

    // The folder's name as it is on disk; empty when no folder has that name in any case.
    QString find(const QString &name) const;

private:
    void add(const QString &folder);
    // Equal for names that differ only in the case of ASCII letters. For a name with any other
    // character ascii is set false and the hash means nothing.
    static uint asciiFoldedHash(const QString &name, bool *ascii);

    QHash<QString, QString> byFoldedName;
    // The hashes of the folded names that are plain ASCII: a plain ASCII name whose hash is not
    // among them is not there, and needs no folding to say so.
    QSet<uint> asciiHashes;
};

#endif // ORVANE_INSTALLEDFOLDERINDEX_H
