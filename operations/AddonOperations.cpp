// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/AddonOperations.h"

#include "operations/AddonFolderNames.h"
#include "operations/BackupJob.h"
#include "operations/ImportBatch.h"
#include "operations/InstallBatch.h"
#include "operations/InstallJob.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationHost.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"
#include "operations/UninstallJob.h"
#include "operations/UpdateBatch.h"
#include "operations/WorkerTask.h"
#include "operations/WorkingCopy.h"
#include "settings/AddonFolderCheck.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

// Turns what the player asks for into jobs on one shared queue. A request is first checked for a
// set AddOns folder and, where it concerns given addons, against the folders already queued; many
// then ask for confirmation. Single jobs are built here or by restores and installs, while work on
// several addons or with libraries goes to a batch that is given the same queue. Ends come back
// through signals, from which failures reach the host or the listeners. Holding an addon is the
// exception: it changes a record on a worker and skips the queue.
AddonOperations::AddonOperations(OperationHost *host, QObject *parent)
    : QObject(parent)
    , host(host)
    , jobs(new OperationQueue(this))
    , restores(host)
    , installs(host)
{
}

// Until the player has chosen the game's folder, the setting names the home folder, whose own
// folders must never be replaced or removed.
bool AddonOperations::refuseWithoutAddonFolder() const
{
    if (isAddonFolderSet(host->settings().addonFolderPath)) {
        return false;
    }
    host->inform(hostTr("Set the game's AddOns folder first."));
    // The answer stays true even if the player picks a folder right away, so the refused action
    // has to be started again.
    host->requestAddonFolder();
    return true;
}

// Two jobs on one addon would each find the folder the other is about to replace.
bool AddonOperations::refuseQueued(const QStringList &folders, const QVector<AddonRef> &addons) const
{
    const QString queued = jobs->queuedFolder(folders);
    if (queued.isEmpty()) {
        return false;
    }
    // The queue answers with a folder, which may be a bundled or folded one. It is traced back to
    // the addon it belongs to, so that the message shows a title; the bare folder name serves when
    // no addon lists it or the title is empty.
    const auto named = std::find_if(addons.cbegin(), addons.cend(), [&queued](const AddonRef &addon) {
        return foldersOf(addon).contains(queued);
    });
    const QString title = named == addons.cend() || named->title.isEmpty() ? queued : named->title;
    host->inform(hostTr("%1 is already waiting in the queue.").arg(title));
    return true;
}

// The addon's own folder, then the further ones the program may touch for it.
QStringList AddonOperations::foldersOf(const AddonRef &addon)
{
    // The two lists are filtered separately, so a folder that is both bundled and folded appears
    // twice. That is enough for the look-ups this list is used for.
    return QStringList{addon.folderName()} + safeFurtherFolders(addon.folderName(), addon.bundledFolders)
        + safeFurtherFolders(addon.folderName(), addon.foldedFolders);
}

// Each addon, then each folder in place that its row stands for, as an addon of its own; owners
// tells for each which of the addons it belongs to.
QVector<AddonRef> AddonOperations::withFoldedFolders(const QVector<AddonRef> &addons,
                                                     QVector<int> *owners) const
{
    // With addon A, which has the folded folders X and Y in place, followed by B, the result is A,
    // X, Y, B and owners becomes 0, 0, 0, 1. Both lists must stay in step, as reasonsPerAddon
    // matches them by index; owners is only appended to, so it has to come in empty.
    QVector<AddonRef> all;
    for (int i = 0; i < addons.size(); ++i) {
        const AddonRef &addon = addons.at(i);
        all.append(addon);
        owners->append(i);
        for (const QString &folder : safeFurtherFolders(addon.folderName(), addon.foldedFolders)) {
            const QFileInfo info(joinedPath(host->settings().addonFolderPath, folder));
            // isDir() follows links, so a link to a folder needs the second test to be left out.
            if (info.isDir() && !info.isSymLink()) {
                AddonRef folded;
                folded.title = folder;
                // The path is composed, not looked up, so the file on the disk may be spelled in
                // another case.
                folded.manifestPath = joinedPath(info.filePath(), folder + QStringLiteral(".txt"));
                all.append(folded);
                owners->append(i);
            }
        }
    }
    return all;
}

