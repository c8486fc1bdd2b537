// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/BackupHistory.h"

#include "operations/ArchiveNames.h"
#include "operations/FolderHelpers.h"
#include "operations/OperationSupport.h"
#include "operations/ReplacingFile.h"
#include "operations/TreeCopy.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The keys of versions.json. "newest" holds an object with the file name, the modification time in
// milliseconds as a decimal string, and the addon's version. "history" maps the file name of each
// older backup with a known version to that version. "format" is written as 1.
const QString versionsFileName = QStringLiteral("versions.json");
const QString formatKey = QStringLiteral("format");
const QString newestKey = QStringLiteral("newest");
const QString historyKey = QStringLiteral("history");
const QString fileKey = QStringLiteral("file");
const QString modifiedKey = QStringLiteral("modified");
const QString versionKey = QStringLiteral("version");

qint64 modifiedMs(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

// A copy made where a link cannot be takes the date of the backup it keeps.
void setModified(const QString &path, qint64 ms)
{
    // UTIME_OMIT leaves the access time as it is. The milliseconds are split for timespec: 1234567
    // ms becomes 1234 s and 567000000 ns.
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(ms / 1000);
    times[1].tv_nsec = static_cast<long>(ms % 1000) * 1000000;
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

QString unwritable(const QString &path)
{
    return hostTr("%1 could not be written completely: the disk is full or writing is not allowed").arg(path);
}

// A folder is a plain copy; a file is an archive only with a suffix a restore can unpack.
bool restorableSuffix(const QFileInfo &file, QString *suffix)
{
    suffix->clear();
    if (file.isDir()) {
        return true;
    }
    // The first match wins, so ".tar.gz" has to stand before ".gz" in the list. The suffix handed
    // back is the list's spelling: "A.ZIP" gives ".zip".
    for (const QString &known : ArchiveNames::suffixes()) {
        if (file.fileName().endsWith(known, Qt::CaseInsensitive)) {
            *suffix = known;
            return true;
        }
    }
    return false;
}

// isDir() follows links, so a link to a folder is told apart here: the link itself is removed, not
// the tree behind it.
bool removeEntry(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink() ? removeTree(entry.filePath())
                                               : QFile::remove(entry.filePath());
}

// The history's own entries: the restorable ones, never the hidden one being moved in.
QFileInfoList historyFiles(const QString &folder)
{
    QFileInfoList files;
    // Without QDir::Hidden the dot names stay out. That matters for folders, which count as
    // restorable whatever their name, so a half-copied ".moving" folder would otherwise show up as
    // a backup.
    const QFileInfoList listed = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : listed) {
        QString suffix;
        if (!file.isSymLink() && file.fileName() != versionsFileName && restorableSuffix(file, &suffix)) {
            files.append(file);
        }
    }
    // Newest first by modification time; prune relies on this order to drop the oldest from the
    // end.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    return files;
}

// "MyAddon-2026-01-05-1830.zip" becomes ".MyAddon-2026-01-05-1830.zip.moving". Both the leading
// dot and the ending must match the pattern prune clears away.
QString movingPath(const QString &folder, const QString &keptAs)
{
    return joinedPath(folder, QLatin1Char('.') + keptAs + QStringLiteral(".moving"));
}
} // namespace

const QString BackupHistory::folderName = QStringLiteral(".history");

BackupHistory::BackupHistory(const QString &backupPath, const QString &name)
    : backupPath(backupPath)
    , name(name)
{
}

QString BackupHistory::folder() const
{
    return joinedPath(joinedPath(backupPath, folderName), name);
}

QVector<BackupHistory::Entry> BackupHistory::entries(const QFileInfo &newest,
                                                     const QString &newestSuffix) const
{
    const QJsonObject versions = readVersions();
    QVector<Entry> list;
    if (newest.exists()) {
        Entry entry{newest, newestSuffix, QString(), true};
        // The recorded version counts only while file name and time still match the backup on
        // disk. If the backup was exchanged by other means, its version stays empty rather than
        // wrong.
        const QJsonObject known = versions.value(newestKey).toObject();
        if (known.value(fileKey).toString() == newest.fileName()
            && known.value(modifiedKey).toString().toLongLong() == modifiedMs(newest)) {
            entry.version = known.value(versionKey).toString();
        }
        list.append(entry);
    }
    const QJsonObject history = versions.value(historyKey).toObject();
    for (const QFileInfo &file : historyFiles(folder())) {
        Entry entry{file, QString(), history.value(file.fileName()).toString(), false};
        restorableSuffix(file, &entry.suffix);
        list.append(entry);
    }
    return list;
}

