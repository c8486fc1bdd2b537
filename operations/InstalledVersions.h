// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLEDVERSIONS_H
#define ORVANE_INSTALLEDVERSIONS_H

#include <QHash>
#include <QString>

// The catalogue version each install or update brought, per addon folder, kept in the program's
// data folder. A manifest whose version text never matches the catalogue's ("v1.2" against
// "1.2") is then not offered again and again.
class InstalledVersions
{
public:
    // installed.json in QStandardPaths::AppDataLocation.
    static QString defaultPath();

    // Reads the file; a missing or damaged one holds no versions.
    explicit InstalledVersions(const QString &path = defaultPath());

    QString versionOf(const QString &folder) const { return versions.value(folder); }
    // Records the version and writes the whole file in one step; false when it could not be.
    bool record(const QString &folder, const QString &version);

    // The one rule for an update: the catalogue's version differs from the manifest's text and
    // from the version recorded for the folder (with no record, from the manifest's text alone).
    static bool hasUpdate(const QString &manifestVersion, const QString &catalogueVersion,
                          const QString &recordedVersion);

private:
    QString path;
    QHash<QString, QString> versions;
};

#endif // ORVANE_INSTALLEDVERSIONS_H
