// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/InstalledVersions.h"

#include "operations/AddonFolderNames.h"
#include "operations/OperationSupport.h"
#include "operations/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QStandardPaths>

namespace {
// Keeps install records in one JSON file that holds the records of several AddOns folders, each
// under its canonical path. An object works on the records of its own folder and carries the
// others along unchanged in the raw JSON, because a save writes the whole file. The changing
// methods take one process-wide lock, load the file afresh, edit and save, so that a change made
// through another object since the last load is not lost. The reading methods answer from the last
// load without touching the disk. The format found by a load decides whether a file that needs no
// other change is rewritten.
const QString formatKey = QStringLiteral("format");
const QString foldersKey = QStringLiteral("folders");
const QString catalogueKey = QStringLiteral("catalogueVersion");
const QString manifestKey = QStringLiteral("manifestVersion");
const QString furtherKey = QStringLiteral("furtherFolders");
const QString heldKey = QStringLiteral("held");
const QString backupFileKey = QStringLiteral("backupFile");
const QString backupModifiedKey = QStringLiteral("backupModified");
const QString backupVersionKey = QStringLiteral("backupVersion");
const int currentFormat = 2;

// Jobs and scans on several threads change the one file, each by reading and writing it whole.
QMutex &fileLock()
{
    // The lock is shared by all objects in the process and is not recursive. load and save
    // therefore do not take it themselves; their callers hold it around both.
    static QMutex lock;
    return lock;
}

// One AddOns folder reached through a link or a trailing separator is still the same folder.
QString canonicalFolder(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A folder that does not exist has no canonical path, so its cleaned absolute path serves as
    // the key instead of an empty text.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A missing or mistyped field reads as its empty value: empty text, false or 0. Records written
// before a field existed thus load without a special case.
InstalledVersions::Record recordFrom(const QJsonObject &object)
{
    InstalledVersions::Record record;
    record.catalogueVersion = object.value(catalogueKey).toString();
    record.manifestVersion = object.value(manifestKey).toString();
    for (const QJsonValue &folder : object.value(furtherKey).toArray()) {
        if (folder.isString()) {
            record.furtherFolders.append(folder.toString());
        }
    }
    record.held = object.value(heldKey).toBool();
    record.backupFile = object.value(backupFileKey).toString();
    // As text: a double would round a time in milliseconds only far beyond any date.
    record.backupModified = object.value(backupModifiedKey).toString().toLongLong();
    record.backupVersion = object.value(backupVersionKey).toString();
    return record;
}

// The newer fields only where set, so that a record written without them reads the same.
QJsonObject objectOf(const InstalledVersions::Record &record)
{
    QJsonObject object{{catalogueKey, record.catalogueVersion},
                       {manifestKey, record.manifestVersion},
                       {furtherKey, QJsonArray::fromStringList(record.furtherFolders)}};
    if (record.held) {
        object.insert(heldKey, true);
    }
    // The time decides for all three backup fields: at 0 the file name and version are not written
    // either. Record::isEmpty follows the same rule.
    if (record.backupModified != 0) {
        object.insert(backupFileKey, record.backupFile);
        object.insert(backupModifiedKey, QString::number(record.backupModified));
        object.insert(backupVersionKey, record.backupVersion);
    }
    return object;
}
} // namespace

QString InstalledVersions::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QDir::separator()
        + QStringLiteral("installed.json");
}

InstalledVersions::InstalledVersions(const QString &addonFolderPath, VersionTextReader readVersionText,
                                     const QString &path)
    : path(path)
    , addonFolderPath(addonFolderPath)
    , key(canonicalFolder(addonFolderPath))
    , readVersionText(std::move(readVersionText))
{
    load();
}

