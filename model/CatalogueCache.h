// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUECACHE_H
#define ORVANE_CATALOGUECACHE_H

#include "model/CatalogueCopy.h"

#include <QString>

// The catalogue's copy on disk, in the user's cache folder, so that a start needs no network.
// The file holds only the fields the program reads, behind a mark and a format version, laid out
// as the entries' pool holds them: a read maps the file and checks every count and offset, and
// no text is copied. Any file that is not exactly such a copy is ignored. The older streamed
// form is still read, once, so that an upgrade keeps the copy until it is rewritten. The file is
// only ever replaced by a rename, never written in place, so a mapping stays whole.
class CatalogueCache
{
public:
    static QString filePath();
    // The cached copy; invalid when there is none or it cannot be trusted. older, when given,
    // tells whether the file is of the streamed form, which is due to be rewritten.
    static CatalogueCopy read(const QString &path = filePath(), bool *older = nullptr);
    // Replaces the cached copy at once or not at all. Safe to call on any thread.
    static bool write(const CatalogueCopy &copy, const QString &path = filePath());
};

#endif // ORVANE_CATALOGUECACHE_H
