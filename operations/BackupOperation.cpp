#include "operations/BackupOperation.h"

#include "app/Constants.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/CommandRunner.h"
#include "operations/FileReplacing.h"
#include "operations/FolderHelpers.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/TreeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Names longer than this are refused by the usual Linux file systems.
const int fileNameLimit = 255;

QString unwritable(const QString &path)
{
    return hostTr("%1 could not be written completely: the disk is full or writing is not allowed").arg(path);
}

// The file name the template makes the archiver write, as far as the template tells it.
QString archiveFileName(const QString &commandTemplate, const QString &archiveName)
{
    const QStringList words = splitAtWhitespace(commandTemplate);
    for (const QString &word : words) {
        if (word.contains(QLatin1String("%1"))) {
            return QFileInfo(QString(word).replace(QLatin1String("%1"), archiveName)).fileName();
        }
    }
    return QString();
}

QString archiverProblem(const CommandResult &result, const QString &program)
{
    if (result.succeeded()) {
        return QString();
    }
    if (!result.started) {
        return hostTr("the archiver %1 could not be started").arg(program);
    }
    if (result.timedOut) {
        return hostTr("the archiver took longer than %n second(s)", commandTimeLimitSeconds());
    }
    if (!result.finished) {
        return hostTr("the archiver stopped abnormally");
    }
    return hostTr("the archiver failed with status %1").arg(result.exitCode);
}

bool sameContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size()
        && a.readAll() == b.readAll();
}
} // namespace

BackupOperation::BackupOperation(OperationHost *host)
    : host(host)
{
}

void BackupOperation::backupOne(const AddonRef &addon)
{
    settings = host->settings();
    if (!host->confirm(hostTr("Do you want to backup this addon: %1?").arg(addon.title))) {
        return;
    }
    host->progress(1, 100, hostTr("Backing up single addon"));
    const QString problem
        = backupAddonFolder(addon.manifestPath, ArchiveNames(installedFolders(settings.addonFolderPath)));
    if (!problem.isEmpty()) {
        host->fail(hostTr("Could not back up %1: %2.").arg(addon.title, problem));
        host->finishWithProblems(1);
        return;
    }
    host->progress(100, 100, hostTr("Backing up single addon"));
}

void BackupOperation::backupAll(const QVector<AddonRef> &addons)
{
    settings = host->settings();
    if (!host->confirm(hostTr("Do you want to make a backup of all installed addons?"))) {
        return;
    }
    const ArchiveNames archiveNames(installedFolders(settings.addonFolderPath));
    const int count = addons.size();
    QStringList failures;
    for (int i = 0; i < count; ++i) {
        host->progress(i, count, hostTr("Backing up"));
        const QString problem = backupAddonFolder(addons.at(i).manifestPath, archiveNames);
        if (!problem.isEmpty()) {
            failures.append(hostTr("Not backed up: %1 (%2)").arg(addons.at(i).title, problem));
        }
    }
    host->summarize(hostTr("Backed up %n of %1 addons.", count - failures.size()).arg(count), failures);
    if (!failures.isEmpty()) {
        host->finishWithProblems(failures.size());
        return;
    }
    host->progress(count, count, QString());
}

QString BackupOperation::backupAddonFolder(const QString &manifestPath, const ArchiveNames &archiveNames)
{
    const QFileInfo folder(QFileInfo(manifestPath).absolutePath());
    // An addon gone since the last scan would put an empty archive over a good backup.
    if (!folder.isDir()) {
        return hostTr("its folder %1 is gone").arg(folder.filePath());
    }
    const QString name = folder.fileName();
    if (isReservedInBackupFolder(name)) {
        return hostTr("the backup folder keeps its own files under the name %1").arg(name);
    }
    const QString problem = settings.useTar || settings.useZip
        ? archiveBackup(folder.filePath(), name, archiveNames.baseFor(name),
                        settings.useTar ? settings.tarCommand : settings.zipCommand)
        : plainBackup(folder.filePath(), name);
    if (problem.isEmpty() && settings.backupSaved) {
        backupSavedVariables(name);
    }
    return problem;
}

QString BackupOperation::archiveBackup(const QString &folder, const QString &name, const QString &archiveName,
                                       const QString &commandTemplate)
{
    const QString archiveFile = archiveFileName(commandTemplate, archiveName);
    if (QFile::encodeName(archiveFile).size() > fileNameLimit) {
        return hostTr("the archive name %1 is longer than the file system's limit of %2 bytes")
            .arg(archiveFile)
            .arg(fileNameLimit);
    }
    const auto work = makeWorkFolder();
    if (!work) {
        return hostTr("no temporary folder could be made in %1").arg(QDir::tempPath());
    }
    // The archiver gets the folder's names as bytes, and the links and hidden entries stay out.
    const QString staging = work->filePath(name);
    const QString copied
        = QDir().mkdir(staging) ? copyTree(folder, staging, RawNames::Keep) : unwritable(staging);
    if (!copied.isEmpty()) {
        removeTree(staging);
        return copied;
    }
    const QStringList command = splitAtWhitespace(
        QString(commandTemplate).replace(QLatin1String("%1"), commandLineName(archiveName)));
    // A failed archiver may leave a partial archive, which must not replace a good one.
    const CommandResult archived = runReported(host, work->path(), command, commandLineName(name));
    // The work folder's own removal would leave the names that are not valid text behind.
    removeTree(staging);
    const QString failed = archiverProblem(archived, command.value(0));
    if (!failed.isEmpty()) {
        return failed;
    }
    const QFileInfoList files = QDir(work->path()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        return hostTr("the archiver wrote no archive");
    }
    // The default backup folder does not exist until something creates it; without it the
    // first backup would vanish with the work folder while the window reports it done.
    if (!QDir().mkpath(settings.backupPath)) {
        return hostTr("the backup folder %1 could not be created").arg(settings.backupPath);
    }
    const QString target = joinedPath(settings.backupPath, files.first().fileName());
    if (!copyFileReplacing(files.first().filePath(), target)) {
        return unwritable(target);
    }
    return QString();
}

QString BackupOperation::plainBackup(const QString &folder, const QString &name)
{
    if (!QDir().mkpath(settings.backupPath)) {
        return hostTr("the backup folder %1 could not be created").arg(settings.backupPath);
    }
    // Checked first for the reason: the copy fails on the same entries but only says that it did.
    const QString unreadable = treeProblem(folder);
    if (!unreadable.isEmpty()) {
        return unreadable;
    }
    const QString target = joinedPath(settings.backupPath, name);
    return replaceFolder(folder, target) ? QString() : unwritable(target);
}

void BackupOperation::backupSavedVariables(const QString &name)
{
    const QString fileName = name + QStringLiteral(".lua");
    const QString source = joinedPath(settings.savedVarsPath, fileName);
    if (!QFileInfo::exists(source)) {
        return;
    }
    const QString folder = joinedPath(settings.backupPath, savedVariablesDirName);
    const QString target = joinedPath(folder, fileName);
    // The copy it replaces stays as .previous, so a damaged file backed up once never takes the
    // last good one; backing up the same file again must not turn .previous into it as well.
    if (sameContent(source, target)) {
        return;
    }
    QDir().mkpath(folder);
    replaceFileKeeping(source, target, target + QStringLiteral(".previous"));
}
