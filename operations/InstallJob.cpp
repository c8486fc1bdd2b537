// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/InstallJob.h"

#include "net/NetworkAccess.h"
#include "net/NetworkErrors.h"
#include "net/ReplyGuard.h"
#include "operations/AddonFolderNames.h"
#include "operations/BackupJob.h"
#include "operations/CommandProcess.h"
#include "operations/FolderAside.h"
#include "operations/FolderHelpers.h"
#include "operations/InstalledVersions.h"
#include "operations/ManifestFile.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/UnpackCheck.h"
#include "operations/UnpackWatch.h"
#include "operations/WorkerTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

// Takes an addon from download to swapped-in folder as a chain of callbacks. start passes through
// moveAside or backUpFirst, where needed, to proceed. unpack follows from there when the download
// has already ended, or from onReplyFinished when it ends during the job's turn. Next come
// extracted, swapIn and swapped, whose slow file work goes through runOnWorker. Success, failure
// and cancel leave through ended, which gives up the work folder before report tells the host and
// calls finish. The steps share the download state, hasTurn and downloadProblem.
const QString InstallJob::archiveName = QStringLiteral("download.zip");

namespace {
// The download fills the bar up to here; the rest is the unpacking.
const int downloadShare = 90;

// What the swap puts in place, and why it leaves a bundled folder as it is.
struct SwapPlan
{
    QString problem;
    QVector<FolderReplacement> replacements;
    QStringList keptNotes;
    InstalledVersions::Record record;
};

// Whether the archive may be unpacked, and what the work folder holds before.
struct UnpackStart
{
    QString refusal;
    UnpackWatch::Measure before;
    quint64 packedBytes = 0;
};

// Why a bundled folder of the archive must not replace the folder of that name: it is a link,
// no addon at all, or a copy installed on its own whose AddOnVersion is higher. Empty when it
// may.
QString keptReason(const QString &unpacked, const QString &target, const QString &folder,
                   const OperationHost::VersionReader &readVersion)
{
    const QFileInfo info(target);
    // The link test comes before exists(), which follows links: a dangling link would otherwise
    // pass for a free place.
    if (info.isSymLink()) {
        return hostTr("The addon folder %1 is a symbolic link and is not replaced.").arg(target);
    }
    if (!info.exists()) {
        return {};
    }
    const QString installed = info.isDir() ? findManifest(target) : QString();
    if (installed.isEmpty()) {
        return hostTr("The folder %1 holds no addon and is kept as it is.").arg(target);
    }
    const QString brought = findManifest(unpacked);
    const int has = readVersion(installed);
    // An archive folder without a manifest counts as version 0, so an installed copy with a
    // version of 1 or more stays. Equal versions are replaced: 12 against 12 goes in, while an
    // installed 13 against 12 is kept.
    const int comes = brought.isEmpty() ? 0 : readVersion(brought);
    if (has <= comes) {
        return {};
    }
    return hostTr("%1 is kept: the installed copy has AddOnVersion %2, the archive's %3.")
        .arg(folder)
        .arg(has)
        .arg(comes);
}

// Only the start of a manifest is ever read, so one longer than that is no addon's.
QString oversizedManifestProblem(const QString &unpacked, const QString &folder)
{
    const QString manifest = findManifest(unpacked);
    if (manifest.isEmpty() || !isBeyondManifestBound(manifest)) {
        return {};
    }
    const QString bound
        = QLocale().formattedDataSize(manifestReadBound, 0, QLocale::DataSizeTraditionalFormat);
    return hostTr("its manifest %1 is larger than %2")
        .arg(joinedPath(folder, QFileInfo(manifest).fileName()), bound);
}

QString folderProblem(const CommandResult &extract, const QString &unpacked, const QString &folder)
{
    const QString problem = unpackProblem(extract, unpacked, folder);
    return problem.isEmpty() ? oversizedManifestProblem(unpacked, folder) : problem;
}

// The addon's own folder and each bundled folder the archive holds. Only the addon's own folder
// must be there: a bundled one the archive lacks is left as it is.
SwapPlan planSwap(const CommandResult &extract, const QString &workPath, const QString &addonsPath,
                  const QString &name, const QStringList &bundled,
                  const OperationHost::VersionReader &readVersion)
{
    SwapPlan plan;
    plan.problem = folderProblem(extract, joinedPath(workPath, name), name);
    if (!plan.problem.isEmpty()) {
        return plan;
    }
    plan.replacements.append({joinedPath(workPath, name), joinedPath(addonsPath, name)});
    for (const QString &folder : bundled) {
        const QString unpacked = joinedPath(workPath, folder);
        if (!isFilledFolder(unpacked)) {
            continue;
        }
        plan.problem = folderProblem(extract, unpacked, folder);
        if (!plan.problem.isEmpty()) {
            return plan;
        }
        const QString target = joinedPath(addonsPath, folder);
        const QString reason = keptReason(unpacked, target, folder, readVersion);
        if (reason.isEmpty()) {
            plan.replacements.append({unpacked, target});
        } else {
            plan.keptNotes.append(reason);
        }
    }
    return plan;
}

// The manifest's version text as the archive brings it, the further folders put in place now,
// and those an earlier install put in place that this archive does not hold, which stay as they
// are. A folder kept from the player is not among them.
InstalledVersions::Record recordAfter(const SwapPlan &plan, const QString &workPath,
                                      const QString &addonsPath, const QString &name,
                                      const QString &catalogueVersion,
                                      const OperationHost::VersionTextReader &readText)
{
    InstalledVersions::Record record;
    record.catalogueVersion = catalogueVersion;
    record.manifestVersion = readText(findManifest(joinedPath(workPath, name)));
    for (int i = 1; i < plan.replacements.size(); ++i) {
        record.furtherFolders.append(QFileInfo(plan.replacements.at(i).target).fileName());
    }
    const InstalledVersions::Record before
        = InstalledVersions(addonsPath, readText)
              .recordOf(name, readText(findManifest(joinedPath(addonsPath, name))));
    for (const QString &folder : before.furtherFolders) {
        const bool untouched = !isFilledFolder(joinedPath(workPath, folder))
            && QFileInfo(joinedPath(addonsPath, folder)).isDir() && !record.furtherFolders.contains(folder);
        if (untouched) {
            record.furtherFolders.append(folder);
        }
    }
    return record;
}
} // namespace

