// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLineRun.h"

#include "app/AddonListCommand.h"
#include "app/CatalogueWait.h"
#include "app/CommandLine.h"
#include "app/CommandLineHost.h"
#include "app/InstallSelection.h"
#include "app/InstalledAddonList.h"
#include "app/InstanceGuard.h"
#include "app/RunFolders.h"
#include "model/AddonManifest.h"
#include "model/CatalogueService.h"
#include "model/LibraryOffer.h"
#include "model/LibraryResolver.h"
#include "model/StartupRecovery.h"
#include "model/UpdateLog.h"
#include "operations/AddonFolderNames.h"
#include "operations/AddonOperations.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"
#include "settings/AddonFolderCheck.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>

namespace {
// A window's failures stay this long before the game starts.
constexpr int failuresShownMs = 3000;

// The format is fixed, whatever the language of the program; an invalid date gives an empty text.
QString shownDate(const QDateTime &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
} // namespace

CommandLineRun::CommandLineRun(const CommandLineOptions &options, QObject *parent)
    : QObject(parent)
    , options(options)
{
}

// Defined here because the types of the log and the guard are complete here, as deleting them
// needs.
CommandLineRun::~CommandLineRun() = default;

// Sets the run going; after this it moves by signals until finish() sends finished(). The folders
// are chosen first, then a list or an export is done without the guard, while the other actions
// take the guard and work through the targets. A usage error or a bad list file can send
// finished() before this returns, so its receiver must be connected beforehand.
void CommandLineRun::start()
{
    if (options.action == CommandLineOptions::Action::UpdateAll) {
        // The log is opened before the folders are chosen, so a usage error lands in it too. When
        // it cannot be opened the pointer is null again, and the run goes on without a log.
        log = std::make_unique<UpdateLog>();
        if (!log->begin()) {
            log.reset();
        }
    }
    // One timer covers the whole run, with the choice of folders, the recovery and all targets in
    // it: 60 seconds become 60000 ms. A list has no such limit, since its catalogue wait is
    // bounded on its own.
    if (options.action != CommandLineOptions::Action::List) {
        auto *limit = new QTimer(this);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, this, &CommandLineRun::stopAtTimeLimit);
        limit->start(options.timeLimit * 1000);
    }
    const RunFolders folders = RunFolders::select(options);
    if (!folders.usageError.isEmpty()) {
        // No target has been put to use yet, and printLine() needs a host, so one is made for this
        // single line.
        host = new CommandLineHost(settings, this);
        printLine(folders.usageError);
        finish(WrongOptions);
        return;
    }
    // A selection without a usage error is taken to hold at least one folder, as the first is used
    // at once.
    targets = folders.targets;
    useTarget(0);
    if (options.action == CommandLineOptions::Action::List) {
        // On false checkFolder() has told the reason and dealt with the run itself, so there is
        // nothing left to do here.
        if (checkFolder()) {
            list();
        }
        return;
    }
    if ((options.action == CommandLineOptions::Action::Export
         || options.action == CommandLineOptions::Action::Import)
        && !readOrWriteList()) {
        return;
    }
    // Taken once, before the first folder is touched, and held over all targets until finish().
    guard = std::make_unique<InstanceGuard>();
    if (!guard->acquire()) {
        printLine(tr("Orvane is already running, in a window or in another command line run; nothing was "
                     "done."));
        finish(AlreadyRunning);
        return;
    }
    startTarget();
}

// Export ends here; an import goes on with the list read. False when the run has ended.
bool CommandLineRun::readOrWriteList()
{
    if (!checkFolder()) {
        return false;
    }
    const AddonListCommand::Printer print = [this](const QString &line) {
        printLine(line);
    };
    // Like --list it writes nothing in the game's folders, so it needs no guard.
    if (options.action == CommandLineOptions::Action::Export) {
        finish(AddonListCommand::exportList(options.file, settings.addonFolderPath, print) ? Succeeded
                                                                                           : Failed);
        return false;
    }
    importedList = AddonListCommand::readList(options.file, print);
    // readList() has printed the problem already, so the run ends here without a further line.
    if (!importedList.problem.isEmpty()) {
        finish(Failed);
        return false;
    }
    return true;
}

