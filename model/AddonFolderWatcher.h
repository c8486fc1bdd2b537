// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONFOLDERWATCHER_H
#define ORVANE_ADDONFOLDERWATCHER_H

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

// Watches the addon and backup folders, or for one that does not exist yet its nearest existing
// parent, and tells once per burst of changes that the installed list is to be read again.
class AddonFolderWatcher : public QObject
{
    Q_OBJECT

public:
    explicit AddonFolderWatcher(QObject *parent);

    void setFolders(const QString &addonFolder, const QString &backupFolder);
    void start();
    void stop();
    bool isWatching() const { return watcher != nullptr; }

signals:
    void foldersChanged();

private:
    void updateWatchedPaths();
    void watchCurrentFolders();
    void watchedPathChanged(const QString &path);
    void folderChanged();

    QString addonFolderPath;
    QString backupPath;
    QFileSystemWatcher *watcher = nullptr;
    // The watched folders that do not exist yet; their parents are watched instead.
    QStringList awaitedFolders;
    // Changes in the watched folders come in bursts; one rescan follows each burst.
    QTimer *rescanTimer = nullptr;
    QElapsedTimer burstClock;
};

#endif // ORVANE_ADDONFOLDERWATCHER_H
