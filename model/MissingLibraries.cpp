// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/MissingLibraries.h"

#include "model/LibraryOffer.h"
#include "model/LibraryResolver.h"

#include <QSet>
#include <optional>

MissingLibraries MissingLibraries::of(const QList<ItemData> &rows, const QVector<CatalogueEntry> &catalogue)
{
    MissingLibraries missing;
    QSet<QString> seen;
    std::optional<LibraryResolver> resolver;
    for (const ItemData &item : rows) {
        for (const AddonDependency &library : LibraryOffer::blockingLibraries(item.dependencies)) {
            const QString key = LibraryResolver::nameKey(library.name);
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            // Indexing the catalogue costs more than the rest: only a list with a gap pays for it.
            if (!resolver) {
                resolver.emplace(catalogue);
            }
            (resolver->entryFor(library.name) ? missing.inCatalogue : missing.notInCatalogue)
                .append(library.name);
        }
    }
    return missing;
}