InstallJob::InstallJob(OperationHost *host, const AddonRef &addon, const QUrl &url, const QString &movedTo)
    : OperationJob(
        host, QStringList{addon.folderName()} + safeFurtherFolders(addon.folderName(), addon.bundledFolders))
    , name(addon.folderName())
    , bundled(safeFurtherFolders(name, addon.bundledFolders))
    , readVersion(host->addOnVersionReader())
    , readVersionText(host->versionTextReader())
    , title(addon.title.isEmpty() ? name : addon.title)
    , url(url)
    , movedTo(movedTo)
    , catalogueVersion(addon.catalogueVersion)
    , update(addon.installed)
{
}

InstallJob::~InstallJob() = default;

QString InstallJob::archiveUrl(const QString &fileInfoUrl)
{
    // "info123-LibFoo.html" becomes "dl123/LibFoo.zip", with whatever stands before it unchanged.
    // An address that does not match comes back as it was, so the caller still has to check the
    // result.
    static const QRegularExpression page(QStringLiteral("info([0-9]*)-([^\\.]+)\\.html"));
    return QString(fileInfoUrl).replace(page, QStringLiteral("dl\\1/\\2.zip"));
}

QString InstallJob::errorTextFor(bool update, const QString &title, const QString &reason)
{
    return (update ? hostTr("Could not update %1: %2.") : hostTr("Could not install %1: %2."))
        .arg(title, reason);
}

