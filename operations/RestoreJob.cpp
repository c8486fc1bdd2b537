// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/RestoreJob.h"

#include "app/Constants.h"
#include "operations/CommandProcess.h"
#include "operations/FileReplacing.h"
#include "operations/FolderHelpers.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/UnpackCheck.h"
#include "operations/WorkerTask.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>

namespace {
// Puts one addon's backup in the place of its installed folder. A plain copy goes straight to the
// replacing step, while an archive is first copied into a work folder, unpacked there by an
// external command and checked. Each stage starts the next from its completion callback, so what
// must outlive a stage, the work folder and the running process, is kept in members. The ways out
// lead through ended, which gives up the work folder before report tells the host.
bool isZipArchive(const QString &path)
{
    // The type is judged by name and content, and inherits also accepts formats derived from zip.
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/zip"));
}

// An empty reason means no problem and stays empty, so a check's result can be passed straight
// through. Title "Foo" with reason "bad file" gives "Could not restore Foo: bad file."
QString couldNotRestore(const QString &title, const QString &reason)
{
    return reason.isEmpty() ? QString() : hostTr("Could not restore %1: %2.").arg(title, reason);
}

// Empty once the folder is in place.
QString placeFolder(const QString &source, const QString &target)
{
    // This also holds for a link whose own target is missing, so a dangling link is refused as
    // well.
    if (QFileInfo(target).isSymLink()) {
        return hostTr("The addon folder %1 is a symbolic link and is not replaced.").arg(target);
    }
    return replaceFolder(source, target) ? QString() : hostTr("I/O error");
}

// The game's file is kept beside it, so bringing back an older state never loses the current one.
QString restoreSavedVariables(const AppSettings &settings, const QString &name, const QString &title)
{
    const QString fileName = name + QStringLiteral(".lua");
    const QString target = joinedPath(settings.savedVarsPath, fileName);
    const QString savedCopy = joinedPath(joinedPath(settings.backupPath, savedVariablesDirName), fileName);
    // For the name Foo, the present Foo.lua is kept as Foo.lua.before-restore.
    if (replaceFileKeeping(savedCopy, target, target + QStringLiteral(".before-restore"))) {
        return QString();
    }
    return hostTr("Could not bring back the saved settings of %1: the file %2 could not be written.")
        .arg(title, target);
}
} // namespace

RestoreJob::RestoreJob(OperationHost *host, const QString &name, const QString &title, const Backup &backup,
                       bool withSavedVariables)
    : OperationJob(host, {name})
    , name(name)
    , title(title)
    , backup(backup)
    , withSavedVariables(withSavedVariables)
{
}

RestoreJob::~RestoreJob() = default;

void RestoreJob::start()
{
    host->progress(1, 100, hostTr("Restoring single addon"));
    // A plain copy is already a folder that can be put in place, so it needs neither work folder
    // nor command, and work stays null.
    if (backup.suffix.isEmpty()) {
        putInPlace(backup.file.filePath());
        return;
    }
    // The worker's lambda takes copies of these values and not this, so it touches no member of
    // the job.
    const QString source = backup.file.filePath();
    const QString fileName = backup.file.fileName();
    const QString shownTitle = title;
    runOnWorker(
        this,
        [source, fileName, shownTitle] {
            Prepared prepared;
            prepared.work = makeWorkFolder();
            // The copy keeps the archive's file name, because extract later gives the command that
            // same name along with the work folder's path.
            const QString copy = prepared.work ? prepared.work->filePath(fileName) : QString();
            if (!prepared.work || !QFile::copy(source, copy)) {
                prepared.problem = hostTr("I/O error");
                return prepared;
            }
            // Only a zip is tested before unpacking. A tar archive goes on with an empty problem
            // and is judged in extracted by its result.
            if (isZipArchive(copy)) {
                prepared.problem = couldNotRestore(shownTitle, zipArchiveProblem(copy));
            }
            return prepared;
        },
        [this](const Prepared &prepared) { extract(prepared); });
}

void RestoreJob::cancel()
{
    OperationJob::cancel();
    // A process exists only between extract and extracted. In the other stages the isCancelled
    // tests end the job.
    if (process) {
        process->cancel();
    }
}

