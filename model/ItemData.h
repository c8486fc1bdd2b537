#ifndef ORVANE_ITEMDATA_H
#define ORVANE_ITEMDATA_H

#include <QMetaType>
#include <QString>

class ItemData
{
public:
    enum ItemStatus : qint32 {
        Installed = 1,
        BackedUp = 2,
        NotInstalled = 3,
    };

    QString author;
    QString title;
    QString version;
    QString manifestPath;
    QString description;
    ItemStatus status = Installed;
    QString downloadTotal;
    QString downloadMonthly;
    QString favoriteTotal;
    QString fileInfoUrl;
    QString remoteVersion;
    // The catalogue version the last install or update of the folder brought; empty when none.
    QString recordedVersion;
    QString uid;

    bool hasUpdate() const;

    // Declares the status to the meta-type system, with the int conversion the model's readers use.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(ItemData::ItemStatus)

// Reads a status the model hands out as an int; false when the value is none of the three.
bool statusFromVariant(const QVariant &value, ItemData::ItemStatus *status);

#endif // ORVANE_ITEMDATA_H