bool InstallJob::startDownload()
{
    if (download != Download::NotStarted || isCancelled()) {
        return false;
    }
    download = Download::Running;
    workFolder = makeWorkFolder();
    if (workFolder) {
        archive = new QFile(workFolder->filePath(archiveName), this);
    }
    // Unbuffered, so that the first write that fails is the one that says so.
    if (!archive || !archive->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        download = Download::Done;
        downloadProblem = hostTr("I/O error");
        return false;
    }
    network = new NetworkAccess(this);
    connect(network, &NetworkAccess::finished, this, &InstallJob::onReplyFinished);
    reply = network->get(NetworkAccess::request(url), title, downloadLimits(DownloadKind::Archive));
    QNetworkReply *const started = reply;
    connect(started, &QNetworkReply::readyRead, this, [this, started] { writeChunk(started); });
    connect(started, &QNetworkReply::downloadProgress, this, &InstallJob::reportDownload);
    return true;
}

void InstallJob::start()
{
    hasTurn = true;
    if (!movedTo.isEmpty()) {
        if (moveAside()) {
            proceed();
        }
        return;
    }
    if (update && settings.backupBeforeUpdate && QFileInfo(targetFolder()).isDir()) {
        backUpFirst();
        return;
    }
    proceed();
}

// The archive only: an automatic backup never replaces the last good saved settings. The
// bundled folders in place are backed up too, as the update may replace them. An update whose
// backup failed is not started.
void InstallJob::backUpFirst()
{
    QVector<AddonRef> folders;
    for (const QString &folder : QStringList{name} + bundled) {
        const QFileInfo info(joinedPath(settings.addonFolderPath, folder));
        if (info.isDir() && !info.isSymLink()) {
            AddonRef addon;
            addon.title = folder == name ? title : folder;
            addon.manifestPath = joinedPath(info.filePath(), folder + QStringLiteral(".txt"));
            folders.append(addon);
        }
    }
    backup = new BackupJob(host, folders, BackupJob::Progress::Numbered);
    backup->setParent(this);
    backup->setBackupSavedVariables(false);
    connect(backup, &OperationJob::finished, this, [this, folders] {
        const QStringList reasons = backup->failureReasons();
        const auto failed = std::find_if(reasons.cbegin(), reasons.cend(),
                                         [](const QString &reason) { return !reason.isEmpty(); });
        const QString reason = failed == reasons.cend() ? QString() : *failed;
        const BackupJob::Made own = backup->madeBackups().value(0);
        if (!folders.isEmpty() && folders.first().folderName() == name) {
            backupFile = own.file;
            backupModified = own.modified;
            backupVersion = own.version;
        }
        backup->deleteLater();
        backup = nullptr;
        if (isCancelled() || !reason.isEmpty()) {
            ended(reason.isEmpty() ? QString()
                                   : hostTr("the backup before the update failed: %1").arg(reason));
            return;
        }
        proceed();
    });
    backup->start();
}

void InstallJob::proceed()
{
    if (isCancelled()) {
        ended(QString());
        return;
    }
    if (download == Download::NotStarted) {
        startDownload();
    }
    // Tested after startDownload, not as its alternative: a start that fails sets Done straight
    // away, and no reply will come to carry the job on.
    if (download == Download::Done) {
        unpack();
        return;
    }
    reportDownload(0, -1);
}

void InstallJob::cancel()
{
    // The flag is set before anything is stopped, because aborting the reply leads into
    // onReplyFinished, which asks isCancelled to decide how to go on.
    OperationJob::cancel();
    if (backup) {
        backup->cancel();
        return;
    }
    if (reply) {
        reply->abort();
        return;
    }
    // Between two steps, the step that comes back sees the flag.
    if (process) {
        process->cancel();
    }
}

// The whole download is not the end of the install: the archive is still to be unpacked.
void InstallJob::reportDownload(qint64 received, qint64 total)
{
    if (!hasTurn) {
        return;
    }
    // With 50 of 200 bytes received this is 50 * 90 / 200 = 22. An unknown total, reported as -1,
    // shows 0, and more bytes than announced stop at 90.
    const int current = total > 0 ? int(qBound<qint64>(0, received, total) * downloadShare / total) : 0;
    host->progress(current, 100, hostTr("Downloading %1").arg(title));
}

