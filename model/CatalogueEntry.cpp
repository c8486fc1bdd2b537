#include "model/CatalogueEntry.h"

#include <QJsonArray>
#include <QJsonObject>

QJsonValue firstAddonDir(const QJsonObject &entry)
{
    const QJsonArray dirs = entry.value(QLatin1String("UIDir")).toArray();
    return dirs.isEmpty() ? QJsonValue(QJsonValue::Undefined) : dirs.at(0);
}

QString catalogueText(const QJsonObject &entry, QLatin1String key, const QString &fallback)
{
    return entry.value(key).toString(fallback);
}

void fillCatalogueFields(ItemData &item, const QJsonObject &entry)
{
    static const QString zero = QStringLiteral("0");
    item.downloadTotal = catalogueText(entry, QLatin1String("UIDownloadTotal"), zero);
    item.downloadMonthly = catalogueText(entry, QLatin1String("UIDownloadMonthly"), zero);
    item.favoriteTotal = catalogueText(entry, QLatin1String("UIFavoriteTotal"), zero);
    item.fileInfoUrl = catalogueText(entry, QLatin1String("UIFileInfoURL"));
    item.remoteVersion = catalogueText(entry, QLatin1String("UIVersion"));
    item.uid = catalogueText(entry, QLatin1String("UID"));
}