bool AddonOperations::mayStart(const AddonRef &addon) const
{
    // The order matters: the first and last test tell the player why they refuse, and the chain
    // stops at the first refusal, so at most one message appears. An invalid addon is refused
    // without a word.
    return !refuseWithoutAddonFolder() && addon.isValid() && !refuseQueued(foldersOf(addon), {addon});
}

// A job on its own: its failure gets a box of its own and stays counted in the status bar.
// Connected before the queue's own end, so that the end is shown before the next job starts or
// the queue falls idle.
void AddonOperations::enqueue(OperationJob *job)
{
    if (!job) {
        // Null means there is nothing to run, so a caller may pass on the result of a prepare call
        // untested.
        return;
    }
    connect(job, &OperationJob::finished, this, [this, job] {
        if (job->result() == OperationJob::Result::Failed) {
            host->fail(job->errorText());
            host->finishWithProblems(1);
        }
    });
    jobs->enqueue(job);
}

void AddonOperations::backup(const AddonRef &addon)
{
    // The question comes after the checks, so nobody confirms a backup that is then refused.
    if (!mayStart(addon)
        || !host->confirm(hostTr("Do you want to backup this addon: %1?").arg(addon.title))) {
        return;
    }
    QVector<int> owners;
    // owners is filled but not read here, since every folder belongs to the one addon. The folded
    // folders are saved by the same job as the addon itself.
    auto *const job = new BackupJob(host, withFoldedFolders({addon}, &owners), BackupJob::Progress::Single);
    connect(job, &OperationJob::finished, this, [this, job] { showBackupEnd(*job); });
    // This goes to the queue directly: enqueue() would add a second report of the same failure.
    jobs->enqueue(job);
}

// A failed backup stays counted in the status bar, so that a later job does not cover it.
void AddonOperations::showBackupEnd(const OperationJob &job) const
{
    if (job.result() == OperationJob::Result::Failed) {
        host->fail(job.errorText());
        host->finishWithProblems(1);
    } else if (job.result() == OperationJob::Result::Done) {
        // A full bar marks success. A cancelled backup matches neither branch and leaves the
        // display as it is.
        host->progress(100, 100, hostTr("Backing up single addon"));
    }
}

void AddonOperations::backupAll(const QVector<AddonRef> &addons)
{
    if (refuseWithoutAddonFolder()) {
        return;
    }
    QVector<int> owners;
    const QVector<AddonRef> all = withFoldedFolders(addons, &owners);
    QStringList folders;
    for (const AddonRef &addon : all) {
        folders.append(addon.folderName());
    }
    // One queued folder refuses the whole backup. The original addons are passed rather than the
    // widened list, so that a folded folder is reported under the title of its row.
    if (refuseQueued(folders, addons)) {
        return;
    }
    if (!host->confirm(hostTr("Do you want to make a backup of all installed addons?"))) {
        return;
    }
    auto *const job = new BackupJob(host, all, BackupJob::Progress::Numbered);
    // The lists are captured by value because the job ends long after this method has returned. A
    // cancelled backup gets no summary.
    connect(job, &OperationJob::finished, this, [this, job, addons, all, owners] {
        if (job->result() != OperationJob::Result::Cancelled) {
            summarizeBackups(addons, reasonsPerAddon(all, owners, job->failureReasons()));
        }
    });
    jobs->enqueue(job);
}

