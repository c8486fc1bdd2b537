#ifndef ORVANE_CATALOGUEENTRY_H
#define ORVANE_CATALOGUEENTRY_H

#include "model/ItemData.h"

#include <QJsonValue>
#include <QLatin1String>
#include <QString>

class QJsonObject;

// The texts the available list takes from one catalogue entry, read once per entry, so
// that every later listing copies shared strings instead of looking up JSON keys.
struct CatalogueEntry
{
    explicit CatalogueEntry(const QJsonObject &entry);

    // Fills the fields every record takes from its catalogue entry: uid, the three counters,
    // the page address and the remote version.
    void fillRecord(ItemData &item) const;

    QString uid;
    QString categoryId;
    QString version;
    QString name;
    QString authorName;
    QString addonDir;
    QString fileInfoUrl;
    QString downloadTotal;
    QString downloadMonthly;
    QString favoriteTotal;
};

// The first element of the entry's "UIDir" array; undefined when there is none.
QJsonValue firstAddonDir(const QJsonObject &entry);

// A text of the entry; a missing key or a value that is not a JSON string reads as the fallback.
QString catalogueText(const QJsonObject &entry, QLatin1String key, const QString &fallback = QString());

// Fills the fields every record takes from its catalogue entry, straight from the JSON.
void fillCatalogueFields(ItemData &item, const QJsonObject &entry);

#endif // ORVANE_CATALOGUEENTRY_H
