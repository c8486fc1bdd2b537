// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueCopy.h"

#include "model/CatalogueReader.h"

// Entries are parsed into a local list first, so a refused body gives a copy without entries. The
// etag and lastModified stay empty here.
CatalogueCopy CatalogueCopy::fromJson(const QByteArray &body)
{
    CatalogueCopy copy;
    QVector<CatalogueEntry> entries;
    if (!CatalogueReader(body).read(entries)) {
        return copy;
    }
    copy.entries = std::move(entries);
    copy.valid = true;
    copy.downloadedAt = QDateTime::currentDateTime();
    return copy;
}
