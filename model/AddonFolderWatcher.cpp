// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/AddonFolderWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>

namespace {
// A burst of changes is rescanned this long after its last change, and at most this long after
// its first, so that a folder changing without pause is still rescanned now and then.
constexpr int rescanQuietMs = 250;
constexpr int rescanLatestMs = 2000;

// The folder itself when it exists, else its nearest parent that does; empty when none does.
QString nearestExistingFolder(const QString &folder)
{
    QString path = folder;
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path) {
            return {};
        }
        path = parent;
    }
    return path;
}
} // namespace

AddonFolderWatcher::AddonFolderWatcher(QObject *parent)
    : QObject(parent)
    , rescanTimer(new QTimer(this))
{
    rescanTimer->setSingleShot(true);
    connect(rescanTimer, &QTimer::timeout, this, [this] {
        burstClock.invalidate();
        emit foldersChanged();
    });
}

void AddonFolderWatcher::setFolders(const QString &addonFolder, const QString &backupFolder)
{
    addonFolderPath = addonFolder;
    backupPath = backupFolder;
    if (watcher) {
        updateWatchedPaths();
    }
}

void AddonFolderWatcher::start()
{
    if (!watcher) {
        watcher = new QFileSystemWatcher(this);
        connect(watcher, &QFileSystemWatcher::directoryChanged, this,
                &AddonFolderWatcher::watchedPathChanged);
    }
    updateWatchedPaths();
}

void AddonFolderWatcher::stop()
{
    if (!watcher) {
        return;
    }
    delete watcher;
    watcher = nullptr;
    awaitedFolders.clear();
    rescanTimer->stop();
    burstClock.invalidate();
}

void AddonFolderWatcher::updateWatchedPaths()
{
    // A folder made while its parent's watch was being set up would never be reported, so the
    // paths are worked out again until every awaited folder is still missing.
    do {
        watchCurrentFolders();
    } while (std::any_of(awaitedFolders.cbegin(), awaitedFolders.cend(),
                         [](const QString &folder) { return QFileInfo(folder).isDir(); }));
}

void AddonFolderWatcher::watchCurrentFolders()
{
    QStringList targets;
    awaitedFolders.clear();
    for (const QString &folder : {addonFolderPath, backupPath}) {
        if (folder.isEmpty()) {
            continue;
        }
        const QString clean = QDir::cleanPath(folder);
        const QString target = nearestExistingFolder(clean);
        if (target != clean) {
            awaitedFolders.append(clean);
        }
        if (!target.isEmpty() && !targets.contains(target)) {
            targets.append(target);
        }
    }
    // Only the differences change, so that a watch kept is never briefly missing.
    QStringList gone;
    const QStringList watched = watcher->directories();
    for (const QString &path : watched) {
        if (!targets.contains(path)) {
            gone.append(path);
        }
    }
    if (!gone.isEmpty()) {
        watcher->removePaths(gone);
    }
    QStringList added;
    for (const QString &path : qAsConst(targets)) {
        if (!watched.contains(path)) {
            added.append(path);
        }
    }
    if (!added.isEmpty()) {
        watcher->addPaths(added);
    }
}

void AddonFolderWatcher::watchedPathChanged(const QString &path)
{
    const bool ownFolder = path == QDir::cleanPath(addonFolderPath) || path == QDir::cleanPath(backupPath);
    const QStringList awaited = awaitedFolders;
    updateWatchedPaths();
    // In a parent watched for a folder yet to come, only that folder's arrival counts: a new
    // backup folder holds new backups.
    const bool arrived = std::any_of(awaited.cbegin(), awaited.cend(), [this](const QString &folder) {
        return !awaitedFolders.contains(folder);
    });
    if (ownFolder || arrived) {
        folderChanged();
    }
}

void AddonFolderWatcher::folderChanged()
{
    if (!burstClock.isValid()) {
        burstClock.start();
    }
    const qint64 untilLatest = rescanLatestMs - burstClock.elapsed();
    rescanTimer->start(static_cast<int>(qBound<qint64>(0, untilLatest, rescanQuietMs)));
}
