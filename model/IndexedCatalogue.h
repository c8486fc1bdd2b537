// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INDEXEDCATALOGUE_H
#define ORVANE_INDEXEDCATALOGUE_H

#include "model/CatalogueEntry.h"

#include <QString>
#include <QVector>
#include <memory>

// A catalogue's entries and where each folder name is first found. Several entries may name one
// folder: the first of them stands for it, and only its uid tells another one apart.
class IndexedCatalogue
{
public:
    IndexedCatalogue() = default;
    explicit IndexedCatalogue(QVector<CatalogueEntry> entries);

    const QVector<CatalogueEntry> &entries() const { return list; }
    // The one pool the entries are, in its order; null when there are none.
    const CataloguePool *pool() const { return lookup.get(); }
    // The first entry of the folder name; null when none names it.
    const CatalogueEntry *find(QStringView folderName) const;
    // The folder's entry with this uid, else its first entry; null when none names the folder.
    const CatalogueEntry *find(QStringView folderName, QStringView uid) const;

private:
    QVector<CatalogueEntry> list;
    // Entries of one pool are found through the pool's own order; entries put together from
    // several pools (only ever a few appended) through a pool made of them.
    std::shared_ptr<const CataloguePool> lookup;
};

#endif // ORVANE_INDEXEDCATALOGUE_H
