// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/LibraryOffer.h"

#include "model/LibraryResolver.h"
#include "model/LoadedAddons.h"
#include "operations/AddonFolderNames.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"
#include "settings/AddonFolderCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

// Turns the libraries an addon lacks into jobs taken from the catalogue. forUnpacked and
// stillMissing read manifests against the game's view to make a list of wanted libraries, and find
// resolves that list and drops what is already queued. The catalogue is held by reference and the
// queue and cache by pointer, so they must outlive the offer.
LibraryOffer::LibraryOffer(const QVector<CatalogueEntry> &catalogue, const QString &addonFolderPath,
                           const OperationQueue *queue, FolderScanCache *scanCache)
    : catalogue(catalogue)
    , addonFolderPath(addonFolderPath)
    , queue(queue)
    , scanCache(scanCache)
{
}

QVector<AddonDependency> LibraryOffer::blockingLibraries(const QVector<DependencyState> &states)
{
    QVector<AddonDependency> wanted;
    for (const DependencyState &state : states) {
        if (state.blocksLoading()) {
            wanted.append({state.name, state.needed});
        }
    }
    return wanted;
}

LoadedAddons LibraryOffer::gameView() const
{
    return isAddonFolderSet(addonFolderPath) ? LoadedAddons(addonFolderPath, scanCache) : LoadedAddons();
}

LibraryBatch::Found LibraryOffer::find(const QVector<AddonDependency> &wanted, const LoadedAddons &game,
                                       const QStringList &tried) const
{
    QSet<QString> skipped;
    for (const QString &folder : tried) {
        // The tried folders go through the resolver's own key, so that they are compared in the
        // form it uses for names.
        skipped.insert(LibraryResolver::nameKey(folder));
    }
    const LibraryPlan plan
        = LibraryResolver(catalogue).resolve(LibraryResolver::presentAddons(game), wanted, skipped);
    LibraryBatch::Found found;
    // Both lists can end up empty, as when each entry of the plan is already queued.
    found.notFound = plan.notFound;
    for (const CatalogueEntry &entry : plan.entries) {
        if (queue->queuedFolder({entry.addonDir()}).isEmpty()) {
            found.libraries.append(libraryRef(entry, game));
        }
    }
    return found;
}

LibraryBatch::Found LibraryOffer::forUnpacked(const QString &addonFolder) const
{
    const QString manifestPath = findManifest(addonFolder);
    AddonManifest manifest;
    // An addon that requires nothing is done here, before any folder is scanned.
    if (manifestPath.isEmpty() || !readAddonManifest(manifestPath, &manifest)
        || manifest.dependsOn.isEmpty()) {
        return {};
    }
    const QFileInfo folder(addonFolder);
    const LoadedAddons game = gameView();
    // In place means that the parent is the AddOns folder itself; cleanPath keeps a trailing slash
    // in either path from spoiling the comparison. The game's view then covers the carried
    // libraries already, and no second scan is made.
    const bool inPlace = QDir::cleanPath(folder.path()) == QDir::cleanPath(addonFolderPath);
    // A new addon still lies in its work folder, with the libraries it carries inside.
    const LoadedAddons arriving = inPlace ? LoadedAddons() : LoadedAddons(folder.path());
    const QStringList ownFolders = foldersOf(folder.fileName());
    // Only what lies inside the folders that are put in place arrives with the addon.
    const auto arrives = [&](const FoundAddon *carried) {
        // The closing slash keeps a folder named Lib from claiming a manifest that lies under
        // LibExtra.
        return carried && std::any_of(ownFolders.cbegin(), ownFolders.cend(), [&](const QString &own) {
                   return carried->manifestPath.startsWith(joinedPath(folder.path(), own) + QLatin1Char('/'));
               });
    };
    QVector<AddonDependency> wanted;
    for (const AddonDependency &library : blockingLibraries(game.dependencyStates(manifest))) {
        const FoundAddon *carried = arriving.loaded(library.name);
        // One of the addon's own folders counts whatever its version, but a library carried inside
        // must be new enough: with a minimum of 12, a carried 10 is still wanted and a carried 12
        // is not.
        if (!ownFolders.contains(library.name, Qt::CaseInsensitive)
            && !(arrives(carried) && carried->manifest.addOnVersion >= library.minVersion)) {
            wanted.append(library);
        }
    }
    if (wanted.isEmpty()) {
        return {};
    }
    // Passing its own folders as tried keeps the addon from being offered as a library for itself.
    return find(wanted, game, ownFolders);
}

LibraryBatch::Found LibraryOffer::stillMissing(const QString &folderName, const QStringList &tried) const
{
    const LoadedAddons game = gameView();
    QVector<AddonDependency> wanted;
    for (const QString &folder : foldersOf(folderName)) {
        // A folder the game does not load gives null and adds nothing to the list.
        const FoundAddon *found = game.loaded(folder);
        if (found) {
            // Two folders that need the same library each add it; the list is not thinned here.
            wanted += blockingLibraries(game.dependencyStates(found->manifest));
        }
    }
    return find(wanted, game, tried);
}

// The first entry with that folder wins, as in the list.
QStringList LibraryOffer::foldersOf(const QString &folderName) const
{
    QStringList folders{folderName};
    const auto entry
        = std::find_if(catalogue.cbegin(), catalogue.cend(), [&](const CatalogueEntry &candidate) {
              // The match is exact, case included. A folder without an entry stands alone, with no
              // further folders.
              return candidate.view(CataloguePool::AddonDir) == folderName;
          });
    if (entry != catalogue.cend()) {
        folders += entry->bundledDirs();
    }
    return folders;
}

AddonRef LibraryOffer::libraryRef(const CatalogueEntry &entry, const LoadedAddons &game) const
{
    // A null here means the library is not installed yet, and the job then carries an empty
    // manifest path and version.
    const FoundAddon *installed = game.topLevel(entry.addonDir());
    AddonRef library = entry.addonIn(addonFolderPath, installed ? installed->manifestPath : QString());
    library.version = installed ? installed->manifest.version : QString();
    return library;
}