// Resets what belongs to one folder: settings, host, updates still open. A host keeps its settings
// and its problem flag for life, so a new folder needs a new one; the outcome of earlier folders
// is carried in failedTargets.
void CommandLineRun::useTarget(int index)
{
    targetIndex = index;
    settings = targets.at(index).settings;
    if (host) {
        // Deleted later and not at once, because this can run below a signal that the old host or
        // its jobs sent.
        host->deleteLater();
    }
    host = new CommandLineHost(settings, this);
    host->setView(view);
    targetStarted = false;
    pendingUpdates.clear();
    if (targets.size() > 1) {
        host->setLinePrefix(targets.at(index).label);
    }
}

// No addon is looked at and nothing is written until the folder is known to be the game's.
bool CommandLineRun::checkFolder()
{
    const QString folder = settings.addonFolderPath;
    // An unset folder ends the whole run, while a missing one below fails its target and lets the
    // next have its turn. In both cases the run has moved on when false comes back, so a caller
    // must return without further steps.
    if (!isAddonFolderSet(folder)) {
        printLine(tr("The game's AddOns folder has not been chosen yet: start Orvane without options and "
                     "choose it in the settings."));
        finish(Failed);
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        printLine(tr("The game's AddOns folder %1 does not exist: check the folder in Orvane's settings.")
                      .arg(folder));
        targetFailed();
        return false;
    }
    return true;
}

// The folders are worked on one after another, all under the one guard.
void CommandLineRun::startTarget()
{
    if (!checkFolder()) {
        return;
    }
    // As the window does at its start: no job may find an addon half swapped by a crash, and an
    // older or damaged record file is rewritten before any job writes its own. Both run on a
    // worker, Update All's scan after them, while this thread reads the catalogue and asks for it.
    const QString folder = settings.addonFolderPath;
    // The settings and the folder are copied into the lambda, so the worker does not read members
    // that this thread can change. The wait blocks the worker alone, and settle() starts once the
    // recovery is over.
    QFuture<void> prepared = QtConcurrent::run([settings = settings, folder] {
        recoverProgramFolders(settings).waitForFinished();
        InstalledVersions(folder, versionTextOf).settle();
    });
    if (options.action == CommandLineOptions::Action::UpdateAll) {
        // The scan needs no catalogue, so it runs ahead; updateAll() later joins the two and waits
        // for the scan if it is still busy.
        folderScan = QtConcurrent::run([prepared, folder]() mutable {
            prepared.waitForFinished();
            return InstalledAddonList::scan(folder);
        });
    }
    auto *recovery = new QFutureWatcher<void>(this);
    // Set before the future is watched: catalogueReady() and stop() both go by this flag to leave
    // the folder alone while the worker is on it.
    recovering = true;
    connect(recovery, &QFutureWatcherBase::finished, this, [this, recovery] {
        recovery->deleteLater();
        recovering = false;
        // A stop does not cut the recovery short. stop() only marks the run in that case, and it
        // is ended here, once the folder is whole.
        if (stopping) {
            finish(Failed);
            return;
        }
        startJobs();
    });
    recovery->setFuture(prepared);
    // The service is asked once for the run, during the first folder's recovery; later targets
    // find the catalogue there. A backup does without it.
    if (!catalogue && options.action != CommandLineOptions::Action::BackupAll) {
        requestCatalogue();
    }
}

void CommandLineRun::targetFailed()
{
    // The flag decides the exit status, while the count goes into the log's closing figures.
    failedTargets = true;
    ++failedCount;
    nextTarget();
}

void CommandLineRun::nextTarget()
{
    // One failed folder does not keep the others from their turn, but it makes the whole run end
    // as failed. After a stop no further folder is begun.
    if (stopping || targetIndex + 1 >= targets.size()) {
        finish(failedTargets ? Failed : Succeeded);
        return;
    }
    useTarget(targetIndex + 1);
    // If this folder is missing too, checkFolder() leads back here through targetFailed(), until a
    // folder is found or the targets run out.
    startTarget();
}