void InstallJob::writeChunk(QNetworkReply *reply)
{
    ReplyGuard *guard = ReplyGuard::of(reply);
    guard->readAvailable([this, guard](const QByteArray &piece) {
        if (writeWhole(piece)) {
            return true;
        }
        guard->abortWith(writeErrorReason());
        return false;
    });
}

void InstallJob::onReplyFinished(QNetworkReply *finished)
{
    if (finished->error() == QNetworkReply::NoError) {
        writeChunk(finished);
        downloadProblem = ReplyGuard::of(finished)->reason();
    } else {
        downloadProblem = replyFailureReason(finished);
    }
    archive->close();
    finished->close();
    finished->deleteLater();
    reply.clear();
    download = Download::Done;
    emit downloadEnded();
    if (isCancelled()) {
        ended(QString());
        return;
    }
    if (hasTurn) {
        unpack();
    }
}

// A write cut short by a full disk says nothing of why; the next one fails with the reason.
bool InstallJob::writeWhole(const QByteArray &piece)
{
    qint64 written = 0;
    while (written < piece.size()) {
        // If 600 of 1000 bytes are taken, the next round offers the other 400 from offset 600. A
        // count of 0 is treated as a failure as well, so the loop cannot spin without progress.
        const qint64 count = archive->write(piece.constData() + written, piece.size() - written);
        if (count <= 0) {
            return false;
        }
        written += count;
    }
    return true;
}

QString InstallJob::writeErrorReason() const
{
    const QString error = archive->errorString();
    const bool noRoom = archive->error() == QFileDevice::ResourceError || error == qt_error_string(ENOSPC)
        || error == qt_error_string(EDQUOT) || error == qt_error_string(EFBIG);
    if (noRoom) {
        return hostTr("there is not enough room on the disk to save it");
    }
    return hostTr("it could not be saved (%1)").arg(error);
}

bool InstallJob::moveAside()
{
    const QString moved = FolderAside::move(targetFolder(), movedTo);
    if (moved == movedTo) {
        return true;
    }
    // A backup folder on another file system than it looked, such as through a bind mount.
    if (!moved.isEmpty()) {
        host->commandFinished(hostTr("The folder %1 is at %2: a rename could not reach %3.")
                                  .arg(targetFolder(), moved, movedTo),
                              QString());
        return true;
    }
    ended(hostTr("the folder %1 could not be moved to %2").arg(targetFolder(), movedTo));
    return false;
}

void InstallJob::unpack()
{
    if (!downloadProblem.isEmpty()) {
        ended(downloadProblem);
        return;
    }
    host->progress(downloadShare, 100, hostTr("Unpacking %1").arg(title));
    const QString path = archive->fileName();
    const QString workPath = workFolder->path();
    runOnWorker(
        this,
        [path, workPath] {
            UnpackStart start;
            start.refusal = zipArchiveProblem(path);
            start.before = UnpackWatch::measure(workPath);
            start.packedBytes = quint64(QFileInfo(path).size());
            return start;
        },
        [this](const UnpackStart &start) {
            if (!start.refusal.isEmpty() || isCancelled()) {
                ended(start.refusal);
                return;
            }
            startExtract(start.before, start.packedBytes);
        });
}

// The archiver is killed as soon as the work folder goes beyond the limits.
void InstallJob::startExtract(const UnpackWatch::Measure &before, quint64 packedBytes)
{
    process = new CommandProcess(this);
    watch = new UnpackWatch(workFolder->path(), before, packedBytes, this);
    connect(process, &CommandProcess::finished, this, &InstallJob::extracted);
    connect(watch, &UnpackWatch::exceeded, this, [this] {
        if (process) {
            process->cancel();
        }
    });
    // A program that cannot start reports at once, so the watch must be running by then.
    watch->start();
    process->start(workFolder->path(), splitAtWhitespace(settings.zipExtractCommand), archiveName);
}