// An addon failed when its own folder or a folder its row stands for did, with the first reason.
QStringList AddonOperations::reasonsPerAddon(const QVector<AddonRef> &all, const QVector<int> &owners,
                                             const QStringList &reasons)
{
    QStringList perAddon;
    // With owners 0, 0, 1 and the reasons empty, "disk full", empty, the second entry belongs to a
    // folded folder X, so the result is "X: disk full" for addon 0 and an empty text for addon 1.
    // reasons may be shorter than owners but not longer.
    for (int i = 0; i < reasons.size(); ++i) {
        const int owner = owners.at(i);
        while (perAddon.size() <= owner) {
            perAddon.append(QString());
        }
        if (perAddon.at(owner).isEmpty() && !reasons.at(i).isEmpty()) {
            // withFoldedFolders puts an addon before its folded folders, so an entry whose
            // predecessor has the same owner is a folded one. Its reason gets the folder's name,
            // as the summary shows only the addon's title.
            const bool folded = i > 0 && owners.at(i - 1) == owner;
            perAddon[owner]
                = folded ? QStringLiteral("%1: %2").arg(all.at(i).title, reasons.at(i)) : reasons.at(i);
        }
    }
    return perAddon;
}

void AddonOperations::summarizeBackups(const QVector<AddonRef> &addons, const QStringList &reasons) const
{
    QStringList failures;
    for (int i = 0; i < reasons.size(); ++i) {
        if (!reasons.at(i).isEmpty()) {
            failures.append(hostTr("Not backed up: %1 (%2)").arg(addons.at(i).title, reasons.at(i)));
        }
    }
    const int count = addons.size();
    // Failures are counted by addon, not by folder: of 10 addons, one with two failed folders and
    // one with a single failed folder leave 8 of 10 backed up.
    host->summarize(hostTr("Backed up %n of %1 addons.", count - failures.size()).arg(count), failures);
    if (failures.isEmpty()) {
        host->progress(count, count, QString());
    } else {
        host->finishWithProblems(failures.size());
    }
}

void AddonOperations::restore(const AddonRef &addon)
{
    if (!mayStart(addon)) {
        return;
    }
    // Without a job for the addon itself, its folded folders are not restored either. Otherwise
    // the addon goes first and each folded folder follows as a job of its own, so each failure is
    // reported separately.
    RestoreJob *const job = restores.prepare(addon);
    if (!job) {
        return;
    }
    enqueue(job);
    for (RestoreJob *const folded : restores.prepareFolded(addon)) {
        enqueue(folded);
    }
}

void AddonOperations::rollBack(const AddonRef &addon, qint64 backupModified, const QString &version)
{
    if (!mayStart(addon)) {
        return;
    }
    enqueue(restores.prepareRollBack(addon, backupModified, version));
}

bool AddonOperations::hasRollBack(const AddonRef &addon, qint64 backupModified)
{
    // With backups before updates switched off the answer is no, whatever copies exist, and
    // restores is not asked.
    return addon.isValid() && host->settings().backupBeforeUpdate
        && restores.hasRollBack(addon.folderName(), backupModified);
}

void AddonOperations::setHeld(const AddonRef &addon, bool held)
{
    // mayStart() is not used because no addon folder is touched here: an addon that waits in the
    // queue may still be held or released.
    if (!addon.isValid() || refuseWithoutAddonFolder()) {
        return;
    }
    const QString addonsPath = host->settings().addonFolderPath;
    const QString folder = addon.folderName();
    const QString title = addon.title;
    // The first function works on copies and does not capture this, since it runs away from this
    // object's thread; the reader too is fetched beforehand, while the capture is built. Its
    // result, empty on success, is handed to the second function.
    runOnWorker(
        this,
        [addonsPath, folder, held, title, readText = host->versionTextReader()] {
            const bool written
                = InstalledVersions(addonsPath, readText)
                      .change(folder, [held](InstalledVersions::Record &record) { record.held = held; });
            if (written) {
                return QString();
            }
            return (held ? hostTr("Could not hold %1: the file %2 could not be written.")
                         : hostTr("Could not allow updates for %1: the file %2 could not be written."))
                .arg(title, InstalledVersions::defaultPath());
        },
        [this](const QString &problem) {
            if (!problem.isEmpty()) {
                host->fail(problem);
            }
            // Sent after success as well, with an empty text, so a listener learns of either
            // outcome.
            emit holdsChanged(problem);
        });
}