// A list changes nothing but the kept copy of the catalogue: it goes by that copy at once, and
// asks the service only when there is none, or when asked to.
void CommandLineRun::list()
{
    // The folders are read on a worker while this thread reads the kept catalogue.
    folderScan = QtConcurrent::run(&InstalledAddonList::scan, settings.addonFolderPath);
    catalogue = new CatalogueWait(options.catalogueWait, this);
    connect(catalogue, &CatalogueWait::ended, this, &CommandLineRun::listWith);
    catalogue->start(options.refresh);
}

void CommandLineRun::listWith()
{
    // Three outcomes: without a copy the list fails, since updates cannot be told; with a copy and
    // a problem it is made from the copy, with a note; without a problem it is simply made.
    if (!catalogue->isLoaded()) {
        printLine(catalogue->problem() + QLatin1Char(' ')
                  + tr("No catalogue is known yet, so it cannot be told which addons have updates."));
        finish(Failed);
        return;
    }
    if (!catalogue->problem().isEmpty()) {
        printOffline();
    }
    // result() waits for the worker if the catalogue was there before the folders were read.
    const InstalledAddonList installed(folderScan.result(), catalogue->service()->catalogue());
    // The list alone goes to standard output, while notes go to standard error, so a script can
    // read the output as it is.
    writeAndFlush(stdout, options.json ? installed.json() : installed.tabSeparated());
    finish(Succeeded);
}

void CommandLineRun::printOffline()
{
    printLine(
        catalogue->problem() + QLatin1Char(' ')
        + tr("Offline: the catalogue from %1 is used.").arg(shownDate(catalogue->service()->downloadedAt())));
}

const QVector<CatalogueEntry> &CommandLineRun::entriesInUse() const
{
    return catalogue->service()->catalogue().entries();
}

void CommandLineRun::startJobs()
{
    // The jobs are bound to one host, so each target gets its own AddonOperations, and the
    // connections below are made afresh with it.
    if (operations) {
        operations->deleteLater();
    }
    operations = new AddonOperations(host, this);
    connect(operations->queue(), &OperationQueue::idle, this, &CommandLineRun::workEnded);
    connect(host, &CommandLineHost::librariesWanted, this, &CommandLineRun::offerLibraries);
    connect(operations, &AddonOperations::libraryEnded, this, &CommandLineRun::libraryEnded);
    if (options.action == CommandLineOptions::Action::BackupAll) {
        // A backup needs only the addons' references, so the list is built with an empty
        // catalogue.
        operations->backupAll(InstalledAddonList(settings.addonFolderPath, {}).refs());
        endIfNothingQueued();
        return;
    }
    // A later target finds the catalogue taken and uses it straight away. If the answer came
    // during the recovery it is taken now; if it is still on its way, catalogueReady() goes on
    // from there.
    if (catalogueTaken) {
        useCatalogue();
    } else if (catalogueAnswered) {
        takeCatalogue();
    }
}

// The copy kept on disk, checked with the service as the window checks it, for a bounded time.
void CommandLineRun::requestCatalogue()
{
    catalogue = new CatalogueWait(options.catalogueWait, this);
    const QString message = hostTr("Downloading %1").arg(hostTr("the addon catalogue"));
    connect(catalogue, &CatalogueWait::downloadProgress, this,
            [this, message](qint64 received, qint64 total) {
                // A total of 0 or less means that the size is not known, and would spoil the
                // division. 3 of 12 million bytes give 25 of 100.
                if (total > 0) {
                    host->progress(static_cast<int>(received * 100 / total), 100, message);
                }
            });
    connect(catalogue, &CatalogueWait::ended, this, &CommandLineRun::catalogueReady);
    // True asks the service even when a copy is kept, unlike a plain list.
    catalogue->start(true);
}

// Nothing is done with the answer, nor does the run end, while the folder is being put right.
void CommandLineRun::catalogueReady()
{
    // The answer is remembered, so startJobs() can pick it up after the recovery. A run that was
    // stopped during the wait has ended already and must not start jobs.
    catalogueAnswered = true;
    if (!recovering && !ended) {
        takeCatalogue();
    }
}