void InstallJob::extracted(const CommandResult &result)
{
    process->deleteLater();
    process = nullptr;
    host->commandFinished(result.output, result.errors);
    if (isCancelled()) {
        delete watch;
        watch = nullptr;
        ended(QString());
        return;
    }
    connect(watch, &UnpackWatch::finished, this, [this, result](const QString &reason) {
        watch->deleteLater();
        watch = nullptr;
        if (!reason.isEmpty()) {
            ended(reason);
            return;
        }
        planSwapFrom(result);
    });
    watch->finish();
}

void InstallJob::planSwapFrom(const CommandResult &result)
{
    if (isCancelled()) {
        ended(QString());
        return;
    }
    const QString archivePath = archive->fileName();
    const QString workPath = workFolder->path();
    const QString addonsPath = settings.addonFolderPath;
    const QString folderName = name;
    const QStringList bundledNames = bundled;
    const OperationHost::VersionReader reader = readVersion;
    const OperationHost::VersionTextReader readText = readVersionText;
    const QString brought = catalogueVersion;
    runOnWorker(
        this,
        [result, archivePath, workPath, addonsPath, folderName, bundledNames, reader, readText, brought] {
            QFile::remove(archivePath);
            SwapPlan plan = planSwap(result, workPath, addonsPath, folderName, bundledNames, reader);
            if (plan.problem.isEmpty()) {
                plan.record = recordAfter(plan, workPath, addonsPath, folderName, brought, readText);
            }
            return plan;
        },
        [this, workPath](const SwapPlan &plan) {
            if (!plan.problem.isEmpty()) {
                ended(plan.problem);
                return;
            }
            record = plan.record;
            if (offersLibraries && !update) {
                host->offerLibraries(title, joinedPath(workPath, name));
            }
            if (isCancelled()) {
                ended(QString());
                return;
            }
            swapIn(plan.replacements, plan.keptNotes);
        });
}

// All the folders are swapped in one step, so the addon never stands half updated. The record
// follows the swap at once, so that a cancel after it still leaves the record true.
void InstallJob::swapIn(const QVector<FolderReplacement> &replacements, const QStringList &keptNotes)
{
    InstalledVersions::Record placed = record;
    placed.backupFile = backupFile;
    placed.backupModified = backupModified;
    placed.backupVersion = backupVersion;
    runOnWorker(
        this,
        [replacements, addonsPath = settings.addonFolderPath, folderName = name, readText = readVersionText,
         placed] {
            if (!replaceFolders(replacements)) {
                return hostTr("I/O error");
            }
            // A hold stays: the player reinstalled by hand what they keep at its version.
            InstalledVersions(addonsPath, readText)
                .change(folderName, [&placed](InstalledVersions::Record &stored) {
                    const bool held = stored.held;
                    stored = placed;
                    stored.held = held;
                });
            return QString();
        },
        [this, keptNotes](const QString &problem) { swapped(problem, keptNotes); });
}

// The bundled folders left as they were are told in the terminal, beside the archiver's output.
void InstallJob::swapped(const QString &problem, const QStringList &keptNotes)
{
    // After a failed swap no folder was replaced, so notes about the kept ones would mislead.
    if (problem.isEmpty() && !keptNotes.isEmpty()) {
        host->commandFinished(keptNotes.join(QLatin1Char('\n')), QString());
    }
    ended(problem);
}

// The archive and everything unpacked from it go with the work folder, before the end is told.
void InstallJob::ended(const QString &problem)
{
    WorkFolder::removeOnWorker(this, std::move(workFolder), [this, problem] { report(problem); });
}

void InstallJob::report(const QString &problem)
{
    if (isCancelled()) {
        finishCancelled();
        return;
    }
    host->progress(100, 100, QString());
    if (!problem.isEmpty()) {
        failureText = problem;
        finish(errorTextFor(update, title, problem));
        return;
    }
    host->installed(targetFolder() + QDir::separator() + name + QStringLiteral(".txt"));
    if (offersLibraries && update) {
        host->offerLibraries(title, targetFolder());
    }
    finish();
}

QString InstallJob::targetFolder() const
{
    return joinedPath(settings.addonFolderPath, name);
}
