// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/LibraryResolver.h"

#include "model/LoadedAddons.h"

#include <QQueue>

LibraryResolver::LibraryResolver(const QVector<CatalogueEntry> &catalogue)
    : catalogue(catalogue)
{
    // Of two entries with the same folder, the first in the catalogue wins, as in the list.
    for (int k = 0; k < catalogue.size(); ++k) {
        const CatalogueEntry &entry = catalogue.at(k);
        const QString key = nameKey(entry.addonDir());
        if (!key.isEmpty() && !byFirstFolder.contains(key)) {
            byFirstFolder.insert(key, k);
        }
        for (const QString &folder : entry.bundledDirs()) {
            if (!folder.isEmpty() && !byFurtherFolder.contains(nameKey(folder))) {
                byFurtherFolder.insert(nameKey(folder), k);
            }
        }
    }
}

QHash<QString, PresentAddon> LibraryResolver::presentAddons(const LoadedAddons &game)
{
    QHash<QString, PresentAddon> present;
    const QStringList names = game.loadedNames();
    for (const QString &name : names) {
        const FoundAddon *found = game.loaded(name);
        present.insert(nameKey(name), {found->manifest.addOnVersion, found->manifest.dependsOn});
    }
    return present;
}

QString LibraryResolver::nameKey(const QString &name)
{
    // The keys of presentAddons() come from the scan, so both compare names alike.
    return LoadedAddons::nameKey(name);
}

const CatalogueEntry *LibraryResolver::entryFor(const QString &name) const
{
    const QString key = nameKey(name);
    int index = byFirstFolder.value(key, -1);
    if (index < 0) {
        index = byFurtherFolder.value(key, -1);
    }
    return index < 0 ? nullptr : &catalogue.at(index);
}

LibraryPlan LibraryResolver::resolve(const QHash<QString, PresentAddon> &present,
                                     const QVector<AddonDependency> &wanted,
                                     const QSet<QString> &skipped) const
{
    LibraryPlan plan;
    QSet<QString> seenNames;
    QSet<QString> chosen = skipped;
    QQueue<AddonDependency> pending;
    for (const AddonDependency &dependency : wanted) {
        pending.enqueue(dependency);
    }
    while (!pending.isEmpty()) {
        const AddonDependency dependency = pending.dequeue();
        const QString key = nameKey(dependency.name);
        const auto found = present.constFind(key);
        if (found != present.cend() && found->addOnVersion >= dependency.minVersion) {
            continue;
        }
        // A name met again is a cycle, or asked for twice; either way its branch ends here.
        if (seenNames.contains(key)) {
            continue;
        }
        seenNames.insert(key);
        const CatalogueEntry *entry = entryFor(dependency.name);
        if (!entry) {
            plan.notFound.append(dependency.name);
            continue;
        }
        if (chosen.contains(nameKey(entry->addonDir()))) {
            continue;
        }
        chosen.insert(nameKey(entry->addonDir()));
        plan.entries.append(*entry);
        // An update's new requirements are known only once it is unpacked; until then the
        // installed copies' own say what it needs.
        QStringList folders = entry->bundledDirs();
        folders.prepend(entry->addonDir());
        for (const QString &folder : qAsConst(folders)) {
            const auto installed = present.constFind(nameKey(folder));
            if (installed == present.cend()) {
                continue;
            }
            for (const AddonDependency &next : installed->dependsOn) {
                pending.enqueue(next);
            }
        }
    }
    return plan;
}
