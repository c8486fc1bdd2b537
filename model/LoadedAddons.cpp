// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/LoadedAddons.h"

#include "operations/AddonFolderNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstring>
#include <dirent.h>

namespace {
// Manifests are looked for in folders of levels 1 to 3, the top-level addon folders being level 1.
constexpr int deepestLevel = 3;
// A few threads read the top-level folders' trees, each a slice of at least this many folders.
int walkThreads = 4;
constexpr int sliceFolders = 4;

bool liesIn(const QString &path, const QStringList &folders)
{
    const QString cleaned = QDir::cleanPath(path);
    return std::any_of(folders.cbegin(), folders.cend(), [&cleaned](const QString &folder) {
        return cleaned.startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
    });
}

bool endsWithTxt(const char *name)
{
    const size_t length = std::strlen(name);
    return length > 4 && qstrnicmp(name + length - 4, ".txt", 4) == 0;
}

// A higher AddOnVersion wins; of equal ones the shallower, then the first path in order, so
// that the outcome does not hang on the order the folder lists its entries in.
bool wins(const FoundAddon &candidate, const FoundAddon &held)
{
    if (candidate.manifest.addOnVersion != held.manifest.addOnVersion) {
        return candidate.manifest.addOnVersion > held.manifest.addOnVersion;
    }
    if (candidate.level != held.level) {
        return candidate.level < held.level;
    }
    return candidate.manifestPath < held.manifestPath;
}
} // namespace

LoadedAddons::LoadedAddons(const QString &addonsPath, FolderScanCache *cache)
    : root(QFileInfo(addonsPath).canonicalFilePath())
    , cache(cache)
{
    if (root.isEmpty()) {
        return;
    }
    if (cache) {
        cache->beginScan(root);
    }
    walk(followedFolders(listing(addonsPath)));
    // The cache is the caller's; it is not kept past the scan.
    if (cache) {
        cache->endScan();
    }
    this->cache = nullptr;
    for (const FoundAddon &addon : qAsConst(byName)) {
        for (const AddonDependency &dependency : addon.manifest.dependsOn) {
            neededNames.insert(nameKey(dependency.name));
        }
        for (const AddonDependency &dependency : addon.manifest.optionalDependsOn) {
            neededNames.insert(nameKey(dependency.name));
        }
    }
}

void LoadedAddons::setWalkThreads(int threads)
{
    walkThreads = qMax(1, threads);
}

// Slices of the top-level folders are read on threads of their own and put together in listing
// order, so that the outcome is the one a single thread would find.
void LoadedAddons::walk(const QStringList &folders)
{
    const int slices = qBound(1, static_cast<int>(folders.size()) / sliceFolders, walkThreads);
    if (slices == 1) {
        walkSlice(folders, 0, folders.size());
        return;
    }
    std::vector<LoadedAddons> parts(static_cast<size_t>(slices));
    std::vector<FolderScanCache> caches;
    caches.reserve(parts.size());
    for (LoadedAddons &part : parts) {
        part.root = root;
        if (cache) {
            caches.push_back(cache->branch());
            part.cache = &caches.back();
        }
    }
    const auto sliceStart = [&folders, slices](int slice) {
        return static_cast<int>(static_cast<qint64>(folders.size()) * slice / slices);
    };
    QVector<QFuture<void>> running;
    for (int slice = 1; slice < slices; ++slice) {
        running.append(QtConcurrent::run([&parts, &folders, &sliceStart, slice] {
            parts[static_cast<size_t>(slice)].walkSlice(folders, sliceStart(slice), sliceStart(slice + 1));
        }));
    }
    parts.front().walkSlice(folders, 0, sliceStart(1));
    for (QFuture<void> &slice : running) {
        slice.waitForFinished();
    }
    for (LoadedAddons &part : parts) {
        merge(std::move(part));
    }
    for (FolderScanCache &part : caches) {
        cache->merge(std::move(part));
    }
}

void LoadedAddons::walkSlice(const QStringList &folders, int first, int end)
{
    for (int k = first; k < end; ++k) {
        visitFolder(folders.at(k), 1);
    }
}

// As if the part's folders had been visited after this one's.
void LoadedAddons::merge(LoadedAddons &&part)
{
    for (auto it = part.topLevelAddons.cbegin(); it != part.topLevelAddons.cend(); ++it) {
        topLevelAddons.insert(it.key(), it.value());
    }
    for (auto it = part.byName.cbegin(); it != part.byName.cend(); ++it) {
        const auto held = byName.constFind(it.key());
        if (held == byName.constEnd() || wins(it.value(), *held)) {
            byName.insert(it.key(), it.value());
        }
    }
    part = LoadedAddons();
}

FolderScanCache::Listing LoadedAddons::readListing(const QString &path)
{
    FolderScanCache::Listing listing;
    DIR *const dir = opendir(QFile::encodeName(path).constData());
    if (!dir) {
        return listing;
    }
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        // Only a file ending in ".txt" can be the manifest: the other files are not decoded.
        if (entry->d_type == DT_REG) {
            if (endsWithTxt(entry->d_name)) {
                listing.files.append(QFile::decodeName(entry->d_name));
            }
            continue;
        }
        const QString entryPath = path + QLatin1Char('/') + QFile::decodeName(entry->d_name);
        if (entry->d_type == DT_DIR) {
            listing.folders.append(entryPath);
            continue;
        }
        const QFileInfo info(entryPath);
        if (info.isDir()) {
            (info.isSymLink() ? listing.linkedFolders : listing.folders).append(entryPath);
        } else if (info.isFile() && endsWithTxt(entry->d_name)) {
            listing.files.append(info.fileName());
        }
    }
    closedir(dir);
    return listing;
}

