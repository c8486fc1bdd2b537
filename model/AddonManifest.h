#ifndef ORVANE_ADDONMANIFEST_H
#define ORVANE_ADDONMANIFEST_H

#include <QByteArray>
#include <QString>

class QJsonObject;

// The four values the list shows from an addon's "## Tag: value" manifest.
struct AddonManifest
{
    QString title;
    QString version;
    QString author;
    QString description;
};

// Parses manifest bytes; values never given get their bracketed defaults, and the
// author, title and description come out cleaned of colour and texture markup.
AddonManifest parseAddonManifest(const QByteArray &content);

// Reads and parses the manifest file; false when the file cannot be opened.
bool readAddonManifest(const QString &path, AddonManifest *manifest);

// Removes colour starts, colour resets and texture references in place.
QString &stripColorCodes(QString &text);

// True when the entry's first "UIDir" element is a string equal to the folder name.
bool matchesAddonDir(const QString &folderName, const QJsonObject &entry);

#endif // ORVANE_ADDONMANIFEST_H
