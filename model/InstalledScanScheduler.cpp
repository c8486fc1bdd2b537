// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/InstalledScanScheduler.h"

#include "model/InstalledScan.h"
#include "operations/InstalledVersions.h"
#include "operations/WorkerTask.h"

// Lends the one scan cache to the worker: startScan moves it into the request and the finishing
// callback takes it back. Each request or discard raises listGeneration, and rows are handed on
// only when the scan's own generation is still the current one.
InstalledScanScheduler::InstalledScanScheduler(QObject *parent)
    : QObject(parent)
{
}

void InstalledScanScheduler::request(const QString &addonFolderPath, const QString &backupPath)
{
    addonFolder = addonFolderPath;
    backupFolder = backupPath;
    ++listGeneration;
    installedListWanted = true;
    // One scan at a time owns the scan cache; a running one is followed by a new one when it ends.
    if (runningScan < 0) {
        startScan();
    }
}

void InstalledScanScheduler::prepare(std::function<void()> work)
{
    // A scan copies this future as it starts, so work it must wait for has to be prepared before
    // the request.
    preparation = QtConcurrent::run(std::move(work));
}

void InstalledScanScheduler::discard(bool wanted)
{
    ++listGeneration;
    installedListWanted = wanted;
}

void InstalledScanScheduler::startScan()
{
    runningScan = listGeneration;
    InstalledScan::Request request{addonFolder, backupFolder, InstalledVersions::defaultPath(),
                                   std::move(scanCache)};
    scanCache = FolderScanCache();
    runOnWorker(
        this,
        [request = std::move(request), prepared = preparation]() mutable {
            prepared.waitForFinished();
            return InstalledScan::run(std::move(request));
        },
        [this, generation = runningScan](InstalledScan::Result result) {
            // Cleared, and the cache restored, before the signal, so a slot that calls request()
            // can start a scan at once. A scan begun at generation 3 and overtaken by 4 drops its
            // rows.
            runningScan = -1;
            scanCache = std::move(result.cache);
            if (generation == listGeneration) {
                emit scanned(std::move(result.rows), result.blockedAddons);
                return;
            }
            if (installedListWanted) {
                startScan();
            }
        });
}