void InstalledVersions::load()
{
    // Everything is reset first, so a reload leaves no records from the earlier read, whichever
    // return below is taken.
    format = Format::Missing;
    folders = QJsonObject();
    records.clear();
    QFile file(path);
    if (!file.exists()) {
        return;
    }
    QJsonParseError error{};
    // A file that exists but cannot be opened is parsed as empty bytes, which is a parse error,
    // and so ends up as Damaged and not as Missing.
    const QJsonDocument document
        = QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), &error);
    const QJsonObject object = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        format = Format::Damaged;
        return;
    }
    if (!object.contains(formatKey)) {
        format = Format::First;
        // Folder names and catalogue versions only, written when the program knew one AddOns
        // folder: the records are that folder's, as its manifests read now.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            // The key comes from the file, so it is tested before it is joined to a path. An entry
            // whose folder has no manifest now is left out, since there is no version text to tie
            // its record to.
            const QString manifest
                = isSafeAddonName(it.key()) ? findManifest(joinedPath(addonFolderPath, it.key())) : QString();
            if (it.value().isString() && !manifest.isEmpty()) {
                Record record;
                record.catalogueVersion = it.value().toString();
                record.manifestVersion = readVersionText(manifest);
                records.insert(it.key(), record);
            }
        }
        return;
    }
    // Any format number but 2 counts as damaged, higher ones too; a number stored as text reads as
    // 0 and fails as well.
    if (object.value(formatKey).toInt() != currentFormat || !object.value(foldersKey).isObject()) {
        format = Format::Damaged;
        return;
    }
    format = Format::Current;
    folders = object.value(foldersKey).toObject();
    // A folder the file does not know gives an empty object here, so the format is Current with no
    // records.
    const QJsonObject own = folders.value(key).toObject();
    for (auto it = own.constBegin(); it != own.constEnd(); ++it) {
        if (it.value().isObject()) {
            records.insert(it.key(), recordFrom(it.value().toObject()));
        }
    }
}

bool InstalledVersions::save()
{
    QJsonObject own;
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        own.insert(it.key(), objectOf(it.value()));
    }
    // A folder without records loses its key instead of keeping an empty object. The other
    // folders' entries stay as load read them, which is why a load must come before each save.
    if (own.isEmpty()) {
        folders.remove(key);
    } else {
        folders.insert(key, own);
    }
    const QJsonObject object{{formatKey, currentFormat}, {foldersKey, folders}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    ReplacingFile file(path);
    // The steps stop at the first failure, so commit runs only after a complete write. The format
    // turns Current only on success.
    const bool written = file.open() && file.write(QJsonDocument(object).toJson()) && file.commit();
    if (written) {
        format = Format::Current;
    }
    return written;
}

// If the record was made when the manifest read "v1.2" and it now reads "v1.3", the result is an
// empty record: something else changed the addon, and the catalogue version noted then no longer
// describes it.
InstalledVersions::Record InstalledVersions::recordOf(const QString &folder,
                                                      const QString &manifestVersion) const
{
    const auto found = records.constFind(folder);
    return found != records.constEnd() && found->manifestVersion == manifestVersion ? *found : Record();
}

InstalledVersions::Record InstalledVersions::storedRecordOf(const QString &folder) const
{
    return records.value(folder);
}

bool InstalledVersions::Record::isEmpty() const
{
    return catalogueVersion.isEmpty() && manifestVersion.isEmpty() && furtherFolders.isEmpty() && !held
        && backupModified == 0;
}

// The edit gets the record as just read from the file, or an empty one for an unknown folder. It
// runs under the lock, so it must not call store, drop, change or settle on any object, or the
// thread waits for itself.
bool InstalledVersions::change(const QString &folder, const std::function<void(Record &)> &edit)
{
    const QMutexLocker locker(&fileLock());
    load();
    Record record = records.value(folder);
    edit(record);
    if (record.isEmpty()) {
        records.remove(folder);
    } else {
        records.insert(folder, record);
    }
    return save();
}

// Replaces the whole record, the hold and the backup fields included; a caller that wants to keep
// those must put them into the record it passes.
bool InstalledVersions::store(const QString &folder, const Record &record)
{
    const QMutexLocker locker(&fileLock());
    load();
    records.insert(folder, record);
    return save();
}

bool InstalledVersions::drop(const QString &folder)
{
    const QMutexLocker locker(&fileLock());
    load();
    const bool removed = records.remove(folder) > 0;
    // With nothing removed, a missing or current file is left unwritten and counts as success. The
    // other two formats are rewritten even then.
    return removed || format == Format::First || format == Format::Damaged ? save() : true;
}

bool InstalledVersions::settle()
{
    const QMutexLocker locker(&fileLock());
    load();
    return format == Format::First || format == Format::Damaged ? save() : true;
}

bool InstalledVersions::hasUpdate(const QString &manifestVersion, const QString &catalogueVersion,
                                  const QString &recordedVersion)
{
    // An addon the catalogue does not know, or any addon before a catalogue came, has nothing
    // to update from.
    if (catalogueVersion.isEmpty() || catalogueVersion == manifestVersion) {
        return false;
    }
    // Versions are compared as text, without an order, so a lower catalogue version also counts as
    // an update. With the manifest at "v1.2" and the catalogue at "1.2", a recorded "1.2" gives
    // false; no record, or a catalogue at "1.3", gives true.
    return recordedVersion.isEmpty() || catalogueVersion != recordedVersion;
}