FolderScanCache::Listing LoadedAddons::listing(const QString &path)
{
    const std::optional<FolderScanCache::Stamp> stamp = cache ? FolderScanCache::stampOf(path) : std::nullopt;
    FolderScanCache::Listing found;
    if (stamp && cache->takeListing(path, *stamp, &found)) {
        return found;
    }
    found = readListing(path);
    if (stamp) {
        cache->storeListing(path, *stamp, found);
    }
    return found;
}

// The sub-folders the game looks into: a link only while it stays inside the AddOns folder,
// checked on every scan since what a link leads to can change without its folder changing.
QStringList LoadedAddons::followedFolders(const FolderScanCache::Listing &listing) const
{
    QStringList folders = listing.folders;
    for (const QString &link : listing.linkedFolders) {
        const QString target = QFileInfo(link).canonicalFilePath();
        if (!target.isEmpty() && target.startsWith(root + QLatin1Char('/'))) {
            folders.append(link);
        }
    }
    return folders;
}

bool LoadedAddons::readManifest(const QString &path, AddonManifest *manifest)
{
    const std::optional<FolderScanCache::Stamp> stamp = cache ? FolderScanCache::stampOf(path) : std::nullopt;
    if (stamp && cache->takeManifest(path, *stamp, manifest)) {
        return true;
    }
    if (!readAddonManifest(path, manifest)) {
        return false;
    }
    if (stamp) {
        cache->storeManifest(path, *stamp, *manifest);
    }
    return true;
}

// As findManifest(), but without its full listing where the folder holds one file of the name:
// most folders this deep hold an addon's media, and have no manifest of the exact name.
QString LoadedAddons::deepestManifest(const QString &folderPath)
{
    const QString fileName = QFileInfo(folderPath).fileName() + QLatin1String(".txt");
    const QString exact = folderPath + QDir::separator() + fileName;
    if (QFileInfo(exact).isFile()) {
        return exact;
    }
    const QStringList files = readListing(folderPath).files;
    const auto matches = std::count_if(files.cbegin(), files.cend(), [&fileName](const QString &file) {
        return file.compare(fileName, Qt::CaseInsensitive) == 0;
    });
    // Of several names that differ in case only, the full listing's order picks one.
    return matches > 1 ? findManifest(folderPath) : findManifest(folderPath, files);
}

// A folder whose sub-folders are looked at too is listed once for both its manifest and them.
void LoadedAddons::visitFolder(const QString &folderPath, int level)
{
    if (level == deepestLevel) {
        addFound(folderPath, deepestManifest(folderPath), level);
        return;
    }
    const FolderScanCache::Listing entries = listing(folderPath);
    addFound(folderPath, findManifest(folderPath, entries.files), level);
    for (const QString &folder : followedFolders(entries)) {
        visitFolder(folder, level + 1);
    }
}

void LoadedAddons::addFound(const QString &folderPath, const QString &manifestPath, int level)
{
    FoundAddon found;
    found.manifestPath = manifestPath;
    found.level = level;
    if (manifestPath.isEmpty() || !readManifest(manifestPath, &found.manifest)) {
        return;
    }
    const QString folderName = QFileInfo(folderPath).fileName();
    if (level == 1) {
        topLevelAddons.insert(folderName, found);
    }
    const QString key = nameKey(folderName);
    const auto held = byName.constFind(key);
    if (held == byName.constEnd() || wins(found, *held)) {
        byName.insert(key, found);
    }
}

QString LoadedAddons::nameKey(const QString &name)
{
    return name.toCaseFolded();
}

const FoundAddon *LoadedAddons::topLevel(const QString &folderName) const
{
    const auto found = topLevelAddons.constFind(folderName);
    return found == topLevelAddons.constEnd() ? nullptr : &*found;
}

const FoundAddon *LoadedAddons::loaded(const QString &name) const
{
    const auto found = byName.constFind(nameKey(name));
    return found == byName.constEnd() ? nullptr : &*found;
}

QVector<DependencyState> LoadedAddons::dependencyStates(const AddonManifest &manifest) const
{
    QVector<DependencyState> states;
    appendStates(manifest.dependsOn, false, states);
    appendStates(manifest.optionalDependsOn, true, states);
    return states;
}

void LoadedAddons::appendStates(const QVector<AddonDependency> &dependencies, bool optional,
                                QVector<DependencyState> &states) const
{
    for (const AddonDependency &dependency : dependencies) {
        DependencyState state;
        state.name = dependency.name;
        state.needed = dependency.minVersion;
        state.optional = optional;
        const FoundAddon *library = loaded(dependency.name);
        if (library) {
            state.has = library->manifest.addOnVersion;
            state.kind = state.has < state.needed ? DependencyState::TooOld : DependencyState::Present;
        }
        states.append(state);
    }
}

bool LoadedAddons::isNeeded(const QString &name) const
{
    return neededNames.contains(nameKey(name));
}

QStringList LoadedAddons::requirersOf(const QStringList &folders, const QStringList &leaving) const
{
    QSet<QString> provided;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (liesIn(it->manifestPath, folders)) {
            provided.insert(it.key());
        }
    }
    QStringList titles;
    for (const FoundAddon &addon : byName) {
        const bool needs = std::any_of(addon.manifest.dependsOn.cbegin(), addon.manifest.dependsOn.cend(),
                                       [&provided](const AddonDependency &dependency) {
                                           return provided.contains(nameKey(dependency.name));
                                       });
        if (needs && !liesIn(addon.manifestPath, leaving)) {
            titles.append(addon.manifest.title);
        }
    }
    std::sort(titles.begin(), titles.end());
    titles.removeDuplicates();
    return titles;
}

QStringList LoadedAddons::loadedNames() const
{
    QStringList names = byName.keys();
    std::sort(names.begin(), names.end());
    return names;
}
