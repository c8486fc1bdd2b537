// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/IndexedCatalogue.h"

#include "model/CataloguePoolBuilder.h"

#include <algorithm>

namespace {
// The pool the entries are, in its own order; null when they are not all of one.
std::shared_ptr<const CataloguePool> onePoolOf(const QVector<CatalogueEntry> &entries)
{
    if (entries.isEmpty()) {
        return nullptr;
    }
    const std::shared_ptr<const CataloguePool> &pool = entries.first().sharedPool();
    // The sizes must match as well: the first entries of a larger pool would pass the loop below,
    // yet the pool could then name positions beyond the end of the list.
    if (!pool || pool->size() != entries.size()) {
        return nullptr;
    }
    for (int k = 0; k < entries.size(); ++k) {
        if (entries.at(k).sharedPool() != pool || entries.at(k).poolIndex() != k) {
            return nullptr;
        }
    }
    return pool;
}
} // namespace

// The member list is declared before lookup, so it is already filled when onePoolOf() looks at it.
IndexedCatalogue::IndexedCatalogue(QVector<CatalogueEntry> entries)
    : list(std::move(entries))
    , lookup(onePoolOf(list))
{
    if (lookup || list.isEmpty()) {
        return;
    }
    CataloguePoolBuilder builder;
    for (const CatalogueEntry &entry : qAsConst(list)) {
        builder.append(entry);
    }
    // The list is replaced by the builder's entries, so that positions in the list and in the new
    // pool agree, as both find() methods need.
    list = builder.finish();
    lookup = list.first().sharedPool();
}

const CatalogueEntry *IndexedCatalogue::find(QStringView folderName) const
{
    if (!lookup) {
        return nullptr;
    }
    const auto entries = lookup->entriesOfFolder(folderName);
    return entries.first == entries.second ? nullptr : &list.at(static_cast<int>(*entries.first));
}

const CatalogueEntry *IndexedCatalogue::find(QStringView folderName, QStringView uid) const
{
    if (!lookup) {
        return nullptr;
    }
    const auto entries = lookup->entriesOfFolder(folderName);
    if (entries.first == entries.second) {
        return nullptr;
    }
    const auto withUid = std::find_if(entries.first, entries.second, [this, uid](quint32 entry) {
        return list.at(static_cast<int>(entry)).view(CataloguePool::Uid) == uid;
    });
    // If a folder's entries are at 4 and 9, a uid matching 9 gives that one and an unknown uid
    // gives 4. The pointer leads into list, so it must not outlive this catalogue.
    return &list.at(static_cast<int>(withUid == entries.second ? *entries.first : *withUid));
}
