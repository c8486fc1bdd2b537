// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/RestoreOperation.h"

#include "app/Constants.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/GameProcess.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

#include <QDateTime>
#include <QDir>

namespace {
QString localDate(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
} // namespace

RestoreOperation::RestoreOperation(OperationHost *host)
    : host(host)
{
}

RestoreJob *RestoreOperation::prepare(const AddonRef &addon)
{
    settings = host->settings();
    const QString name = addon.folderName();
    const QString &title = addon.title;
    const Backup backup = isReservedInBackupFolder(name) ? Backup() : findBackup(name);
    if (!backup.file.exists()) {
        host->fail(hostTr("Could not restore %1: the backup folder %2 holds no backup of it.")
                       .arg(title, settings.backupPath));
        return nullptr;
    }
    QString question = hostTr("Restore %1 from %2 (%3)?")
                           .arg(title, backup.file.fileName(), localDate(backup.file.lastModified()));
    const QStringList folded = foldedWithBackup(addon);
    if (!folded.isEmpty()) {
        question += QLatin1Char('\n')
            + hostTr("The folders that came with it are restored from their own backups too: %1.")
                  .arg(folded.join(QStringLiteral(", ")));
    }
    const SavedVariables saved = savedVariablesCase(name);
    bool withSavedVariables = saved == SavedVariables::FillIn;
    if (saved == SavedVariables::Ask) {
        if (!host->confirmStrictlyWithOption(question, savedVariablesOption(name), false,
                                             &withSavedVariables)) {
            return nullptr;
        }
    } else if (!host->confirmStrictly(question)) {
        return nullptr;
    }
    if (saved == SavedVariables::GameRunning) {
        host->inform(hostTr("Close the game first: it rewrites its saved settings when you log out."));
    }
    return new RestoreJob(host, name, title, backup, withSavedVariables);
}

QVector<RestoreJob *> RestoreOperation::prepareFolded(const AddonRef &addon)
{
    QVector<RestoreJob *> jobs;
    for (const QString &folder : foldedWithBackup(addon)) {
        jobs.append(new RestoreJob(host, folder, folder, findBackup(folder),
                                   savedVariablesCase(folder) == SavedVariables::FillIn));
    }
    return jobs;
}

QStringList RestoreOperation::foldedWithBackup(const AddonRef &addon) const
{
    QStringList folders;
    for (const QString &folder : safeFurtherFolders(addon.folderName(), addon.foldedFolders)) {
        if (!isReservedInBackupFolder(folder) && findBackup(folder).file.exists()) {
            folders.append(folder);
        }
    }
    return folders;
}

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
    if (!settings.backupSaved || !QFileInfo(savedCopyOf(name)).isFile()) {
        return SavedVariables::None;
    }
    if (GameProcess::isRunning()) {
        return SavedVariables::GameRunning;
    }
    return QFileInfo::exists(gameSavedVariablesOf(name)) ? SavedVariables::Ask : SavedVariables::FillIn;
}

QString RestoreOperation::savedVariablesOption(const QString &name) const
{
    const QFileInfo savedCopy(savedCopyOf(name));
    return hostTr("Also bring back the saved settings from %1 (%2); the current file is kept as %3")
        .arg(savedCopy.fileName(), localDate(savedCopy.lastModified()),
             QFileInfo(gameSavedVariablesOf(name)).fileName() + QStringLiteral(".before-restore"));
}

// The newest backup of exactly this addon: its plain copy or an archive under one of its names
// with a known suffix. A sibling whose name only begins like it is never taken.
RestoreOperation::Backup RestoreOperation::findBackup(const QString &name) const
{
    Backup newest;
    const auto consider = [&newest](const QFileInfo &file, const QString &suffix) {
        if (!newest.file.exists() || file.lastModified() > newest.file.lastModified()) {
            newest = {file, suffix};
        }
    };
    const QFileInfo plainCopy(joinedPath(settings.backupPath, name));
    if (plainCopy.isDir() && !plainCopy.isSymLink()) {
        consider(plainCopy, QString());
    }
    const QStringList bases = ArchiveNames(installedFolders(settings.addonFolderPath)).basesFor(name);
    for (const QString &base : bases) {
        for (const QString &suffix : ArchiveNames::suffixes()) {
            const QFileInfo archive(joinedPath(settings.backupPath, base + suffix));
            if (archive.isFile()) {
                consider(archive, suffix);
            }
        }
    }
    return newest;
}