QString RestoreJob::extractTemplate() const
{
    // The whole suffix is compared, leading dot included: ".tar.gz" takes the tar command, and a
    // suffix that is not listed takes the zip command.
    static const QStringList tarSuffixes = {QStringLiteral(".tgz"), QStringLiteral(".tar.gz"),
                                            QStringLiteral(".tar.xz"), QStringLiteral(".tar.bz2")};
    return tarSuffixes.contains(backup.suffix) ? settings.tarExtractCommand : settings.zipExtractCommand;
}

void RestoreJob::extract(const Prepared &prepared)
{
    // Stored before the test, so that ended can dispose of the folder when the preparation failed.
    // It is null when no folder could be made.
    work = prepared.work;
    if (!prepared.problem.isEmpty() || isCancelled()) {
        ended(prepared.problem);
        return;
    }
    process = new CommandProcess(this);
    connect(process, &CommandProcess::finished, this, &RestoreJob::extracted);
    // Only the template is split at whitespace. The file name is passed apart from it, so spaces
    // in the name do not split it here.
    process->start(work->path(), splitAtWhitespace(extractTemplate()),
                   commandLineName(backup.file.fileName()));
}

void RestoreJob::extracted(const CommandResult &result)
{
    // The process is still emitting its signal when this slot runs, so it must not be deleted at
    // once. The null keeps cancel away from it afterwards.
    process->deleteLater();
    process = nullptr;
    // Told before the cancel test, so the host gets the output of a cancelled command too.
    host->commandFinished(result.output, result.errors);
    if (isCancelled()) {
        ended(QString());
        return;
    }
    const QString unpacked = work->filePath(name);
    const QString folderName = name;
    runOnWorker(
        this,
        [result, unpacked, folderName, shownTitle = title] {
            return couldNotRestore(shownTitle, unpackProblem(result, unpacked, folderName));
        },
        [this, unpacked](const QString &problem) {
            // Ending here leaves the installed addon untouched, as putInPlace has not run yet.
            if (!problem.isEmpty() || isCancelled()) {
                ended(problem);
                return;
            }
            putInPlace(unpacked);
        });
}

void RestoreJob::putInPlace(const QString &source)
{
    const QString target = joinedPath(settings.addonFolderPath, name);
    const AppSettings values = settings;
    const bool savedVariables = withSavedVariables;
    const QString folderName = name;
    const QString shownTitle = title;
    const OperationHost::VersionTextReader readText = host->versionTextReader();
    const bool hold = holdAfter;
    // The work folder moves into the worker's lambda so that it lasts while source is read from
    // it, and the hold on it is let go there. The member is empty afterwards, which ended has to
    // cope with.
    runOnWorker(
        this,
        [source, target, values, savedVariables, folderName, shownTitle, readText, hold,
         folder = std::move(work)]() mutable {
            QString problem = placeFolder(source, target);
            // What the last install brought is gone: the copy put back answers for itself. The
            // player's hold stays.
            if (problem.isEmpty()) {
                InstalledVersions(values.addonFolderPath, readText)
                    .change(folderName, [hold](InstalledVersions::Record &record) {
                        // A fresh record drops everything but the hold, which is kept or added:
                        // held false with hold true gives true, and both false stays false.
                        InstalledVersions::Record kept;
                        kept.held = record.held || hold;
                        record = kept;
                    });
            }
            // The saved settings come only after the folder is in place, so a failed replacement
            // leaves them alone. If they fail in turn, the problem is reported with the addon
            // already restored.
            if (problem.isEmpty() && savedVariables) {
                const QString saved = restoreSavedVariables(values, folderName, shownTitle);
                folder.reset();
                return saved;
            }
            folder.reset();
            return problem;
        },
        [this](const QString &problem) { ended(problem); });
}

// The work folder goes before the end is told.
void RestoreJob::ended(const QString &problem)
{
    WorkFolder::removeOnWorker(this, std::move(work), [this, problem] { report(problem); });
}

void RestoreJob::report(const QString &problem)
{
    // Cancelling wins over a problem: the text is dropped and the job ends as cancelled.
    if (isCancelled()) {
        finishCancelled();
        return;
    }
    host->progress(100, 100, hostTr("Restoring single addon"));
    finish(problem);
}
