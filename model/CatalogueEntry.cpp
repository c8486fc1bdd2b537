// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueEntry.h"

#include "app/Constants.h"
#include "model/CacheDecoder.h"
#include "model/CacheEncoder.h"
#include "operations/AddonRef.h"
#include "operations/OperationSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
const QString &zero()
{
    static const QString text = QStringLiteral("0");
    return text;
}
} // namespace

CatalogueEntry::CatalogueEntry(const QJsonObject &entry)
    : uid(catalogueText(entry, QLatin1String("UID")))
    , categoryId(catalogueText(entry, QLatin1String("UICATID")))
    , version(catalogueText(entry, QLatin1String("UIVersion")))
    , name(catalogueText(entry, QLatin1String("UIName")))
    , authorName(catalogueText(entry, QLatin1String("UIAuthorName")))
    , addonDir(firstAddonDir(entry).toString())
    , bundledDirs(furtherAddonDirs(entry))
    , fileInfoUrl(catalogueText(entry, QLatin1String("UIFileInfoURL")))
    , downloadTotal(catalogueText(entry, QLatin1String("UIDownloadTotal"), zero()))
    , downloadMonthly(catalogueText(entry, QLatin1String("UIDownloadMonthly"), zero()))
    , favoriteTotal(catalogueText(entry, QLatin1String("UIFavoriteTotal"), zero()))
{
}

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

QJsonValue firstAddonDir(const QJsonObject &entry)
{
    const QJsonArray dirs = entry.value(QLatin1String("UIDir")).toArray();
    return dirs.isEmpty() ? QJsonValue(QJsonValue::Undefined) : dirs.at(0);
}

QStringList furtherAddonDirs(const QJsonObject &entry)
{
    const QJsonArray dirs = entry.value(QLatin1String("UIDir")).toArray();
    QStringList further;
    for (int i = 1; i < dirs.size(); ++i) {
        if (dirs.at(i).isString()) {
            further.append(dirs.at(i).toString());
        }
    }
    return further;
}

QString catalogueText(const QJsonObject &entry, QLatin1String key, const QString &fallback)
{
    return entry.value(key).toString(fallback);
}
