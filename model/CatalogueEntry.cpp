// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueEntry.h"

#include "app/Constants.h"
#include "operations/AddonRef.h"
#include "operations/OperationSupport.h"

#include <algorithm>

// Entries are light handles, a shared pool and an index, so copying one copies no text. Views
// point into the pool and last only as long as it does, while the functions here that fill records
// and operations turn them into strings of their own. Building an operation's addon combines these
// texts with the manifest path found on disk, if there is one.
CatalogueEntry::CatalogueEntry(std::shared_ptr<const CataloguePool> pool, int index)
    : pool(std::move(pool))
    , index(index)
{
}

QVector<CatalogueEntry> CatalogueEntry::allOf(const std::shared_ptr<const CataloguePool> &pool)
{
    QVector<CatalogueEntry> entries;
    entries.reserve(pool->size());
    for (int k = 0; k < pool->size(); ++k) {
        entries.append(CatalogueEntry(pool, k));
    }
    return entries;
}

QStringList CatalogueEntry::bundledDirs() const
{
    QStringList dirs;
    // Zero for a default entry, which keeps the loop away from bundledDirView(), as that needs a
    // pool.
    const int count = bundledDirCount();
    dirs.reserve(count);
    for (int k = 0; k < count; ++k) {
        dirs.append(bundledDirView(k).toString());
    }
    return dirs;
}

void CatalogueEntry::fillRecord(ItemData &item) const
{
    item.downloadTotal = downloadTotal();
    item.downloadMonthly = downloadMonthly();
    item.favoriteTotal = favoriteTotal();
    item.fileInfoUrl = fileInfoUrl();
    item.remoteVersion = version();
    item.uid = uid();
}

void CatalogueEntry::fillAddon(AddonRef &addon) const
{
    addon.fileInfoUrl = fileInfoUrl();
    addon.catalogueVersion = version();
    addon.bundledFolders = bundledDirs();
}

bool CatalogueEntry::isOffered() const
{
    const QStringView category = view(Field::CategoryId);
    return std::none_of(excludedCategories.cbegin(), excludedCategories.cend(),
                        [category](const QString &excluded) { return excluded == category; });
}

QString CatalogueEntry::manifestPathIn(const QString &addonFolderPath) const
{
    const QString folder = addonDir();
    // The manifest is named after its folder: LibX gives LibX/LibX.txt below the AddOns folder.
    return joinedPath(joinedPath(addonFolderPath, folder), folder + QLatin1String(".txt"));
}

AddonRef CatalogueEntry::addonIn(const QString &addonFolderPath, const QString &foundManifest) const
{
    AddonRef addon;
    const QString title = name();
    addon.title = title.isEmpty() ? addonDir() : title;
    // An empty foundManifest means not installed: the path is then where the manifest will lie.
    addon.manifestPath = foundManifest.isEmpty() ? manifestPathIn(addonFolderPath) : foundManifest;
    addon.installed = !foundManifest.isEmpty();
    fillAddon(addon);
    return addon;
}