void AddonOperations::install(const AddonRef &addon)
{
    if (!mayStart(addon)) {
        return;
    }
    // Without lacking there is nothing to give followLibraries, so the job runs alone and
    // enqueue() reports its failure.
    if (!lacking) {
        enqueue(installs.prepare(addon));
        return;
    }
    // prepare gets the address and may change the choice, so the value is read only after that
    // call.
    bool withLibraries = true;
    InstallJob *const job = installs.prepare(addon, &withLibraries);
    if (!job) {
        return;
    }
    auto *const batch = new InstallBatch(host, jobs, this);
    // Libraries are set up before start(), so that the choice is in place before the first job can
    // end.
    batch->followLibraries(&installs, lacking, withLibraries);
    batch->start(job, addon);
}

void AddonOperations::installUnattended(const AddonRef &addon)
{
    if (!mayStart(addon)) {
        return;
    }
    QString problem;
    InstallJob *const job = installs.prepareUnattended(addon, &problem);
    // No job was made, so no finished signal will come: the end is announced here with the reason.
    // A refusal by mayStart() above emits nothing.
    if (!job) {
        emit installEnded(addon, problem);
        return;
    }
    // One signal serves success and failure, with the job's failure text as its second argument; a
    // cancelled job emits none. enqueue() is avoided because it would show a failure box for an
    // install nobody is watching.
    connect(job, &OperationJob::finished, this, [this, job, addon] {
        if (job->result() != OperationJob::Result::Cancelled) {
            emit installEnded(addon, job->failure());
        }
    });
    jobs->enqueue(job);
}

void AddonOperations::installList(const QVector<AddonRef> &addons)
{
    if (addons.isEmpty() || refuseWithoutAddonFolder()) {
        return;
    }
    // An addon already queued keeps its own job.
    QVector<AddonRef> fresh;
    // One shared folder, even a bundled or folded one, is enough to leave an addon out. Unlike
    // refuseQueued(), this drops it silently and lets the others go on.
    std::copy_if(addons.cbegin(), addons.cend(), std::back_inserter(fresh),
                 [this](const AddonRef &addon) { return jobs->queuedFolder(foldersOf(addon)).isEmpty(); });
    if (fresh.isEmpty()) {
        return;
    }
    auto *const batch = new ImportBatch(host, jobs, &installs, this);
    if (lacking) {
        // The player is not asked here, so libraries are followed whenever lacking is set.
        batch->followLibraries(&installs, lacking, true);
    }
    batch->start(fresh);
}

void AddonOperations::updateAll(const QVector<AddonRef> &addons)
{
    if (addons.isEmpty() || refuseWithoutAddonFolder()) {
        return;
    }
    // The addons already queued keep their own job.
    QVector<AddonRef> fresh;
    QStringList lines;
    for (const AddonRef &addon : addons) {
        // Both lists grow together, so the question names exactly the addons that will be started,
        // each on a line such as "Title 1.0 → 1.2".
        if (jobs->queuedFolder(foldersOf(addon)).isEmpty()) {
            fresh.append(addon);
            lines.append(addon.title + QLatin1Char(' ') + addon.version + QStringLiteral(" \u2192 ")
                         + addon.catalogueVersion);
        }
    }
    if (fresh.isEmpty()) {
        return;
    }
    const QString question = hostTr("Do you want to update %n addon(s)?", fresh.size()) + QLatin1Char('\n')
        + lines.join(QLatin1Char('\n'));
    bool withLibraries = true;
    if (!host->confirmWithOption(question, hostTr("Also install the libraries that the updates need"), true,
                                 &withLibraries)) {
        return;
    }
    auto *const batch = new UpdateBatch(host, jobs, &installs, this);
    // Connected before start(), so that no end of a job can be missed.
    connect(batch, &JobBatch::jobEnded, this, &AddonOperations::updateEnded);
    if (lacking) {
        batch->followLibraries(&installs, lacking, withLibraries);
    }
    batch->start(fresh);
}

