// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueEntry.h"

#include "app/Constants.h"
#include "model/CacheDecoder.h"
#include "model/CacheEncoder.h"
#include "operations/AddonRef.h"
#include "operations/OperationSupport.h"

void CatalogueEntry::fillRecord(ItemData &item) const
{
    item.downloadTotal = downloadTotal;
    item.downloadMonthly = downloadMonthly;
    item.favoriteTotal = favoriteTotal;
    item.fileInfoUrl = fileInfoUrl;
    item.remoteVersion = version;
    item.uid = uid;
}

void CatalogueEntry::fillAddon(AddonRef &addon) const
{
    addon.fileInfoUrl = fileInfoUrl;
    addon.catalogueVersion = version;
    addon.bundledFolders = bundledDirs;
}

bool CatalogueEntry::isOffered() const
{
    return !excludedCategories.contains(categoryId);
}

QString CatalogueEntry::manifestPathIn(const QString &addonFolderPath) const
{
    return joinedPath(joinedPath(addonFolderPath, addonDir), addonDir + QLatin1String(".txt"));
}

AddonRef CatalogueEntry::addonIn(const QString &addonFolderPath, const QString &foundManifest) const
{
    AddonRef addon;
    addon.title = name.isEmpty() ? addonDir : name;
    addon.manifestPath = foundManifest.isEmpty() ? manifestPathIn(addonFolderPath) : foundManifest;
    addon.installed = !foundManifest.isEmpty();
    fillAddon(addon);
    return addon;
}

void CatalogueEntry::encode(CacheEncoder &encoder) const
{
    for (const QString *text : {&uid, &categoryId, &version, &name, &authorName, &addonDir}) {
        encoder.put(*text);
    }
    encoder.put(bundledDirs);
    for (const QString *text : {&fileInfoUrl, &downloadTotal, &downloadMonthly, &favoriteTotal}) {
        encoder.put(*text);
    }
}

bool CatalogueEntry::decode(CacheDecoder &decoder)
{
    for (QString *text : {&uid, &categoryId, &version, &name, &authorName, &addonDir}) {
        if (!decoder.get(*text)) {
            return false;
        }
    }
    if (!decoder.get(bundledDirs)) {
        return false;
    }
    for (QString *text : {&fileInfoUrl, &downloadTotal, &downloadMonthly, &favoriteTotal}) {
        if (!decoder.get(*text)) {
            return false;
        }
    }
    return true;
}
