// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUECACHE_H
#define ORVANE_CATALOGUECACHE_H

#include "model/CatalogueCopy.h"

#include <QString>

// The catalogue's copy on disk, in the user's cache folder, so that a start needs no network.
// The file holds only the fields the program reads, behind a mark and a format version; any
// file that is not exactly such a copy is ignored.
class CatalogueCache
{
public:
    static QString filePath();
    // The cached copy; invalid when there is none or it cannot be trusted.
    static CatalogueCopy read(const QString &path = filePath());
    // Replaces the cached copy at once or not at all. Safe to call on any thread.
    static bool write(const CatalogueCopy &copy, const QString &path = filePath());
};

#endif // ORVANE_CATALOGUECACHE_H