void AddonOperations::installLibraries(const LibraryBatch::Found &found,
                                       const LibraryBatch::FollowUp &followUp)
{
    if (refuseWithoutAddonFolder()) {
        return;
    }
    // The follow-up is handed over at construction and the signal connected before start(), so
    // both are in place when the first job runs.
    auto *const batch = new LibraryBatch(host, jobs, &installs, followUp, this);
    connect(batch, &JobBatch::jobEnded, this, &AddonOperations::libraryEnded);
    batch->start(found);
}

void AddonOperations::uninstall(const AddonRef &addon)
{
    if (!mayStart(addon)) {
        return;
    }
    const QString addonsPath = host->settings().addonFolderPath;
    const InstalledVersions::VersionTextReader readText = host->versionTextReader();
    // This is what the records say was placed, while bundledFolders below is what the addon names.
    // A further folder has to be in both to be deleted.
    const QStringList placed = InstalledVersions(addonsPath, readText)
                                   .recordOf(addon.folderName(), readText(addon.manifestPath))
                                   .furtherFolders;
    QStringList paths{QFileInfo(addon.manifestPath).absolutePath()};
    FurtherFolders further;
    // Say the addon bundles LibA, LibB and LibC, all real addon folders, with LibA and LibB placed
    // by an install and LibB in keptFolders. Then LibA is removed, LibB is needed and LibC is
    // unknown, and paths holds the addon's own folder and LibA.
    for (const QString &folder : safeFurtherFolders(addon.folderName(), addon.bundledFolders)) {
        const QFileInfo info(joinedPath(addonsPath, folder));
        // exists() follows links, so a dangling link would count as absent. The second test keeps
        // it in, and it is then listed among the folders that stay.
        if (!info.exists() && !info.isSymLink()) {
            continue;
        }
        // Tested before the origin of the folder, so one that another addon needs stays even if an
        // install placed it.
        if (addon.keptFolders.contains(folder)) {
            further.needed.append(folder);
            continue;
        }
        // Only what an install of this program put there goes, and only while it is still an addon.
        const bool ours = placed.contains(folder) && !info.isSymLink() && info.isDir()
            && !findManifest(info.filePath()).isEmpty();
        (ours ? further.removed : further.unknown).append(folder);
        // The same condition fills further.removed and paths, which keeps the question true to
        // what the job deletes.
        if (ours) {
            paths.append(info.filePath());
        }
    }
    // Only a clear Yes deletes: Escape closes the box without an answer.
    if (!host->confirmStrictly(uninstallQuestion(addon, further))) {
        return;
    }
    enqueue(new UninstallJob(host, paths, addon.title));
}

QString AddonOperations::uninstallQuestion(const AddonRef &addon, const FurtherFolders &further)
{
    const QString separator = QStringLiteral(", ");
    QStringList lines{hostTr("Do you really want to delete this addon: %1?").arg(addon.title)};
    // Only the addon's own folder is searched for a repository, not the further folders that go
    // with it.
    const QString repository = WorkingCopy::repositoryIn(QFileInfo(addon.manifestPath).absolutePath());
    if (!repository.isEmpty()) {
        lines.append(hostTr("Its folder is a working copy: the repository inside it (%1) is deleted too.")
                         .arg(repository));
    }
    if (!further.removed.isEmpty()) {
        lines.append(hostTr("The folders that came with it are deleted too: %1.")
                         .arg(further.removed.join(separator)));
    }
    if (!further.needed.isEmpty()) {
        lines.append(
            hostTr("These folders stay, as other addons need them: %1.").arg(further.needed.join(separator)));
    }
    if (!further.unknown.isEmpty()) {
        lines.append(hostTr("These folders stay (kept: not known to have come with it): %1.")
                         .arg(further.unknown.join(separator)));
    }
    // Being needed by other addons only adds a warning; the player may still go ahead.
    if (!addon.neededBy.isEmpty()) {
        lines.append(hostTr("It is needed by: %1.").arg(addon.neededBy.join(separator)));
    }
    return lines.join(QLatin1Char('\n'));
}
