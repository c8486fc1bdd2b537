// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/BackupJob.h"

#include "app/Constants.h"
#include "operations/AddonFolderNames.h"
#include "operations/BackupHistory.h"
#include "operations/CommandProcess.h"
#include "operations/FileReplacing.h"
#include "operations/FolderHelpers.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/TreeCopy.h"
#include "operations/WorkerTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Names longer than this are refused by the usual Linux file systems.
const int fileNameLimit = 255;

// Archives made and waiting for their turn to be put in place, at most: enough to ride out a
// slow sync of the disk without filling the temporary folder.
const int mostWaiting = 8;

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

void backupSavedVariables(const AppSettings &settings, const QString &name)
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

int keptInHistory(const AppSettings &settings)
{
    return qBound(0, settings.backupHistory, BackupHistory::mostKept);
}

BackupJob::Made madeAt(const QString &path, const QString &version)
{
    const QFileInfo info(path);
    return {info.fileName(), info.lastModified().toMSecsSinceEpoch(), version};
}

// The archive the archiver left in the work folder, put in place of the older backup whole;
// the older one goes into the history.
QString keepArchive(const QString &workPath, const AppSettings &settings, const QString &name,
                    const QString &base, const QString &version, BackupJob::Made *made)
{
    const QFileInfoList files = QDir(workPath).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        return hostTr("the archiver wrote no archive");
    }
    // The default backup folder does not exist until something creates it; without it the
    // first backup would vanish with the work folder while the window reports it done.
    if (!QDir().mkpath(settings.backupPath)) {
        return hostTr("the backup folder %1 could not be created").arg(settings.backupPath);
    }
    const QString fileName = files.first().fileName();
    const QString target = joinedPath(settings.backupPath, fileName);
    const QString suffix = fileName.startsWith(base) ? fileName.mid(base.size()) : QString();
    const QString problem
        = BackupHistory(settings.backupPath, name)
              .replaceFile(files.first().filePath(), target, suffix, version, keptInHistory(settings));
    if (problem.isEmpty()) {
        *made = madeAt(target, version);
    }
    return problem;
}
} // namespace

BackupJob::BackupJob(OperationHost *host, const QVector<AddonRef> &addons, Progress progress)
    : OperationJob(host,
                   [&addons] {
                       QStringList folders;
                       for (const AddonRef &addon : addons) {
                           folders.append(addon.folderName());
                       }
                       return folders;
                   }())
    , addons(addons)
    , steps(progress)
    , archiveNames(installedFolders(settings.addonFolderPath))
    , readVersionText(host->versionTextReader())
    , withSavedVariables(settings.backupSaved)
{
}

BackupJob::~BackupJob() = default;

void BackupJob::start()
{
    backupNext();
}

void BackupJob::cancel()
{
    OperationJob::cancel();
    if (process) {
        process->cancel();
    }
}

// A few archives may wait while another is put in place; the next addon starts only when there
// is room for its archive. A plain copy walks the folder as it copies it, so the copies run one
// after another.
void BackupJob::backupNext()
{
    const bool archiving = settings.useTar || settings.useZip;
    if (preparing || waiting.size() >= mostWaiting || (keeping && !archiving)) {
        return;
    }
    if (isCancelled() || next >= addons.size()) {
        dropStaged();
        endWhenIdle();
        return;
    }
    preparing = true;
    const AddonRef &addon = addons.at(next);
    const bool single = steps == Progress::Single;
    const QString message = single
        ? hostTr("Backing up single addon")
        : hostTr("Backing up %1 (%2 of %3)").arg(addon.title).arg(next + 1).arg(addons.size());
    host->progress(single ? 1 : next, single ? 100 : addons.size(), message);
    if (!archiving) {
        const QString problem = folderProblem(next);
        if (!problem.isEmpty()) {
            addonEnded(problem);
            return;
        }
        plainCopy(QFileInfo(QFileInfo(addon.manifestPath).absolutePath()).fileName());
        return;
    }
    if (stagingIndex != next) {
        stage(next);
    }
    if (!stagingDone) {
        awaitingStage = true;
        return;
    }
    runArchiver();
}

