// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LIBRARYRESOLVER_H
#define ORVANE_LIBRARYRESOLVER_H

#include "model/AddonManifest.h"
#include "model/CatalogueEntry.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class LoadedAddons;

// What the resolver knows of one addon the game would load.
struct PresentAddon
{
    int addOnVersion = 0;
    QVector<AddonDependency> dependsOn;
};

// The catalogue entries to install or update so that the wanted libraries are there, and the
// names no entry brings.
struct LibraryPlan
{
    QVector<CatalogueEntry> entries;
    QStringList notFound;
};

// Finds, for the names of missing or too old libraries, the catalogue entries that bring them.
// A name matches an entry when it is one of the entry's folders, ignoring case as the game does;
// the entry whose first folder it is wins over one that only lists it further on. The libraries'
// own requirements are followed as far as their installed manifests tell; a name met again or
// unknown to the catalogue ends its branch.
class LibraryResolver
{
public:
    explicit LibraryResolver(const QVector<CatalogueEntry> &catalogue);

    // The game's addons keyed by their case-folded names.
    static QHash<QString, PresentAddon> presentAddons(const LoadedAddons &game);
    static QString nameKey(const QString &name);

    // The entry that brings the folder; null when none does.
    const CatalogueEntry *entryFor(const QString &name) const;
    // Entries whose first folder is in skipped (case-folded) are left out, as are their
    // requirements: they are already on their way.
    LibraryPlan resolve(const QHash<QString, PresentAddon> &present, const QVector<AddonDependency> &wanted,
                        const QSet<QString> &skipped = {}) const;

private:
    const QVector<CatalogueEntry> &catalogue;
    QHash<QString, int> byFirstFolder;
    QHash<QString, int> byFurtherFolder;
};

#endif // ORVANE_LIBRARYRESOLVER_H