QString BackupHistory::nameFor(const QString &target, const QString &suffix, const QDateTime &modified) const
{
    // The suffix must be the end of the target's name, as it is cut off by length. "MyAddon.zip"
    // with ".zip", last modified on 2026-01-05 at 18:30 local time, gives
    // "MyAddon-2026-01-05-1830.zip"; if that is taken, "-2" and so on goes before the suffix. A
    // folder has an empty suffix and keeps its whole name as the base.
    const QString fileName = QFileInfo(target).fileName();
    const QString base = fileName.left(fileName.size() - suffix.size()) + QLatin1Char('-')
        + modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    QString keptAs = base + suffix;
    for (int n = 2; isPresent(joinedPath(folder(), keptAs)); ++n) {
        keptAs = base + QLatin1Char('-') + QString::number(n) + suffix;
    }
    return keptAs;
}

// The backup about to be replaced is linked, or copied, under a hidden name in the history, so
// that the newest name holds it until the new one is complete.
QString BackupHistory::prepare(const QString &target, const QString &suffix, int kept, QString *keptAs)
{
    const QFileInfo replaced(target);
    // An empty result with keptAs still empty tells the caller that there is nothing to keep,
    // which is no failure.
    if (kept <= 0 || !replaced.exists() || replaced.isSymLink()) {
        return QString();
    }
    if (!QDir().mkpath(folder())) {
        return hostTr("the backup history folder %1 could not be created").arg(folder());
    }
    // Read before the replacement, because afterwards target carries the new backup's time; settle
    // needs the old one to recognise the recorded version.
    replacedModified = modifiedMs(replaced);
    *keptAs = nameFor(target, suffix, replaced.lastModified());
    const QString moving = movingPath(folder(), *keptAs);
    // A leftover under this name would make both mkdir and link fail.
    removeEntry(QFileInfo(moving));
    QString problem;
    // Folders cannot be hard-linked, so they are copied in full. A file is copied only when the
    // link fails.
    if (replaced.isDir()) {
        problem = QDir().mkdir(moving) ? copyTree(target, moving, RawNames::Keep) : unwritable(moving);
    } else if (::link(QFile::encodeName(target).constData(), QFile::encodeName(moving).constData()) != 0
               && !copyFileReplacing(target, moving)) {
        problem = unwritable(moving);
    }
    if (!problem.isEmpty()) {
        removeEntry(QFileInfo(moving));
        keptAs->clear();
        removeEmptyFolders();
        return problem;
    }
    // After a link both names share one inode, so this sets target's time too. It is the same to
    // the millisecond, and the record in versions.json still matches.
    setModified(moving, replacedModified);
    return QString();
}

// The order is fixed: prepare secures the old backup, the copy takes over target, settle files the
// old one and prunes. A failure in prepare returns before target is touched.
QString BackupHistory::replaceFile(const QString &source, const QString &target, const QString &suffix,
                                   const QString &version, int kept)
{
    QString keptAs;
    const QString problem = prepare(target, suffix, kept, &keptAs);
    if (!problem.isEmpty()) {
        return problem;
    }
    const QString moving = keptAs.isEmpty() ? QString() : movingPath(folder(), keptAs);
    // The hidden entry may be a hard link to target, so target has to be replaced by a new file;
    // writing into the existing one would change the kept backup as well.
    if (!copyFileReplacing(source, target)) {
        if (!moving.isEmpty()) {
            QFile::remove(moving);
        }
        removeEmptyFolders();
        return unwritable(target);
    }
    settle(target, moving, keptAs, version, kept);
    return QString();
}

