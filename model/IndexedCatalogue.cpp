// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/IndexedCatalogue.h"

#include <algorithm>

IndexedCatalogue::IndexedCatalogue(QVector<CatalogueEntry> entries)
    : list(std::move(entries))
{
    firstOfFolder.reserve(list.size());
    for (int k = 0; k < list.size(); ++k) {
        const QString &addonDir = list.at(k).addonDir;
        // Folder names are never empty, so an entry without a folder name is never looked up.
        if (!addonDir.isEmpty() && !firstOfFolder.contains(addonDir)) {
            firstOfFolder.insert(addonDir, k);
        }
    }
}

const CatalogueEntry *IndexedCatalogue::find(const QString &folderName) const
{
    const int k = firstOfFolder.value(folderName, -1);
    return k < 0 ? nullptr : &list.at(k);
}

const CatalogueEntry *IndexedCatalogue::find(const QString &folderName, const QString &uid) const
{
    const CatalogueEntry *first = find(folderName);
    if (!first || first->uid == uid) {
        return first;
    }
    const auto entry = std::find_if(list.cbegin(), list.cend(), [&](const CatalogueEntry &candidate) {
        return candidate.addonDir == folderName && candidate.uid == uid;
    });
    return entry == list.cend() ? first : &*entry;
}
