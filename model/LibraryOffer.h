// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LIBRARYOFFER_H
#define ORVANE_LIBRARYOFFER_H

#include "model/AddonManifest.h"
#include "model/CatalogueEntry.h"
#include "model/DependencyState.h"
#include "operations/LibraryBatch.h"

#include <QString>
#include <QStringList>
#include <QVector>

class FolderScanCache;
class LoadedAddons;
class OperationQueue;

// The required libraries the game lacks for an addon, found in the catalogue as the jobs that
// would bring them, for the window and the command line alike. Libraries already queued keep
// their own job and are left out.
class LibraryOffer
{
public:
    LibraryOffer(const QVector<CatalogueEntry> &catalogue, const QString &addonFolderPath,
                 const OperationQueue *queue, FolderScanCache *scanCache = nullptr);

    // The required libraries that keep the game from loading an addon, as names to look up.
    static QVector<AddonDependency> blockingLibraries(const QVector<DependencyState> &states);

    // The addons the game would load now; none while no AddOns folder is chosen.
    LoadedAddons gameView() const;
    // The entries that bring the wanted libraries, leaving out those whose first folder is in
    // tried.
    LibraryBatch::Found find(const QVector<AddonDependency> &wanted, const LoadedAddons &game,
                             const QStringList &tried) const;
    // What an addon just unpacked into that folder needs beyond what it carries inside the
    // folders that are put in place with it.
    LibraryBatch::Found forUnpacked(const QString &addonFolder) const;
    // What a library just put in place needs in turn, as its own manifests now say.
    LibraryBatch::Found stillMissing(const QString &folderName, const QStringList &tried) const;

private:
    // The folder and the further folders its catalogue entry brings.
    QStringList foldersOf(const QString &folderName) const;
    AddonRef libraryRef(const CatalogueEntry &entry, const LoadedAddons &game) const;

    const QVector<CatalogueEntry> &catalogue;
    const QString addonFolderPath;
    const OperationQueue *const queue;
    FolderScanCache *const scanCache;
};

#endif // ORVANE_LIBRARYOFFER_H
