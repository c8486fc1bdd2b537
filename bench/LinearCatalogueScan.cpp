// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/LinearCatalogueScan.h"

#include "bench/FloorLoops.h"
#include "model/AddonManifest.h"
#include "model/CatalogueEntry.h"

#include <QDir>
#include <algorithm>

// Builds one row for each addon folder that has both a readable manifest and a catalogue entry of
// exactly the same folder name. The manifest is read first, so a folder without one costs no
// search. The row takes its texts from the manifest and its status from the backup test, and the
// catalogue entry then fills in its part.
QList<ItemData> LinearCatalogueScan::run(const QString &addonFolder, const QString &backupFolder,
                                         const QVector<CatalogueEntry> &catalogue)
{
    QList<ItemData> items;
    const QStringList folders = QDir(addonFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        const QString path = FloorLoops::manifestPath(addonFolder, folder);
        AddonManifest manifest;
        if (!readAddonManifest(path, &manifest)) {
            continue;
        }
        const auto entry
            = std::find_if(catalogue.cbegin(), catalogue.cend(),
                           [&folder](const CatalogueEntry &e) { return e.addonDir() == folder; });
        // An addon the catalogue doesn't know gets no row, after a search through all entries.
        if (entry == catalogue.cend()) {
            continue;
        }
        ItemData item;
        item.author = manifest.author;
        item.title = manifest.title;
        item.version = manifest.version;
        item.manifestPath = path;
        item.description = manifest.description;
        item.status = FloorLoops::hasBackup(backupFolder, folder) ? ItemData::BackedUp : ItemData::Installed;
        entry->fillRecord(item);
        items.append(item);
    }
    return items;
}
