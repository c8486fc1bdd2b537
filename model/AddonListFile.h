// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONLISTFILE_H
#define ORVANE_ADDONLISTFILE_H

#include "model/CatalogueEntry.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The installed addons as a small JSON file a player carries to another machine: an object
// with "format", "server" and "addons", an array of objects with "uid", "folder", "title",
// "version" and "held". A reader takes what it knows of a file from another version and leaves
// the keys it does not know.
class AddonListFile
{
public:
    struct Entry
    {
        // Empty for an addon the catalogue did not know.
        QString uid;
        QString folder;
        QString title;
        QString version;
        bool held = false;
    };

    struct Contents
    {
        QString server;
        QVector<Entry> entries;
        // The file says it was written in another format version.
        bool otherFormat = false;
        // Entries that name no addon at all.
        int unreadable = 0;
        // Why the file could not be read at all, in a player's words; empty when it could.
        QString problem;
    };

    // The version this program writes.
    static constexpr int formatVersion = 1;

    // The installed addons of the folder, sorted by folder name ignoring case, each with the UID
    // of its catalogue entry (empty when the catalogue does not know it). Scans the folder: for a
    // worker thread.
    static QVector<Entry> installed(const QString &addonFolderPath, const QVector<CatalogueEntry> &catalogue);
    // The game's server the AddOns folder belongs to: the name of the folder above it.
    static QString serverOf(const QString &addonFolderPath);

    static QByteArray toJson(const QString &server, const QVector<Entry> &entries);
    static Contents fromJson(const QByteArray &bytes);
    // Writes the file whole or not at all; the reason in a player's words when it failed.
    static QString write(const QString &filePath, const QByteArray &bytes);
    static Contents read(const QString &filePath);
};

#endif // ORVANE_ADDONLISTFILE_H
