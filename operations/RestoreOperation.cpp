// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/RestoreOperation.h"

#include "app/Constants.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/BackupHistory.h"
#include "operations/GameProcess.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLocale>

namespace {
// Finds an addon's backups, puts the questions to the player and builds the RestoreJob that does
// the work; no folder is replaced here. The lookups read one copy of the settings, which prepare,
// prepareRollBack and hasRollBack take from the host, so prepareFolded has to follow prepare. What
// can be done with the saved settings is decided first, and that decides whether the player gets
// an extra option, a plain question or a notice about the running game.
QString localDate(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// An archive gives its size directly. A plain copy is a folder, whose own size says nothing of its
// contents, so the files in it are added up.
qint64 sizeOf(const QFileInfo &file)
{
    if (!file.isDir()) {
        return file.size();
    }
    qint64 size = 0;
    // Hidden files count, but links do not, and linked folders are not entered, so nothing outside
    // the backup is added.
    QDirIterator it(file.filePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        size += it.fileInfo().size();
    }
    return size;
}

// One line of the restore's list: which backup, when, what it holds and how.
QString describe(const BackupHistory::Entry &entry)
{
    const QString kind = entry.newest ? hostTr("Newest backup") : hostTr("Older backup");
    const QString version
        = entry.version.isEmpty() ? hostTr("version not known") : hostTr("version %1").arg(entry.version);
    const QString form
        = entry.suffix.isEmpty() ? hostTr("plain copy") : hostTr("%1 archive").arg(entry.suffix);
    // This format counts in steps of 1024 with one decimal: 1536 bytes show as 1.5 kB in an
    // English locale.
    const QString size
        = QLocale().formattedDataSize(sizeOf(entry.file), 1, QLocale::DataSizeTraditionalFormat);
    return QStringList{kind, localDate(entry.file.lastModified()), version, size, form, entry.file.fileName()}
        .join(QStringLiteral(" \u00b7 "));
}
} // namespace

RestoreOperation::RestoreOperation(OperationHost *host)
    : host(host)
{
}

RestoreJob *RestoreOperation::prepare(const AddonRef &addon)
{
    // Taken afresh for this question. The lookups below and a later prepareFolded work from this
    // copy.
    settings = host->settings();
    const QString name = addon.folderName();
    const QString &title = addon.title;
    // A default Backup holds an empty QFileInfo, which does not exist, so a reserved name ends in
    // the same message as an addon without a backup.
    const Backup backup = isReservedInBackupFolder(name) ? Backup() : findBackup(name);
    if (!backup.file.exists()) {
        host->fail(hostTr("Could not restore %1: the backup folder %2 holds no backup of it.")
                       .arg(title, settings.backupPath));
        return nullptr;
    }
    // Both texts are prepared because only chooseRestore finds out which is needed: question
    // confirms the newest backup, choice heads a list of several.
    QString question = hostTr("Restore %1 from %2 (%3)?")
                           .arg(title, backup.file.fileName(), localDate(backup.file.lastModified()));
    QString choice = hostTr("Restore %1 from which backup?").arg(title);
    const QStringList folded = foldedWithBackup(addon);
    if (!folded.isEmpty()) {
        const QString foldedLine
            = hostTr("The folders that came with it are restored from their own backups too: %1.")
                  .arg(folded.join(QStringLiteral(", ")));
        question += QLatin1Char('\n') + foldedLine;
        choice += QLatin1Char('\n') + foldedLine;
    }
    // The newest backup is the preset, and it changes only when the player picks from a list.
    Backup chosen = backup;
    bool withSavedVariables = false;
    if (!chooseRestore(question, choice, name, &chosen, &withSavedVariables)) {
        return nullptr;
    }
    return new RestoreJob(host, name, title, chosen, withSavedVariables);
}

// Unlike prepare, this offers no list, as the modification time already settles which backup is
// meant, and it names no folded folders.
RestoreJob *RestoreOperation::prepareRollBack(const AddonRef &addon, qint64 backupModified,
                                              const QString &version)
{
    settings = host->settings();
    const QString name = addon.folderName();
    const Backup backup = rollBackBackup(name, backupModified);
    if (!backup.file.exists()) {
        host->fail(
            hostTr("Could not roll back %1: the backup made before its update is gone.").arg(addon.title));
        return nullptr;
    }
    const QString question
        = hostTr("Roll back %1 to %2 from %3 (%4)? It is then held at that version.")
              .arg(addon.title, version, backup.file.fileName(), localDate(backup.file.lastModified()));
    bool withSavedVariables = false;
    if (!confirmRestore(question, name, &withSavedVariables)) {
        return nullptr;
    }
    auto *const job = new RestoreJob(host, name, addon.title, backup, withSavedVariables);
    // Has to be set before the job reaches putInPlace, which copies the flag for its worker.
    job->setHoldAfter(true);
    return job;
}

bool RestoreOperation::hasRollBack(const QString &name, qint64 backupModified)
{
    settings = host->settings();
    // A time of 0 gives false at once, without a search of the backup folder.
    return backupModified != 0 && rollBackBackup(name, backupModified).file.exists();
}

bool RestoreOperation::confirmRestore(const QString &question, const QString &name, bool *withSavedVariables)
{
    // FillIn sets the flag without an option, as there is no game file to replace. The other cases
    // start at false, and only Ask lets the host change it.
    const SavedVariables saved = savedVariablesCase(name);
    *withSavedVariables = saved == SavedVariables::FillIn;
    if (saved == SavedVariables::Ask) {
        if (!host->confirmStrictlyWithOption(question, savedVariablesOption(name), false,
                                             withSavedVariables)) {
            return false;
        }
    } else if (!host->confirmStrictly(question)) {
        return false;
    }
    // Told only after a yes. The addon is still restored, with the flag at false, so its saved
    // settings stay as they are.
    if (saved == SavedVariables::GameRunning) {
        host->inform(hostTr("Close the game first: it rewrites its saved settings when you log out."));
    }
    return true;
}

// With older backups in the history the player picks one; with the newest alone the question
// names it, as it always has.
bool RestoreOperation::chooseRestore(const QString &question, const QString &choice, const QString &name,
                                     Backup *chosen, bool *withSavedVariables)
{
    // On entry chosen is the newest backup, and it is handed over so that the list holds it along
    // with the older ones.
    const QVector<BackupHistory::Entry> backups
        = BackupHistory(settings.backupPath, name).entries(chosen->file, chosen->suffix);
    if (backups.size() < 2) {
        return confirmRestore(question, name, withSavedVariables);
    }
    QStringList lines;
    // The lines keep the order of backups, because the index that comes back is used on that list.
    for (const BackupHistory::Entry &entry : backups) {
        lines.append(describe(entry));
    }
    const SavedVariables saved = savedVariablesCase(name);
    *withSavedVariables = saved == SavedVariables::FillIn;
    // Only Ask gives the option a text. Otherwise the flag goes to the host as the case has set
    // it.
    const QString option = saved == SavedVariables::Ask ? savedVariablesOption(name) : QString();
    const int index = host->chooseBackup(choice, lines, option, withSavedVariables);
    // With three backups only 0 to 2 are accepted. Anything else counts as declining and leaves
    // chosen as it was.
    if (index < 0 || index >= backups.size()) {
        return false;
    }
    *chosen = {backups.at(index).file, backups.at(index).suffix};
    if (saved == SavedVariables::GameRunning) {
        host->inform(hostTr("Close the game first: it rewrites its saved settings when you log out."));
    }
    return true;
}

QVector<RestoreJob *> RestoreOperation::prepareFolded(const AddonRef &addon)
{
    QVector<RestoreJob *> jobs;
    // The backups are looked up again, so a folder whose backup has gone since the question gets
    // no job. The folder name serves as the title too.
    for (const QString &folder : foldedWithBackup(addon)) {
        // Ask counts as no here, since the player was not asked about replacing this folder's
        // present settings file.
        jobs.append(new RestoreJob(host, folder, folder, findBackup(folder),
                                   savedVariablesCase(folder) == SavedVariables::FillIn));
    }
    return jobs;
}

QStringList RestoreOperation::foldedWithBackup(const AddonRef &addon) const
{
    QStringList folders;
    for (const QString &folder : safeFurtherFolders(addon.folderName(), addon.foldedFolders)) {
        // The same conditions as prepare sets for the addon itself, so the question names only
        // folders that prepareFolded can make a job for.
        if (!isReservedInBackupFolder(folder) && findBackup(folder).file.exists()) {
            folders.append(folder);
        }
    }
    return folders;
}

// restoreSavedVariables in RestoreJob.cpp builds this path on its own. The two must stay alike, or
// the question would speak of one file and the job use another.
QString RestoreOperation::savedCopyOf(const QString &name) const
{
    return joinedPath(joinedPath(settings.backupPath, savedVariablesDirName), name + QStringLiteral(".lua"));
}

QString RestoreOperation::gameSavedVariablesOf(const QString &name) const
{
    return joinedPath(settings.savedVarsPath, name + QStringLiteral(".lua"));
}

// A missing game file is simply filled in; a present one is replaced only when the player ticks
// the option, and never while the game runs, as it would write its own over it.
RestoreOperation::SavedVariables RestoreOperation::savedVariablesCase(const QString &name) const
{
    // With the setting off, a copy left from earlier is not offered either.
    if (!settings.backupSaved || !QFileInfo(savedCopyOf(name)).isFile()) {
        return SavedVariables::None;
    }
    // Tested before the game's file is looked for, so a running game rules out filling in a
    // missing file as well as replacing a present one.
    if (GameProcess::isRunning()) {
        return SavedVariables::GameRunning;
    }
    return QFileInfo::exists(gameSavedVariablesOf(name)) ? SavedVariables::Ask : SavedVariables::FillIn;
}

QString RestoreOperation::savedVariablesOption(const QString &name) const
{
    // The option shows the copy's own date, so the player can judge how old the settings are. The
    // kept name must match the one restoreSavedVariables uses, as in Foo.lua.before-restore.
    const QFileInfo savedCopy(savedCopyOf(name));
    return hostTr("Also bring back the saved settings from %1 (%2); the current file is kept as %3")
        .arg(savedCopy.fileName(), localDate(savedCopy.lastModified()),
             QFileInfo(gameSavedVariablesOf(name)).fileName() + QStringLiteral(".before-restore"));
}

// Among the addon's backups, the one with that modification time.
RestoreOperation::Backup RestoreOperation::rollBackBackup(const QString &name, qint64 backupModified) const
{
    // The backup sought may still be the newest or have moved into the history, so both are
    // searched.
    const Backup newest = findBackup(name);
    for (const BackupHistory::Entry &entry :
         BackupHistory(settings.backupPath, name).entries(newest.file, newest.suffix)) {
        // Compared to the exact millisecond, independent of the time zone. A backup whose
        // modification time has changed is no longer found.
        if (entry.file.lastModified().toMSecsSinceEpoch() == backupModified) {
            return {entry.file, entry.suffix};
        }
    }
    return Backup();
}

// The newest backup of exactly this addon: its plain copy or an archive under one of its names
// with a known suffix. A sibling whose name only begins like it is never taken.
RestoreOperation::Backup RestoreOperation::findBackup(const QString &name) const
{
    Backup newest;
    // The first candidate is taken because the empty file does not exist. After that only a
    // strictly later time wins, so a plain copy, considered first, is kept when an archive has the
    // same time.
    const auto consider = [&newest](const QFileInfo &file, const QString &suffix) {
        if (!newest.file.exists() || file.lastModified() > newest.file.lastModified()) {
            newest = {file, suffix};
        }
    };
    const QFileInfo plainCopy(joinedPath(settings.backupPath, name));
    // isDir follows links, so the second test is needed to leave out a link to a folder.
    if (plainCopy.isDir() && !plainCopy.isSymLink()) {
        consider(plainCopy, QString());
    }
    // Each base is tried with each suffix: two bases and three suffixes would make six paths.
    const QStringList bases = ArchiveNames(installedFolders(settings.addonFolderPath)).basesFor(name);
    for (const QString &base : bases) {
        for (const QString &suffix : ArchiveNames::suffixes()) {
            // An exact path is tested instead of a name pattern, so "Foo" with ".zip" finds
            // Foo.zip and cannot pick up FooBar.zip.
            const QFileInfo archive(joinedPath(settings.backupPath, base + suffix));
            if (archive.isFile()) {
                consider(archive, suffix);
            }
        }
    }
    return newest;
}