// Why the addon's folder cannot be backed up as it is now, or empty.
QString BackupJob::folderProblem(int index) const
{
    const QFileInfo folder(QFileInfo(addons.at(index).manifestPath).absolutePath());
    // An addon gone since the last scan would put an empty archive over a good backup.
    if (!folder.isDir()) {
        return hostTr("its folder %1 is gone").arg(folder.filePath());
    }
    const QString name = folder.fileName();
    if (isReservedInBackupFolder(name)) {
        return hostTr("the backup folder keeps its own files under the name %1").arg(name);
    }
    if (!settings.useTar && !settings.useZip) {
        return QString();
    }
    return checkArchiveName(name);
}

QString BackupJob::checkArchiveName(const QString &name) const
{
    const QString commandTemplate = settings.useTar ? settings.tarCommand : settings.zipCommand;
    const QString archiveFile = archiveFileName(commandTemplate, archiveNames.baseFor(name));
    if (QFile::encodeName(archiveFile).size() > fileNameLimit) {
        return hostTr("the archive name %1 is longer than the file system's limit of %2 bytes")
            .arg(archiveFile)
            .arg(fileNameLimit);
    }
    return QString();
}

// Readies the addon's folder for the archiver on a worker. The next addon's is readied while the
// archiver runs, so the archivers follow one another without waiting for a walk.
void BackupJob::stage(int index)
{
    stagingIndex = index;
    stagingDone = false;
    const QString folder = QFileInfo(addons.at(index).manifestPath).absolutePath();
    const QString name = QFileInfo(folder).fileName();
    const QString problem = folderProblem(index);
    if (!problem.isEmpty()) {
        staged = {nullptr, problem, QString(), name};
        stagingDone = true;
        return;
    }
    // The archiver reads the addon folder itself and gets its names as bytes; only a folder
    // holding links or hidden entries, which backups leave out, is copied for it first.
    runOnWorker(
        this,
        [folder, name] {
            Staged staged;
            staged.name = name;
            staged.work = makeWorkFolder();
            if (!staged.work) {
                staged.problem = hostTr("no temporary folder could be made in %1").arg(QDir::tempPath());
                return staged;
            }
            bool leftOut = false;
            staged.problem = treeProblem(folder, RawNames::Keep, &leftOut);
            if (!staged.problem.isEmpty() || !leftOut) {
                staged.readFrom = QFileInfo(folder).absolutePath();
                return staged;
            }
            staged.readFrom = staged.work->path();
            const QString staging = staged.work->filePath(name);
            staged.problem
                = QDir().mkdir(staging) ? copyTree(folder, staging, RawNames::Keep) : unwritable(staging);
            if (!staged.problem.isEmpty()) {
                removeTree(staging);
            }
            return staged;
        },
        [this](const Staged &result) {
            staged = result;
            stagingDone = true;
            if (awaitingStage) {
                awaitingStage = false;
                runArchiver();
                return;
            }
            if (isCancelled()) {
                dropStaged();
                endWhenIdle();
            }
        });
}

BackupJob::Staged BackupJob::takeStaged()
{
    Staged taken = std::move(staged);
    staged = Staged();
    stagingIndex = -1;
    stagingDone = false;
    return taken;
}

// A folder readied ahead for an addon that will not be archived any more goes with the work folder.
void BackupJob::dropStaged()
{
    if (stagingIndex < 0 || !stagingDone) {
        return;
    }
    const int index = stagingIndex;
    const Staged dropped = takeStaged();
    if (dropped.work) {
        waiting.append({index, dropped.name, dropped.work, false, false, QString()});
        keepNext();
    }
}

void BackupJob::runArchiver()
{
    Staged current = takeStaged();
    const QString name = current.name;
    // A folder readied while the addon before it was archived may have gone since.
    const QString gone = folderProblem(next);
    if (!gone.isEmpty()) {
        current.problem = gone;
    }
    if (!current.problem.isEmpty() || isCancelled()) {
        queueEnding({next, name, current.work, false, false, current.problem});
        return;
    }
    work = current.work;
    const QString commandTemplate = settings.useTar ? settings.tarCommand : settings.zipCommand;
    // The archive goes into the work folder, never beside the addon folders the archiver reads.
    const QString archivePath = work->filePath(archiveNames.baseFor(name));
    QStringList args = splitAtWhitespace(commandTemplate);
    for (QString &arg : args) {
        arg.replace(QLatin1String("%1"), archivePath);
    }
    command = args.value(0);
    process = new CommandProcess(this);
    connect(process, &CommandProcess::finished, this,
            [this, name](const CommandResult &result) { archived(result, name); });
    process->start(current.readFrom, args, commandLineName(name));
    if (next + 1 < addons.size()) {
        stage(next + 1);
    }
}

