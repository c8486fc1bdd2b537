// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/InstalledScan.h"

#include "model/AddonManifest.h"
#include "model/LoadedAddons.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationSupport.h"
#include "settings/AddonFolderCheck.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {
// Backups are archives or a plain copy named after the addon's folder.
bool hasBackup(const QString &backupPath, const QString &folderName, const ArchiveNames &archiveNames)
{
    if (backupPath.isEmpty()) {
        return false;
    }
    const QString folder = backupPath + QDir::separator();
    const QStringList bases = archiveNames.basesFor(folderName);
    for (const QString &base : bases) {
        for (const QString &suffix : ArchiveNames::suffixes()) {
            if (QFileInfo::exists(folder + base + suffix)) {
                return true;
            }
        }
    }
    return QFileInfo(folder + folderName).isDir();
}

struct ScanContext
{
    const InstalledScan::Request &request;
    const LoadedAddons &game;
    const ArchiveNames &archiveNames;
    const InstalledVersions &recorded;
};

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
    item.status = hasBackup(context.request.backupPath, folderName, context.archiveNames)
        ? ItemData::BackedUp
        : ItemData::Installed;
    item.dependencies = context.game.dependencyStates(manifest);
    item.unneededLibrary = manifest.isLibrary && !context.game.isNeeded(folderName);
    item.recordedVersion = context.recorded.versionOf(folderName, item.version);
    return item;
}
} // namespace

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
    const ScanContext context{request, game, archiveNames, recorded};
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
