// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INDEXEDCATALOGUE_H
#define ORVANE_INDEXEDCATALOGUE_H

#include "model/CatalogueEntry.h"

#include <QHash>
#include <QString>
#include <QVector>

// A catalogue's entries and where each folder name is first found. Several entries may name one
// folder: the first of them stands for it, and only its uid tells another one apart.
class IndexedCatalogue
{
public:
    IndexedCatalogue() = default;
    explicit IndexedCatalogue(QVector<CatalogueEntry> entries);

    const QVector<CatalogueEntry> &entries() const { return list; }
    // The first entry of the folder name; null when none names it.
    const CatalogueEntry *find(const QString &folderName) const;
    // The folder's entry with this uid, else its first entry; null when none names the folder.
    const CatalogueEntry *find(const QString &folderName, const QString &uid) const;

private:
    QVector<CatalogueEntry> list;
    QHash<QString, int> firstOfFolder;
};

#endif // ORVANE_INDEXEDCATALOGUE_H
