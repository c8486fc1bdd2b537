// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FOLDERSCANCACHE_H
#define ORVANE_FOLDERSCANCACHE_H

#include "model/AddonManifest.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// What one scan of the AddOns folder listed and read, kept for the next scan: a folder's listing
// and a manifest are taken again only while their file times, size and inode are those seen then.
// The watcher rescans after every change, and nearly every folder is as it was.
class FolderScanCache
{
public:
    struct Stamp
    {
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        qint64 size = 0;
        quint64 inode = 0;

        bool operator==(const Stamp &other) const
        {
            return modifiedNs == other.modifiedNs && changedNs == other.changedNs && size == other.size
                && inode == other.inode;
        }
    };

    struct Listing
    {
        // The names of the files ending in ".txt", which alone can be the manifest.
        QStringList files;
        // The paths of the sub-folders, and of the links to folders, to be checked on every scan.
        QStringList folders;
        QStringList linkedFolders;
    };

    // The path's stamp, links followed; none when it cannot be looked at.
    static std::optional<Stamp> stampOf(const QString &path);

    // Starts a scan of the folder: what the scan before did not take again is dropped.
    void beginScan(const QString &root);
    // A cache for a part of the scan on another thread: it takes from what the scan before left,
    // which no thread changes until the scan ends, and its own entries go back with merge().
    FolderScanCache branch() const;
    void merge(FolderScanCache &&part);
    // What the scan before left and this one did not take is given up.
    void endScan();
    bool takeListing(const QString &path, const Stamp &stamp, Listing *listing);
    void storeListing(const QString &path, const Stamp &stamp, const Listing &listing);
    bool takeManifest(const QString &path, const Stamp &stamp, AddonManifest *manifest);
    void storeManifest(const QString &path, const Stamp &stamp, const AddonManifest &manifest);

private:
    template <typename Value> struct Entry
    {
        Stamp stamp;
        Value value;
    };

    QString scannedRoot;
    QHash<QString, Entry<Listing>> listings;
    QHash<QString, Entry<Listing>> previousListings;
    QHash<QString, Entry<AddonManifest>> manifests;
    QHash<QString, Entry<AddonManifest>> previousManifests;
};

#endif // ORVANE_FOLDERSCANCACHE_H
