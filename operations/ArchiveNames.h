// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ARCHIVENAMES_H
#define ORVANE_ARCHIVENAMES_H

#include <QHash>
#include <QString>
#include <QStringList>

// The names backup archives of the installed addons carry. An archive is named after its folder
// without the folder name's whitespace, which stored backups rely on; where two installed folders
// would share that name ("My Addon" and "MyAddon"), one keeps it and each other gets a name of
// its own, so that no backup overwrites another addon's.
class ArchiveNames
{
public:
    explicit ArchiveNames(const QStringList &installedFolders);

    // The base name, without suffix, the folder's archive is written under.
    QString baseFor(const QString &folder) const;
    // Every base name under which an archive counts as the folder's backup.
    QStringList basesFor(const QString &folder) const;

    // The known archive suffixes, dot included.
    static const QStringList &suffixes();

private:
    // Whitespace-free name -> the folder that keeps it.
    QHash<QString, QString> owners;
};

#endif // ORVANE_ARCHIVENAMES_H
