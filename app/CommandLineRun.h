// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDLINERUN_H
#define ORVANE_COMMANDLINERUN_H

#include "app/CommandLineOptions.h"
#include "app/RunFolders.h"
#include "app/RunView.h"
#include "model/AddonListFile.h"
#include "model/InstalledScan.h"
#include "operations/AddonRef.h"
#include "operations/LibraryBatch.h"
#include "settings/AppSettings.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

class AddonOperations;
class CatalogueWait;
class CommandLineHost;
class IndexedCatalogue;
class InstanceGuard;
class LibraryOffer;
class UpdateLog;
struct AddonRef;
struct CatalogueEntry;

// One action of the command line, carried out by the window's own jobs without a window: the
// settings file, the catalogue's cache, the operation queue. Every action but --list first
// takes the single-instance guard, which goes again as soon as the work has ended.
class CommandLineRun : public QObject
{
    Q_OBJECT

public:
    enum Status { Succeeded = 0, AlreadyRunning = 1, Failed = 2, WrongOptions = 64 };

    CommandLineRun(const CommandLineOptions &options, QObject *parent);
    ~CommandLineRun() override;

    // finished() follows once, whatever happens.
    void start();
    // Cancel the work, leaving every folder whole, and end the run, each with its own line.
    void stopAtTimeLimit();
    void stopOnRequest();
    // Shows the progress in the view as well; its Start the game now stops the run. Before start().
    void setView(RunView *view);

signals:
    void finished(int status);

private:
    // The reason is the run's line; the skip reason ends the log's line for each update not made.
    void stop(const QString &reason, const QString &skipReason);
    bool readOrWriteList();
    void useTarget(int index);
    bool checkFolder();
    void startTarget();
    void targetFailed();
    void nextTarget();
    void useCatalogue();
    void startJobs();
    void requestCatalogue();
    void catalogueReady();
    void takeCatalogue();
    void list();
    void listWith();
    void printOffline();
    const QVector<CatalogueEntry> &entriesInUse() const;
    void updateAll(const IndexedCatalogue &catalogue);
    void install(const QVector<CatalogueEntry> &catalogue);
    void updateEnded(const AddonRef &addon, const QString &problem);
    void installEnded(const AddonRef &addon, const QString &problem);
    LibraryOffer libraryOffer() const;
    void offerLibraries(const QString &addonFolder);
    void queueLibraries(const LibraryBatch::Found &found);
    void reportMissing(const QStringList &names);
    void libraryEnded(const AddonRef &library, const QString &problem);
    void endIfNothingQueued();
    void workEnded();
    void finish(int status);
    void addFailure(const QString &text);
    void printLine(const QString &text);
    void logSkipped();

    const CommandLineOptions options;
    QVector<RunFolders::Target> targets;
    int targetIndex = 0;
    bool failedTargets = false;
    // The settings of the folder being worked on.
    AppSettings settings;
    std::unique_ptr<InstanceGuard> guard;
    CommandLineHost *host = nullptr;
    AddonOperations *operations = nullptr;
    CatalogueWait *catalogue = nullptr;
    int installRequested = 0;
    int installedCount = 0;
    // The required libraries that came along, and the names the catalogue lacks (case-folded).
    int librariesEnded = 0;
    int librariesInstalled = 0;
    QSet<QString> missingLibraries;
    bool ended = false;
    bool stopping = false;
    RunView *view = nullptr;
    bool startedNow = false;
    QStringList failures;
    QString skippedBecause;
    // For the log: the updates of the folder not ended yet, and the counts of the whole run.
    std::unique_ptr<UpdateLog> log;
    bool targetStarted = false;
    QVector<AddonRef> pendingUpdates;
    int updatedCount = 0;
    int failedCount = 0;
    bool recovering = false;
    // The service's answer came, and was taken up once the first folder could be worked on.
    bool catalogueAnswered = false;
    bool catalogueTaken = false;
    // What --import installs; the folder's scan for --list and Update All.
    AddonListFile::Contents importedList;
    QFuture<InstalledScan::Result> folderScan;
};

#endif // ORVANE_COMMANDLINERUN_H