void CommandLineRun::takeCatalogue()
{
    catalogueTaken = true;
    // The empty message wipes the download's progress line before anything else is printed.
    host->progress(100, 100, QString());
    if (!catalogue->problem().isEmpty()) {
        // This ends the run and not just the target, since the other folders would need the same
        // catalogue.
        if (!catalogue->isLoaded()) {
            printLine(catalogue->problem() + QLatin1Char(' ')
                      + tr("Nothing was done, since no copy of the catalogue is at hand."));
            addFailure(catalogue->problem());
            ++failedCount;
            finish(Failed);
            return;
        }
        printOffline();
    }
    useCatalogue();
}

void CommandLineRun::useCatalogue()
{
    if (options.action == CommandLineOptions::Action::UpdateAll) {
        updateAll(catalogue->service()->catalogue());
    } else {
        install(entriesInUse());
    }
}

void CommandLineRun::updateAll(const IndexedCatalogue &entries)
{
    // The updates are gathered before the first is queued, so that pendingUpdates holds the full
    // set if a stop comes.
    QVector<AddonRef> updates;
    const InstalledAddonList installed(folderScan.result(), entries);
    for (const InstalledAddonList::Addon &addon : installed.addons()) {
        if (addon.hasUpdate()) {
            updates.append(addon.ref);
        } else if (addon.isHeldBack()) {
            // The log says why an addon with an update stayed as it was.
            const QString title = addon.ref.title.isEmpty() ? addon.folder : addon.ref.title;
            printLine(tr("Skipped %1: %2.").arg(title, tr("held at version %1").arg(addon.ref.version)));
        }
    }
    // From here on the folder counts as begun: logSkipped() then names its open updates one by one
    // and not the folder as a whole.
    targetStarted = true;
    pendingUpdates = updates;
    if (updates.isEmpty()) {
        printLine(hostTr("Updated %n of %1 addons.", 0).arg(0));
        nextTarget();
        return;
    }
    // Each update and library has its line as it ends; the summary only counts.
    host->setFailuresPrinted(true);
    connect(operations, &AddonOperations::updateEnded, this, &CommandLineRun::updateEnded);
    operations->updateAll(updates);
    endIfNothingQueued();
}

void CommandLineRun::updateEnded(const AddonRef &addon, const QString &problem)
{
    const QString title = addon.title.isEmpty() ? addon.folderName() : addon.title;
    // An ended update leaves the open ones whether it worked or not, so what remains is what a
    // stop kept from being reached. The manifest's path tells the addons apart.
    pendingUpdates.erase(std::remove_if(pendingUpdates.begin(), pendingUpdates.end(),
                                        [&addon](const AddonRef &pending) {
                                            return pending.manifestPath == addon.manifestPath;
                                        }),
                         pendingUpdates.end());
    // The choice picks the counter itself: an empty problem raises updatedCount, another one
    // failedCount.
    ++(problem.isEmpty() ? updatedCount : failedCount);
    if (problem.isEmpty()) {
        printLine(tr("Updated %1 %2 \u2192 %3").arg(title, addon.version, addon.catalogueVersion));
        return;
    }
    const QString line = tr("Not updated %1: %2").arg(title, problem);
    printLine(line);
    // The same line is kept for the window, which shows the failures at the end of the run.
    addFailure(line);
}

void CommandLineRun::install(const QVector<CatalogueEntry> &entries)
{
    QStringList unknown;
    // An import picks from the list read in start(), an install from the names typed. Both give
    // the entries to fetch and put the rest into unknown.
    const QVector<CatalogueEntry> selected = options.action == CommandLineOptions::Action::Import
        ? AddonListCommand::entriesToInstall(importedList, entries, settings.addonFolderPath, &unknown,
                                             [this](const QString &line) { printLine(line); })
        : selectInstallEntries(options.names, entries, &unknown);
    for (const QString &name : qAsConst(unknown)) {
        printLine(tr("%1 is not in the catalogue.").arg(name));
    }
    // Unknown names count as asked for, so they make the run fail: two entries found and one
    // unknown give 3, and two installs do not reach that. What an import found already present is
    // not counted.
    installRequested = selected.size() + unknown.size();
    // Each library has its line as it ends; its batch's summary only counts.
    host->setFailuresPrinted(true);
    connect(operations, &AddonOperations::installEnded, this, &CommandLineRun::installEnded);
    for (const CatalogueEntry &entry : selected) {
        const QString folder = settings.addonFolderPath;
        operations->installUnattended(
            entry.addonIn(folder, findManifest(joinedPath(folder, entry.addonDir()))));
    }
    endIfNothingQueued();
}

