// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONMANIFEST_H
#define ORVANE_ADDONMANIFEST_H

#include <QByteArray>
#include <QString>
#include <QVector>

class QJsonObject;

// One name of a DependsOn or OptionalDependsOn line, with the lowest AddOnVersion it accepts
// (0 when it names none, which any version satisfies).
struct AddonDependency
{
    QString name;
    int minVersion = 0;

    bool operator==(const AddonDependency &other) const
    {
        return name == other.name && minVersion == other.minVersion;
    }
};

// The values the list shows from an addon's "## Tag: value" manifest, and those the game
// uses to decide whether it loads the addon.
struct AddonManifest
{
    QString title;
    QString version;
    QString author;
    QString description;
    QVector<AddonDependency> dependsOn;
    QVector<AddonDependency> optionalDependsOn;
    // 0 when the manifest gives none or no valid number.
    int addOnVersion = 0;
    bool isLibrary = false;
};

// Reads a DependsOn value as the game does: names split at blanks, each optionally followed by
// ">=N" without blanks. Tokens that cannot be a folder name under Windows, such as a lone ">=",
// are dropped; a number that is not valid leaves the name without a lowest version.
QVector<AddonDependency> parseDependencyList(const QString &value);

// Parses manifest bytes; values never given get their bracketed defaults, and the
// author, title and description come out cleaned of colour and texture markup.
AddonManifest parseAddonManifest(const QByteArray &content);

// Reads and parses the start of the manifest file (readManifestPrefix); false when it is no
// readable regular file.
bool readAddonManifest(const QString &path, AddonManifest *manifest);

// The AddOnVersion the manifest at that path gives; 0 when it gives none or is not a readable
// regular file.
int addOnVersionOf(const QString &manifestPath);

// The version text the manifest at that path gives, read the same way; empty when it is not a
// readable file.
QString versionTextOf(const QString &manifestPath);

// Removes colour starts, colour resets and texture references in place.
QString &stripColorCodes(QString &text);

// True when the entry's first "UIDir" element is a string equal to the folder name.
bool matchesAddonDir(const QString &folderName, const QJsonObject &entry);

#endif // ORVANE_ADDONMANIFEST_H
