// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUEPOOLBUILDER_H
#define ORVANE_CATALOGUEPOOLBUILDER_H

#include "model/CatalogueEntry.h"
#include "model/CataloguePool.h"

#include <QStringList>
#include <QVector>

// Puts entries together text by text into one pool, as the catalogue reader and the cache's
// older format read them.
class CataloguePoolBuilder
{
public:
    using Text = CataloguePool::Text;

    // Room for that many UTF-16 units of text is taken at once.
    explicit CataloguePoolBuilder(qsizetype textUnitsHint = 0);

    Text add(QStringView text);
    Text add(const char16_t *units, qsizetype size);
    Text addLatin1(const char *bytes, qsizetype size);
    // Appends an entry of these texts, with these further folders.
    void append(const CataloguePool::Record &texts, const std::vector<Text> &furtherDirs);
    // Appends an entry of plain texts, in the order of the pool's fields.
    void append(const std::array<QString, CataloguePool::FieldCount> &texts, const QStringList &furtherDirs);
    // Appends a copy of an entry of any pool.
    void append(const CatalogueEntry &entry);
    int size() const { return static_cast<int>(parts.records.size()); }

    // The entries built, each a handle into the one pool they share; the builder is empty after.
    QVector<CatalogueEntry> finish();

private:
    CataloguePool::Parts parts;
};

#endif // ORVANE_CATALOGUEPOOLBUILDER_H
