// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/AddonListImport.h"

#include "model/LoadedAddons.h"
#include "settings/AddonFolderCheck.h"

#include <QHash>
#include <QSet>

namespace {
// The pointers lead into the caller's catalogue, so the hash is good only while that vector lives
// unchanged.
QHash<QString, const CatalogueEntry *> offeredByUid(const QVector<CatalogueEntry> &catalogue)
{
    QHash<QString, const CatalogueEntry *> byUid;
    for (const CatalogueEntry &entry : catalogue) {
        // The first usable entry of a UID wins; one skipped for having no folder or not being
        // offered does not block a later one with the same UID.
        if (!entry.view(CataloguePool::AddonDir).isEmpty() && entry.isOffered()
            && !byUid.contains(entry.uid())) {
            byUid.insert(entry.uid(), &entry);
        }
    }
    return byUid;
}
} // namespace

AddonListImport AddonListImport::plan(const QVector<AddonListFile::Entry> &entries,
                                      const QVector<CatalogueEntry> &catalogue,
                                      const QString &addonFolderPath)
{
    const QHash<QString, const CatalogueEntry *> byUid = offeredByUid(catalogue);
    const LoadedAddons game
        = isAddonFolderSet(addonFolderPath) ? LoadedAddons(addonFolderPath) : LoadedAddons();
    AddonListImport result;
    QSet<QString> folders;
    for (const AddonListFile::Entry &entry : entries) {
        // A UID that is not in the hash gives a null pointer.
        const CatalogueEntry *found = byUid.value(entry.uid);
        if (!found) {
            result.unknown.append(shownName(entry));
            continue;
        }
        // Repeats are told by folder, not UID, so two UIDs that install to the same folder count
        // once, for the first. The key is recorded before the check for a loaded addon, so a
        // repeat does not raise the present count twice.
        const QString key = LoadedAddons::nameKey(found->addonDir());
        if (folders.contains(key)) {
            continue;
        }
        folders.insert(key);
        if (game.loaded(found->addonDir())) {
            ++result.present;
            continue;
        }
        result.missing.append(*found);
    }
    return result;
}

QString AddonListImport::shownName(const AddonListFile::Entry &entry)
{
    // Entries from fromJson have at least one of the three, so their name is not empty.
    if (!entry.title.isEmpty()) {
        return entry.title;
    }
    return entry.folder.isEmpty() ? entry.uid : entry.folder;
}
