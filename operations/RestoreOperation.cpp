#include "operations/RestoreOperation.h"

#include "app/Constants.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/CommandRunner.h"
#include "operations/FileReplacing.h"
#include "operations/FolderHelpers.h"
#include "operations/GameProcess.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/UnpackCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>

namespace {
QString localDate(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

bool isZipArchive(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/zip"));
}
} // namespace

RestoreOperation::RestoreOperation(OperationHost *host)
    : host(host)
{
}

void RestoreOperation::restore(const AddonRef &addon)
{
    settings = host->settings();
    const QString name = addon.folderName();
    const QString &title = addon.title;
    const Backup backup = isReservedInBackupFolder(name) ? Backup() : findBackup(name);
    if (!backup.file.exists()) {
        host->fail(hostTr("Could not restore %1: the backup folder %2 holds no backup of it.")
                       .arg(title, settings.backupPath));
        return;
    }
    if (!host->confirm(hostTr("Restore %1 from %2 (%3)?")
                           .arg(title, backup.file.fileName(), localDate(backup.file.lastModified())))) {
        return;
    }
    const bool withSavedVariables = confirmSavedVariables(name, title);
    host->progress(1, 100, hostTr("Restoring single addon"));
    if (restoreAddon(name, title, backup) && withSavedVariables) {
        restoreSavedVariables(name, title);
    }
    host->progress(100, 100, hostTr("Restoring single addon"));
}

bool RestoreOperation::restoreAddon(const QString &name, const QString &title, const Backup &backup)
{
    return backup.suffix.isEmpty() ? putInPlace(backup.file.filePath(), name)
                                   : restoreFromArchive(backup, name, title);
}

QString RestoreOperation::savedCopyOf(const QString &name) const
{
    return joinedPath(joinedPath(settings.backupPath, savedVariablesDirName), name + QStringLiteral(".lua"));
}

QString RestoreOperation::gameSavedVariablesOf(const QString &name) const
{
    return joinedPath(settings.savedVarsPath, name + QStringLiteral(".lua"));
}

// Asked before anything changes. A missing game file is simply filled in; a present one is
// replaced only on a clear Yes, and never while the game runs, as it would write its own over it.
bool RestoreOperation::confirmSavedVariables(const QString &name, const QString &title) const
{
    const QFileInfo savedCopy(savedCopyOf(name));
    if (!settings.backupSaved || !savedCopy.isFile()) {
        return false;
    }
    if (GameProcess::isRunning()) {
        host->inform(hostTr("Close the game first: it rewrites its saved settings when you log out."));
        return false;
    }
    const QFileInfo gameFile(gameSavedVariablesOf(name));
    if (!gameFile.exists()) {
        return true;
    }
    return host->confirmStrictly(
        hostTr("Also bring back the saved settings of %1 from %2 (%3)? The current file is kept as %4.")
            .arg(title, savedCopy.fileName(), localDate(savedCopy.lastModified()),
                 gameFile.fileName() + QStringLiteral(".before-restore")));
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

QString RestoreOperation::extractTemplateFor(const QString &suffix) const
{
    static const QStringList tarSuffixes = {QStringLiteral(".tgz"), QStringLiteral(".tar.gz"),
                                            QStringLiteral(".tar.xz"), QStringLiteral(".tar.bz2")};
    return tarSuffixes.contains(suffix) ? settings.tarExtractCommand : settings.zipExtractCommand;
}

bool RestoreOperation::restoreFromArchive(const Backup &backup, const QString &name, const QString &title)
{
    const auto work = makeWorkFolder();
    const QString copy = work ? work->filePath(backup.file.fileName()) : QString();
    if (!work || !QFile::copy(backup.file.filePath(), copy)) {
        host->fail(hostTr("I/O error"));
        return false;
    }
    const QString commandTemplate = extractTemplateFor(backup.suffix);
    const QString refusal = isZipArchive(copy)
        ? zipArchiveProblem(copy, hostTr("Could not restore %1: %2."), title)
        : QString();
    if (!refusal.isEmpty()) {
        host->fail(refusal);
        return false;
    }
    const CommandResult extract = runReported(host, work->path(), splitAtWhitespace(commandTemplate),
                                              commandLineName(backup.file.fileName()));
    const QString unpacked = work->filePath(name);
    const QString problem = unpackProblem(extract, unpacked, name);
    if (!problem.isEmpty()) {
        host->fail(problem);
        return false;
    }
    return putInPlace(unpacked, name);
}

// The game's file is kept beside it, so bringing back an older state never loses the current one.
void RestoreOperation::restoreSavedVariables(const QString &name, const QString &title)
{
    const QString target = gameSavedVariablesOf(name);
    if (!replaceFileKeeping(savedCopyOf(name), target, target + QStringLiteral(".before-restore"))) {
        host->fail(hostTr("Could not bring back the saved settings of %1: the file %2 could not be written.")
                       .arg(title, target));
    }
}

bool RestoreOperation::putInPlace(const QString &source, const QString &name)
{
    const QString target = joinedPath(settings.addonFolderPath, name);
    if (QFileInfo(target).isSymLink()) {
        host->fail(hostTr("The addon folder %1 is a symbolic link and is not replaced.").arg(target));
        return false;
    }
    if (!replaceFolder(source, target)) {
        host->fail(hostTr("I/O error"));
        return false;
    }
    return true;
}