QString BackupHistory::replaceFolder(const QString &source, const QString &target, const QString &version,
                                     int kept)
{
    QString keptAs;
    const QString problem = prepare(target, QString(), kept, &keptAs);
    if (!problem.isEmpty()) {
        return problem;
    }
    const QString moving = keptAs.isEmpty() ? QString() : movingPath(folder(), keptAs);
    // The leading :: calls the free function; the member of the same name hides it here.
    if (!::replaceFolder(source, target)) {
        if (!moving.isEmpty()) {
            removeTree(moving);
        }
        removeEmptyFolders();
        return unwritable(target);
    }
    settle(target, moving, keptAs, version, kept);
    return QString();
}

// The new backup is in place: the replaced one takes its name in the history, with the version
// known for it, and the history keeps its bound.
void BackupHistory::settle(const QString &target, const QString &moving, const QString &keptAs,
                           const QString &version, int kept)
{
    QJsonObject versions = readVersions();
    QJsonObject history = versions.value(historyKey).toObject();
    if (!moving.isEmpty()) {
        const QJsonObject newest = versions.value(newestKey).toObject();
        // versions.json still describes the replaced backup at this point, since its "newest"
        // record is rewritten further down.
        const bool known = newest.value(fileKey).toString() == QFileInfo(target).fileName()
            && newest.value(modifiedKey).toString().toLongLong() == replacedModified;
        const bool moved = std::rename(QFile::encodeName(moving).constData(),
                                       QFile::encodeName(joinedPath(folder(), keptAs)).constData())
            == 0;
        if (!moved) {
            removeEntry(QFileInfo(moving));
        } else if (known) {
            history.insert(keptAs, newest.value(versionKey).toString());
        }
    }
    // Runs after the rename, so that the backup just moved in counts towards the bound, and before
    // history is stored, so that deleted files lose their version entries.
    prune(kept, history);
    versions.insert(formatKey, 1);
    versions.insert(newestKey,
                    QJsonObject{{fileKey, QFileInfo(target).fileName()},
                                {modifiedKey, QString::number(modifiedMs(QFileInfo(target)))},
                                {versionKey, version}});
    versions.insert(historyKey, history);
    writeVersions(versions);
}

// A failed backup leaves no trace: the folders it made for the history go unless they hold
// something.
void BackupHistory::removeEmptyFolders() const
{
    // rmdir refuses a folder that is not empty, so other backups stay. The inner folder goes
    // first, as the outer one cannot be empty before that.
    QDir().rmdir(folder());
    QDir().rmdir(joinedPath(backupPath, folderName));
}

// Beyond the bound the oldest go, and so does what a killed backup left half moved in.
void BackupHistory::prune(int kept, QJsonObject &history) const
{
    // settle has already renamed or removed its own hidden entry, so what matches here is left
    // over from an earlier run.
    const QFileInfoList moving = QDir(folder()).entryInfoList({QStringLiteral(".*.moving")},
                                                              QDir::Files | QDir::Dirs | QDir::Hidden);
    for (const QFileInfo &entry : moving) {
        removeEntry(entry);
    }
    const QFileInfoList files = historyFiles(folder());
    // With kept at 3 and five files, those at index 3 and 4 go; with 0 the whole history does. A
    // file that cannot be deleted keeps its version entry.
    for (int i = qMax(0, kept); i < files.size(); ++i) {
        if (removeEntry(files.at(i))) {
            history.remove(files.at(i).fileName());
        }
    }
}

// A missing, unreadable or malformed file gives an empty object, and the versions then count as
// unknown.
QJsonObject BackupHistory::readVersions() const
{
    QFile file(joinedPath(folder(), versionsFileName));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The versions are a help to the player only: a file that cannot be written loses no backup.
void BackupHistory::writeVersions(const QJsonObject &versions) const
{
    // A first backup gets here without a history folder, because prepare returns before making one
    // when there is nothing to replace.
    if (!QDir().mkpath(folder())) {
        return;
    }
    ReplacingFile file(joinedPath(folder(), versionsFileName));
    if (file.open() && file.write(QJsonDocument(versions).toJson())) {
        file.commit();
    }
}