// A failed or cancelled archiver may leave a partial archive, which must not replace a good one.
void BackupJob::archived(const CommandResult &result, const QString &name)
{
    process->deleteLater();
    process = nullptr;
    host->commandFinished(result.output, result.errors);
    const QString failed = isCancelled() ? QString() : archiverProblem(result, command);
    const bool keep = failed.isEmpty() && !isCancelled();
    queueEnding({next, name, std::move(work), keep, false, failed});
}

void BackupJob::plainCopy(const QString &name)
{
    queueEnding({next, name, nullptr, false, true, QString()});
}

void BackupJob::addonEnded(const QString &problem)
{
    queueEnding({next, QString(), nullptr, false, false, problem});
}

void BackupJob::queueEnding(Ending ending)
{
    preparing = false;
    ++next;
    waiting.append(std::move(ending));
    keepNext();
    backupNext();
}

// Puts the oldest waiting archive in place on a worker; the archives of the addons after it are
// made meanwhile. An archive made before a cancel still goes in place, as it would have with
// the addons backed up one after another.
void BackupJob::keepNext()
{
    if (keeping || waiting.isEmpty()) {
        return;
    }
    keeping = true;
    const Ending ending = waiting.takeFirst();
    if (ending.plainCopy) {
        copyFolder(ending.index, ending.name);
        return;
    }
    if (!ending.work) {
        kept(ending.index, {ending.problem, {}});
        return;
    }
    putInPlace(ending);
}

void BackupJob::copyFolder(int index, const QString &name)
{
    const AppSettings values = settings;
    const bool savedVariables = withSavedVariables;
    const QString manifest = addons.at(index).manifestPath;
    runOnWorker(
        this,
        [name, manifest, readText = readVersionText, values, savedVariables] {
            const QString folder = QFileInfo(manifest).absolutePath();
            Kept kept;
            if (!QDir().mkpath(values.backupPath)) {
                kept.problem = hostTr("the backup folder %1 could not be created").arg(values.backupPath);
                return kept;
            }
            // Checked first for the reason: the copy fails on the same entries but only says that it did.
            kept.problem = treeProblem(folder);
            if (!kept.problem.isEmpty()) {
                return kept;
            }
            const QString target = joinedPath(values.backupPath, name);
            const QString version = readText(manifest);
            kept.problem = BackupHistory(values.backupPath, name)
                               .replaceFolder(folder, target, version, keptInHistory(values));
            if (!kept.problem.isEmpty()) {
                return kept;
            }
            kept.made = madeAt(target, version);
            if (savedVariables) {
                backupSavedVariables(values, name);
            }
            return kept;
        },
        [this, index](const Kept &result) { kept(index, result); });
}

// The archive in the ending's work folder in place of the older backup, or only the work folder
// removed.
void BackupJob::putInPlace(const Ending &ending)
{
    const bool keep = ending.keep;
    const int index = ending.index;
    const AppSettings values = settings;
    const bool savedVariables = withSavedVariables;
    const QString name = ending.name;
    const QString base = archiveNames.baseFor(name);
    const QString manifest = addons.at(index).manifestPath;
    runOnWorker(
        this,
        [folder = ending.work, name, base, manifest, readText = readVersionText, keep,
         failed = ending.problem, values, savedVariables]() mutable {
            // The work folder's own removal would leave the names that are not valid text behind.
            removeTree(folder->filePath(name));
            Kept kept;
            kept.problem = keep
                ? keepArchive(folder->path(), values, name, base, readText(manifest), &kept.made)
                : failed;
            if (keep && kept.problem.isEmpty() && savedVariables) {
                backupSavedVariables(values, name);
            }
            folder.reset();
            return kept;
        },
        [this, index](const Kept &result) { kept(index, result); });
}

// The addons end in their order, whichever of them was archived meanwhile.
void BackupJob::kept(int index, const Kept &kept)
{
    keeping = false;
    if (!isCancelled()) {
        reasons.append(kept.problem);
        made.append(kept.made);
        if (!kept.problem.isEmpty() && firstFailure.isEmpty()) {
            firstFailure = hostTr("Could not back up %1: %2.").arg(addons.at(index).title, kept.problem);
        }
    }
    keepNext();
    backupNext();
}

void BackupJob::endWhenIdle()
{
    if (preparing || keeping || !waiting.isEmpty() || stagingIndex >= 0) {
        return;
    }
    if (isCancelled()) {
        finishCancelled();
        return;
    }
    finish(firstFailure);
}
