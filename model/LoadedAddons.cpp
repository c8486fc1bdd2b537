#include "model/LoadedAddons.h"

#include "operations/AddonFolderNames.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>

namespace {
// Manifests are looked for in folders of levels 1 to 3, the top-level addon folders being level 1.
constexpr int deepestLevel = 3;

QString nameKey(const QString &name)
{
    return name.toCaseFolded();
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

LoadedAddons::LoadedAddons(const QString &addonsPath)
    : root(QFileInfo(addonsPath).canonicalFilePath())
{
    if (root.isEmpty()) {
        return;
    }
    QStringList files;
    QStringList folders;
    listFolder(addonsPath, &files, &folders);
    for (const QString &folder : qAsConst(folders)) {
        visitFolder(folder, 1);
    }
    for (const FoundAddon &addon : qAsConst(byName)) {
        for (const AddonDependency &dependency : addon.manifest.dependsOn) {
            neededNames.insert(nameKey(dependency.name));
        }
        for (const AddonDependency &dependency : addon.manifest.optionalDependsOn) {
            neededNames.insert(nameKey(dependency.name));
        }
    }
}

bool LoadedAddons::isFollowed(const QFileInfo &info) const
{
    if (!info.isSymLink()) {
        return true;
    }
    const QString target = info.canonicalFilePath();
    return !target.isEmpty() && target.startsWith(root + QLatin1Char('/'));
}

// The files and sub-folders of a folder. readdir's own entry types spare the look-up of each
// entry that QDirIterator makes, which over a few hundred addon folders was most of a rescan.
// Hidden entries are left out, and a link is followed only while it stays inside the AddOns folder.
void LoadedAddons::listFolder(const QString &path, QStringList *files, QStringList *folders) const
{
    DIR *const dir = opendir(QFile::encodeName(path).constData());
    if (!dir) {
        return;
    }
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const QString name = QFile::decodeName(entry->d_name);
        const QString entryPath = path + QLatin1Char('/') + name;
        if (entry->d_type == DT_DIR) {
            folders->append(entryPath);
            continue;
        }
        if (entry->d_type == DT_REG) {
            files->append(name);
            continue;
        }
        const QFileInfo info(entryPath);
        if (info.isDir() && isFollowed(info)) {
            folders->append(entryPath);
        } else if (info.isFile()) {
            files->append(name);
        }
    }
    closedir(dir);
}

// A folder whose sub-folders are looked at too is listed once for both its manifest and them.
void LoadedAddons::visitFolder(const QString &folderPath, int level)
{
    if (level == deepestLevel) {
        addFound(folderPath, findManifest(folderPath), level);
        return;
    }
    QStringList files;
    QStringList folders;
    listFolder(folderPath, &files, &folders);
    addFound(folderPath, findManifest(folderPath, files), level);
    for (const QString &folder : qAsConst(folders)) {
        visitFolder(folder, level + 1);
    }
}

void LoadedAddons::addFound(const QString &folderPath, const QString &manifestPath, int level)
{
    FoundAddon found;
    found.manifestPath = manifestPath;
    found.level = level;
    if (manifestPath.isEmpty() || !readAddonManifest(manifestPath, &found.manifest)) {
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

QStringList LoadedAddons::loadedNames() const
{
    QStringList names = byName.keys();
    std::sort(names.begin(), names.end());
    return names;
}
