// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLEDVERSIONS_H
#define ORVANE_INSTALLEDVERSIONS_H

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

// What each install or update brought, per AddOns folder and addon folder, kept in the program's
// data folder. A manifest whose version text never matches the catalogue's ("v1.2" against
// "1.2") is then not offered again and again, and an uninstall knows which further folders the
// program put in place.
class InstalledVersions
{
public:
    struct Record
    {
        QString catalogueVersion;
        // The manifest's version text right after the install: the record holds only while the
        // manifest still reads it.
        QString manifestVersion;
        // The further folders the install put in place beside the addon's own.
        QStringList furtherFolders;
        // The player keeps the addon at its version: no update is offered for it. Unlike the
        // fields above, it holds whatever the manifest reads.
        bool held = false;
        // The backup the last update made before it replaced the addon, known by the backup's
        // file name and modification time (ms since the epoch, 0 for none), and the addon's
        // version text in it. Kept whatever the manifest reads, as the update's way back.
        QString backupFile{};
        qint64 backupModified = 0;
        QString backupVersion{};

        bool isEmpty() const;
    };
    // The version text the manifest at a path gives; empty when it gives none or cannot be read.
    using VersionTextReader = std::function<QString(const QString &manifestPath)>;

    // installed.json in QStandardPaths::AppDataLocation.
    static QString defaultPath();

    // The records of one AddOns folder. A file of the first format, which knew one AddOns folder
    // only, is taken as this one's, each record for the version text its manifest reads now.
    // A missing or damaged file holds none.
    InstalledVersions(const QString &addonFolderPath, VersionTextReader readVersionText,
                      const QString &path = defaultPath());

    // The folder's record while its manifest reads manifestVersion; empty otherwise.
    Record recordOf(const QString &folder, const QString &manifestVersion) const;
    QString versionOf(const QString &folder, const QString &manifestVersion) const
    {
        return recordOf(folder, manifestVersion).catalogueVersion;
    }

    // The folder's record whatever its manifest reads, for the hold and the update's backup.
    Record storedRecordOf(const QString &folder) const;

    // Each re-reads the file and writes it whole in one step; false when it could not be.
    bool store(const QString &folder, const Record &record);
    bool drop(const QString &folder);
    // Changes the folder's record as it is in the file now; an empty record goes.
    bool change(const QString &folder, const std::function<void(Record &)> &edit);
    // Rewrites a file of the first format, or a damaged one, in the current format; true when
    // it needed nothing or was written.
    bool settle();

    // The one rule for an update: the catalogue's version differs from the manifest's text and
    // from the version recorded for the folder (with no record, from the manifest's text alone).
    static bool hasUpdate(const QString &manifestVersion, const QString &catalogueVersion,
                          const QString &recordedVersion);

private:
    enum class Format { Missing, Current, First, Damaged };

    void load();
    bool save();

    const QString path;
    const QString addonFolderPath;
    const QString key;
    const VersionTextReader readVersionText;
    Format format = Format::Missing;
    // Every AddOns folder's records as read, this one's included.
    QJsonObject folders;
    QHash<QString, Record> records;
};

#endif // ORVANE_INSTALLEDVERSIONS_H
