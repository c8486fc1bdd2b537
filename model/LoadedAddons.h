// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LOADEDADDONS_H
#define ORVANE_LOADEDADDONS_H

#include "model/AddonManifest.h"
#include "model/DependencyState.h"
#include "model/FolderScanCache.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// One addon folder the game finds, with its manifest.
struct FoundAddon
{
    QString manifestPath;
    AddonManifest manifest;
    // 1 for the folders directly inside the AddOns folder.
    int level = 1;
};

// The addons the game would load from an AddOns folder: it finds a manifest named after its
// folder in the top-level addon folders and in their sub-folders, up to three levels deep in all,
// and of two folders of one name (ignoring case) it loads the higher AddOnVersion.
class LoadedAddons
{
public:
    LoadedAddons() = default;
    // Scans the folder once; every manifest is read a single time. With a cache, what the scan
    // before found unchanged is taken from it, and what this scan finds is left in it.
    explicit LoadedAddons(const QString &addonsPath, FolderScanCache *cache = nullptr);

    // The key names are compared under, ignoring case as the game does.
    static QString nameKey(const QString &name);
    // The manifest of the top-level folder of that exact name; null when it has none or it is a
    // link that leads out of the AddOns folder.
    const FoundAddon *topLevel(const QString &folderName) const;
    // The copy the game loads under that name, ignoring case; null when there is none.
    const FoundAddon *loaded(const QString &name) const;
    // The required libraries first, then the optional ones, each as the game would find it.
    QVector<DependencyState> dependencyStates(const AddonManifest &manifest) const;
    // True when a loaded addon requires or optionally requires that name.
    bool isNeeded(const QString &name) const;
    // The titles, sorted, of the loaded addons outside the leaving folders that require an addon
    // the game loads from inside one of the folders (or the folder itself). Folders are paths
    // below the AddOns folder as the scan was given it.
    QStringList requirersOf(const QStringList &folders, const QStringList &leaving) const;
    // The names of all loaded addons, case-folded and sorted.
    QStringList loadedNames() const;
    // Test hook: how many threads at most walk the top-level folders.
    static void setWalkThreads(int threads);

private:
    static FolderScanCache::Listing readListing(const QString &path);
    static QString deepestManifest(const QString &folderPath);
    void walk(const QStringList &folders);
    void walkSlice(const QStringList &folders, int first, int end);
    void merge(LoadedAddons &&part);
    FolderScanCache::Listing listing(const QString &path);
    QStringList followedFolders(const FolderScanCache::Listing &listing) const;
    bool readManifest(const QString &path, AddonManifest *manifest);
    void visitFolder(const QString &folderPath, int level);
    void addFound(const QString &folderPath, const QString &manifestPath, int level);
    void appendStates(const QVector<AddonDependency> &dependencies, bool optional,
                      QVector<DependencyState> &states) const;

    QString root;
    FolderScanCache *cache = nullptr;
    QHash<QString, FoundAddon> topLevelAddons;
    QHash<QString, FoundAddon> byName;
    QSet<QString> neededNames;
};

#endif // ORVANE_LOADEDADDONS_H