void CommandLineRun::installEnded(const AddonRef &addon, const QString &problem)
{
    // A failure raises no counter here; workEnded() sees it because installedCount stays below
    // installRequested.
    if (!problem.isEmpty()) {
        printLine(tr("Not installed %1: %2").arg(addon.title, problem));
        return;
    }
    ++installedCount;
    printLine(tr("Installed %1 %2").arg(addon.title, addon.catalogueVersion));
}

LibraryOffer CommandLineRun::libraryOffer() const
{
    // Built anew for each question, with the folder of the current target and the queue of its
    // jobs.
    return LibraryOffer(entriesInUse(), settings.addonFolderPath, operations->queue());
}

void CommandLineRun::offerLibraries(const QString &addonFolder)
{
    queueLibraries(libraryOffer().forUnpacked(addonFolder));
}

// As the window does after its Yes: the batch follows the libraries' own requirements.
void CommandLineRun::queueLibraries(const LibraryBatch::Found &found)
{
    // Comes before the test for an empty batch, so names that cannot be found are told even when
    // there is nothing to install.
    reportMissing(found.notFound);
    if (found.libraries.isEmpty()) {
        return;
    }
    operations->installLibraries(found, [this](const QString &folderName, const QStringList &tried) {
        const LibraryBatch::Found more = libraryOffer().stillMissing(folderName, tried);
        reportMissing(more.notFound);
        return more;
    });
}

void CommandLineRun::reportMissing(const QStringList &names)
{
    for (const QString &name : names) {
        const QString key = LibraryResolver::nameKey(name);
        // Several addons may need the same library. Names with the same key are printed once and
        // counted once in workEnded().
        if (!missingLibraries.contains(key)) {
            missingLibraries.insert(key);
            printLine(tr("%1 is not in the catalogue.").arg(name));
        }
    }
}

void CommandLineRun::libraryEnded(const AddonRef &library, const QString &problem)
{
    // Counts failures too: one that fails raises this and not librariesInstalled, and workEnded()
    // compares the two.
    ++librariesEnded;
    if (problem.isEmpty()) {
        ++librariesInstalled;
        printLine(tr("Installed %1 %2").arg(library.title, library.catalogueVersion));
        return;
    }
    printLine(tr("Not installed %1: %2").arg(library.title, problem));
}

void CommandLineRun::endIfNothingQueued()
{
    // With nothing queued there is no job whose end could carry the run on. The zero timer calls
    // workEnded() from the event loop, after the caller has returned, since it may replace the
    // host and the jobs.
    if (operations->queue()->count() == 0) {
        QTimer::singleShot(0, this, &CommandLineRun::workEnded);
    }
}

void CommandLineRun::workEnded()
{
    const bool installing = options.action == CommandLineOptions::Action::Install
        || options.action == CommandLineOptions::Action::Import;
    // Libraries that ended and libraries not found are both wanted: three ended and one missing
    // make 4. With two addons asked for and installed, and two of the libraries installed, the
    // line below says 4 of 6.
    const int librariesWanted = librariesEnded + missingLibraries.size();
    if (installing) {
        printLine(tr("Installed %n of %1 addons.", nullptr, installedCount + librariesInstalled)
                      .arg(installRequested + librariesWanted));
    }
    // Libraries are judged for the other actions as well, since an update can bring them. The
    // addon counts matter for an install or import alone.
    const bool allInstalled
        = (!installing || installedCount == installRequested) && librariesInstalled == librariesWanted;
    failedTargets = failedTargets || host->hadProblems() || !allInstalled;
    nextTarget();
}

