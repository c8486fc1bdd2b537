// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/FolderScanCache.h"

#include <QDateTime>
#include <QFile>
#include <sys/stat.h>

namespace {
// File times have the kernel's coarse clock: a change within the same tick as the stamp could
// leave it as it was, so a stamp this recent is not trusted with a later scan.
constexpr qint64 settledNs = 100'000'000;

qint64 nanoseconds(const timespec &time)
{
    return static_cast<qint64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool isSettled(const FolderScanCache::Stamp &stamp)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    // The later of the two times counts, since a program can set the modification time back but
    // not the change time. Something changed 40 ms ago gives 40,000,000, which is not above the
    // limit, so it is not settled; nor is a time in the future, where the difference is negative.
    return now - qMax(stamp.modifiedNs, stamp.changedNs) > settledNs;
}

// The previous entries are only read, so that the branches of one scan can share them.
template <typename Value>
bool take(const QHash<QString, Value> &previous, QHash<QString, Value> &current, const QString &path,
          const FolderScanCache::Stamp &stamp)
{
    const auto found = previous.constFind(path);
    if (found == previous.constEnd() || !(found->stamp == stamp)) {
        return false;
    }
    // An entry taken again must be carried into the current scan's hash, or the next scan would
    // not find it and would read an unchanged folder anew.
    current.insert(path, *found);
    return true;
}
} // namespace

std::optional<FolderScanCache::Stamp> FolderScanCache::stampOf(const QString &path)
{
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    Stamp stamp;
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    stamp.changedNs = nanoseconds(status.st_ctim);
    stamp.size = static_cast<qint64>(status.st_size);
    stamp.inode = static_cast<quint64>(status.st_ino);
    return stamp;
}

void FolderScanCache::beginScan(const QString &root)
{
    // Entries of another root are dropped here, before the moves below could make them the
    // previous scan's.
    if (root != scannedRoot) {
        scannedRoot = root;
        listings.clear();
        manifests.clear();
    }
    previousListings = std::move(listings);
    previousManifests = std::move(manifests);
    // A moved-from hash is only sure to be valid, not empty, so both are cleared before the new
    // scan fills them.
    listings.clear();
    manifests.clear();
}

FolderScanCache FolderScanCache::branch() const
{
    // The hashes are implicitly shared, so these copies duplicate no entries. The branch's own
    // listings and manifests start empty, and merge() therefore brings back just what that branch
    // took or stored.
    FolderScanCache part;
    part.scannedRoot = scannedRoot;
    part.previousListings = previousListings;
    part.previousManifests = previousManifests;
    return part;
}

void FolderScanCache::merge(FolderScanCache &&part)
{
    for (auto it = part.listings.cbegin(); it != part.listings.cend(); ++it) {
        listings.insert(it.key(), it.value());
    }
    for (auto it = part.manifests.cbegin(); it != part.manifests.cend(); ++it) {
        manifests.insert(it.key(), it.value());
    }
    // Resetting the part lets go of its share of the previous entries, so that it does not keep
    // them in memory after endScan().
    part = FolderScanCache();
}

void FolderScanCache::endScan()
{
    previousListings.clear();
    previousManifests.clear();
}

bool FolderScanCache::takeListing(const QString &path, const Stamp &stamp, Listing *listing)
{
    // On success take() has already put the entry into listings, which is why the value is read
    // from there afterwards.
    if (!take(previousListings, listings, path, stamp)) {
        return false;
    }
    *listing = listings.value(path).value;
    return true;
}

void FolderScanCache::storeListing(const QString &path, const Stamp &stamp, const Listing &listing)
{
    // An unsettled listing is left out without a word to the caller; the next scan finds no entry
    // for it and has to list the folder again.
    if (isSettled(stamp)) {
        listings.insert(path, {stamp, listing});
    }
}

bool FolderScanCache::takeManifest(const QString &path, const Stamp &stamp, AddonManifest *manifest)
{
    if (!take(previousManifests, manifests, path, stamp)) {
        return false;
    }
    *manifest = manifests.value(path).value;
    return true;
}

void FolderScanCache::storeManifest(const QString &path, const Stamp &stamp, const AddonManifest &manifest)
{
    if (isSettled(stamp)) {
        manifests.insert(path, {stamp, manifest});
    }
}
