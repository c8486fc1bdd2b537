// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InstallSelection.h"

#include <QSet>

namespace {
// An exact folder name or UID first, so that two folders differing in case alone stay apart.
const CatalogueEntry *findEntry(const QString &name, const QVector<CatalogueEntry> &catalogue)
{
    const CatalogueEntry *caseless = nullptr;
    for (const CatalogueEntry &entry : catalogue) {
        const QStringView folder = entry.view(CataloguePool::AddonDir);
        // Skipped before either comparison, so even the exact UID of an entry that is not offered,
        // or that has no folder, finds nothing.
        if (folder.isEmpty() || !entry.isOffered()) {
            continue;
        }
        if (folder == name || entry.view(CataloguePool::Uid) == name) {
            return &entry;
        }
        // Only the first match that ignores case is kept, and the loop goes on because an exact
        // one may still follow: with "LibFoo" listed before "libfoo", asking for "libfoo" returns
        // the second.
        if (!caseless && folder.compare(name, Qt::CaseInsensitive) == 0) {
            caseless = &entry;
        }
    }
    return caseless;
}
} // namespace

QVector<CatalogueEntry> selectInstallEntries(const QStringList &names,
                                             const QVector<CatalogueEntry> &catalogue, QStringList *unknown)
{
    QVector<CatalogueEntry> selected;
    QSet<QString> folders;
    for (const QString &name : names) {
        const CatalogueEntry *entry = findEntry(name, catalogue);
        if (!entry) {
            // A name given twice without a match is added twice; the pointer must not be null.
            unknown->append(name);
            continue;
        }
        // A folder name and a UID can lead to the same entry. The set compares case, so "Foo" and
        // "foo" count as two folders.
        if (!folders.contains(entry->addonDir())) {
            folders.insert(entry->addonDir());
            selected.append(*entry);
        }
    }
    return selected;
}