void CommandLineRun::stopAtTimeLimit()
{
    stop(tr("Stopped at the time limit of %n second(s); what was not done yet is left as it was.", nullptr,
            options.timeLimit),
         tr("the time limit was reached"));
}

void CommandLineRun::setView(RunView *shownIn)
{
    // Must come before start(): useTarget() hands the view to the hosts it makes, and one made
    // earlier would not learn of it. The pointer is used at once, so it must not be null.
    view = shownIn;
    view->startNow = [this] {
        // Set before stop(), which may call finish() directly; finish() reads it to leave out the
        // pause for the failures.
        startedNow = true;
        stop(tr("Stopped, since the game was to start now; what was not done yet is left as it was."),
             tr("the game was started first"));
    };
}

void CommandLineRun::stopOnRequest()
{
    stop(tr("Stopped on request; what was not done yet is left as it was."), tr("the run was stopped"));
}

void CommandLineRun::stop(const QString &reason, const QString &skipReason)
{
    // The first stop wins: a time limit that runs out after a request changes neither the reason
    // nor the log.
    if (ended || stopping) {
        return;
    }
    // Set before the queue is cancelled, because the queue's end leads to nextTarget(), which
    // would otherwise begin the next folder.
    stopping = true;
    skippedBecause = skipReason;
    printLine(reason);
    // The job that runs cancels as the window's Cancel does: a swap under way ends first, and the
    // queue's end then ends the run.
    if (operations && operations->queue()->count() > 0) {
        operations->queue()->cancelAll();
        return;
    }
    // Neither a job nor the recovery is under way, as while the service is being waited for, so no
    // later signal would end the run.
    if (!recovering) {
        finish(Failed);
    }
}

void CommandLineRun::finish(int status)
{
    // Several paths can lead here, such as a stop and the end of the queue; the first one sets the
    // status, and finished() is sent once.
    if (ended) {
        return;
    }
    ended = true;
    if (log) {
        // Has to precede end(), since it adds the skipped updates and folders to failedCount.
        logSkipped();
        log->end(updatedCount, failedCount);
    }
    // Given up before the pause and before finished(), so that neither the failures on show nor
    // what follows the run keeps another one out.
    guard.reset();
    // The pause is for someone at a window with failures to read; whoever chose to start the game
    // now does not wait.
    if (view && !failures.isEmpty() && !startedNow) {
        view->showFailures(failures);
        QTimer::singleShot(failuresShownMs, this, [this, status] { emit finished(status); });
        return;
    }
    emit finished(status);
}

void CommandLineRun::addFailure(const QString &text)
{
    // With several folders the label tells which one the failure belongs to.
    failures.append(targets.size() > 1 ? targets.at(targetIndex).label + QStringLiteral(": ") + text : text);
}

void CommandLineRun::printLine(const QString &text)
{
    host->printLine(text);
    if (log) {
        // The log gets the label as a value of its own, while the host puts it before the text. It
        // is empty for a usage error, when no target is known.
        log->line(targets.isEmpty() ? QString() : targets.at(targetIndex).label, text);
    }
}

// What a stop left undone has a line each in the log: the updates not reached, the folders not
// begun.
void CommandLineRun::logSkipped()
{
    // Without a stop nothing was skipped: what failed has its line already.
    if (!stopping) {
        return;
    }
    const QString label = targets.isEmpty() ? QString() : targets.at(targetIndex).label;
    for (const AddonRef &addon : qAsConst(pendingUpdates)) {
        const QString title = addon.title.isEmpty() ? addon.folderName() : addon.title;
        log->line(label, tr("Skipped %1: %2.").arg(title, skippedBecause));
        ++failedCount;
    }
    // A stop among the updates of the first of three folders gives lines for folders 2 and 3.
    // During its recovery targetStarted is still false, so the first folder is named too, which
    // makes three.
    for (int i = targetStarted ? targetIndex + 1 : targetIndex; i < targets.size(); ++i) {
        log->line(
            targets.at(i).label,
            tr("Skipped the folder %1: %2.").arg(targets.at(i).settings.addonFolderPath, skippedBecause));
        ++failedCount;
    }
}
