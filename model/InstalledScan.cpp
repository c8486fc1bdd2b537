// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/InstalledScan.h"

#include "model/AddonManifest.h"
#include "model/LoadedAddons.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationSupport.h"
#include "operations/WorkingCopy.h"
#include "settings/AddonFolderCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <optional>

namespace {
// The names in the backup folder, case-folded, from one listing: most addons have no backup, and
// a name that is not there needs no look on the disk. None when the folder cannot be listed,
// which leaves every look to the disk.
std::optional<QSet<QString>> listBackupFolder(const QString &backupPath)
{
    if (backupPath.isEmpty()) {
        return std::nullopt;
    }
    DIR *const dir = opendir(QFile::encodeName(backupPath).constData());
    if (!dir) {
        return std::nullopt;
    }
    QSet<QString> names;
    while (const dirent *entry = readdir(dir)) {
        names.insert(QFile::decodeName(entry->d_name).toCaseFolded());
    }
    closedir(dir);
    return names;
}

struct ScanContext
{
    const InstalledScan::Request &request;
    const LoadedAddons &game;
    const ArchiveNames &archiveNames;
    const InstalledVersions &recorded;
    const std::optional<QSet<QString>> &backupNames;
};

// The listing only rules names out; a name in it is looked at as before, so that a link that
// leads nowhere, or a file where a folder is expected, counts as it did.
bool mayBeBackedUp(const ScanContext &context, const QString &name)
{
    return !context.backupNames || context.backupNames->contains(name.toCaseFolded());
}

// Backups are archives or a plain copy named after the addon's folder.
bool hasBackup(const QString &folderName, const ScanContext &context)
{
    if (context.request.backupPath.isEmpty()) {
        return false;
    }
    const QString folder = context.request.backupPath + QDir::separator();
    const QStringList bases = context.archiveNames.basesFor(folderName);
    for (const QString &base : bases) {
        for (const QString &suffix : ArchiveNames::suffixes()) {
            const QString name = base + suffix;
            if (mayBeBackedUp(context, name) && QFileInfo::exists(folder + name)) {
                return true;
            }
        }
    }
    return mayBeBackedUp(context, folderName) && QFileInfo(folder + folderName).isDir();
}

// The row of one top-level folder; none when it holds no readable manifest.
std::optional<ItemData> rowOf(const QString &folderName, const ScanContext &context)
{
    // The game's scan has read nearly every manifest; a link out of the AddOns folder is still listed.
    const FoundAddon *found = context.game.topLevel(folderName);
    const QString manifestPath = found
        ? found->manifestPath
        : findManifest(context.request.addonFolderPath + QDir::separator() + folderName);
    AddonManifest manifest;
    if (found) {
        manifest = found->manifest;
    } else if (manifestPath.isEmpty() || !readAddonManifest(manifestPath, &manifest)) {
        return std::nullopt;
    }
    ItemData item;
    item.author = std::move(manifest.author);
    item.title = std::move(manifest.title);
    item.version = std::move(manifest.version);
    item.manifestPath = manifestPath;
    item.folderName = folderName;
    item.description = std::move(manifest.description);
    item.status = hasBackup(folderName, context) ? ItemData::BackedUp : ItemData::Installed;
    item.dependencies = context.game.dependencyStates(manifest);
    item.unneededLibrary = manifest.isLibrary && !context.game.isNeeded(folderName);
    const InstalledVersions::Record record = context.recorded.recordOf(folderName, item.version);
    item.recordedVersion = record.catalogueVersion;
    item.recordedFolders = record.furtherFolders;
    const InstalledVersions::Record stored = context.recorded.storedRecordOf(folderName);
    if (!WorkingCopy::repositoryIn(QFileInfo(manifestPath).absolutePath()).isEmpty()) {
        item.hold = ItemData::Hold::WorkingCopy;
    } else if (stored.held) {
        item.hold = ItemData::Hold::Player;
    }
    item.rollBackModified = stored.backupModified;
    item.rollBackVersion = stored.backupVersion;
    return item;
}

// The library states of a folded folder that the owner's row does not show yet, so that its
// marks and Fix Libraries still cover them.
void takeDependencies(ItemData &owner, const ItemData &folded)
{
    for (const DependencyState &state : folded.dependencies) {
        const bool shown
            = std::any_of(owner.dependencies.cbegin(), owner.dependencies.cend(),
                          [&state](const DependencyState &own) { return own.name == state.name; });
        if (!shown && state.blocksLoading()) {
            owner.dependencies.append(state);
        }
    }
}
} // namespace

void InstalledScan::fold(QVector<ItemData> &rows, const std::function<bool(const QString &)> &isFirstFolder)
{
    QHash<QString, int> rowOfFolder;
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].foldedFolders.clear();
        rowOfFolder.insert(rows.at(i).folderName, i);
    }
    QVector<bool> folded(rows.size(), false);
    for (int i = 0; i < rows.size(); ++i) {
        if (folded.at(i)) {
            continue;
        }
        for (const QString &folder : rows.at(i).recordedFolders) {
            const int further = rowOfFolder.value(folder, -1);
            // A folder that brings folders of its own stands for them in its own row.
            if (further < 0 || further == i || folded.at(further)
                || !rows.at(further).recordedFolders.isEmpty() || isFirstFolder(folder)) {
                continue;
            }
            folded[further] = true;
            rows[i].foldedFolders.append(folder);
            takeDependencies(rows[i], rows.at(further));
        }
    }
    int kept = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (!folded.at(i)) {
            rows[kept++] = std::move(rows[i]);
        }
    }
    rows.resize(kept);
}

InstalledScan::Result InstalledScan::run(Request request)
{
    Result result;
    // Until the game's folder is chosen, the home folder's own folders are no addons.
    if (!isAddonFolderSet(request.addonFolderPath)) {
        result.cache = std::move(request.cache);
        return result;
    }
    const QStringList folders = installedFolders(request.addonFolderPath);
    const LoadedAddons game(request.addonFolderPath, &request.cache);
    const ArchiveNames archiveNames(folders);
    InstalledVersions recorded(request.addonFolderPath, versionTextOf, request.installedVersionsPath);
    if (!request.readOnly) {
        recorded.settle();
    }
    const std::optional<QSet<QString>> backupNames = listBackupFolder(request.backupPath);
    const ScanContext context{request, game, archiveNames, recorded, backupNames};
    result.rows.reserve(folders.size());
    for (const QString &folderName : folders) {
        std::optional<ItemData> row = rowOf(folderName, context);
        if (!row) {
            continue;
        }
        result.blockedAddons += row->blockedByLibraries() ? 1 : 0;
        result.rows.append(std::move(*row));
    }
    result.cache = std::move(request.cache);
    return result;
}
