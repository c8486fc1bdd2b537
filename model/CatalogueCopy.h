// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUECOPY_H
#define ORVANE_CATALOGUECOPY_H

#include "model/CatalogueEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QVector>

// One version of the catalogue as the program keeps it: its entries, and what the service said
// of that version, so that the next request can ask whether it is still current.
struct CatalogueCopy
{
    // Parses a downloaded document; invalid unless it is a JSON array. Elements that are no
    // objects are left out. Safe to call on any thread.
    static CatalogueCopy fromJson(const QByteArray &body);

    bool valid = false;
    QVector<CatalogueEntry> entries;
    QByteArray etag;
    QByteArray lastModified;
    // When this copy was downloaded; for a cached copy, the cache file's modification time.
    QDateTime downloadedAt;
};

#endif // ORVANE_CATALOGUECOPY_H
