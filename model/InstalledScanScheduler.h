// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLEDSCANSCHEDULER_H
#define ORVANE_INSTALLEDSCANSCHEDULER_H

#include "model/FolderScanCache.h"
#include "model/ItemData.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

// Runs the installed scans on a worker thread, one at a time, and hands on only the result of
// the latest one asked for: a request during a scan is followed by a new scan when it ends.
class InstalledScanScheduler : public QObject
{
    Q_OBJECT

public:
    explicit InstalledScanScheduler(QObject *parent);

    void request(const QString &addonFolderPath, const QString &backupPath);
    // Starts work on a worker at once; every scan waits on its worker for it to end.
    void prepare(std::function<void()> work);
    // The scans asked for so far end without a result; wanted says whether a running one is
    // still followed by a new one.
    void discard(bool wanted = false);
    bool isRunning() const { return runningScan >= 0; }
    bool isWanted() const { return installedListWanted; }
    // What the last scan found out about the folders; empty while a scan runs.
    FolderScanCache *cache() { return &scanCache; }

signals:
    // The latest scan asked for has ended; rows in the AddOns folder's listing order.
    void scanned(QVector<ItemData> rows, int blockedAddons);

private:
    void startScan();

    QString addonFolder;
    QString backupFolder;
    FolderScanCache scanCache;
    // Counts the requests for a list; a scan's result is handed on only while none came after it.
    int listGeneration = 0;
    // The generation of the scan on the worker thread; -1 while none runs.
    int runningScan = -1;
    // The last list asked for is the installed one.
    bool installedListWanted = false;
    QFuture<void> preparation;
};

#endif // ORVANE_INSTALLEDSCANSCHEDULER_H
