// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLEDSCAN_H
#define ORVANE_INSTALLEDSCAN_H

#include "model/FolderScanCache.h"
#include "model/ItemData.h"

#include <QString>
#include <QVector>
#include <functional>

// The file work of one scan of the installed addons: the AddOns folder's listing, the manifests,
// the libraries and the backups (none without a backup folder). It runs on a worker thread and holds only
// values, so the rows it makes carry nothing of the catalogue, which the model fills in when it applies them.
class InstalledScan
{
public:
    struct Request
    {
        QString addonFolderPath;
        QString backupPath;
        // The file of the versions the installs brought (InstalledVersions).
        QString installedVersionsPath;
        // The previous scan's cache, handed over for this scan and back with its result.
        FolderScanCache cache;
        // Leaves an older or damaged record file as it is, for a look that must change nothing.
        bool readOnly = false;
    };

    struct Result
    {
        // In the AddOns folder's listing order.
        QVector<ItemData> rows;
        // The listed addons the game will not load for want of a library.
        int blockedAddons = 0;
        FolderScanCache cache;
    };

    static Result run(Request request);
    // Folds into each row the further folders its recorded install put in place, unless one is
    // a catalogue entry's first folder (isFirstFolder), which keeps its own row. The game's view
    // of each folder is untouched: the scan's counts stay as they are.
    static void fold(QVector<ItemData> &rows, const std::function<bool(const QString &)> &isFirstFolder);
};

#endif // ORVANE_INSTALLEDSCAN_H
