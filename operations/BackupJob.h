// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BACKUPJOB_H
#define ORVANE_BACKUPJOB_H

#include "operations/AddonRef.h"
#include "operations/ArchiveNames.h"
#include "operations/OperationHost.h"
#include "operations/OperationJob.h"

#include <QVector>
#include <memory>

class CommandProcess;
struct CommandResult;
class WorkFolder;

// Backs up addon folders one after another with the chosen archiver, or as a plain copy. The
// copies run on a worker thread and the archiver as a child process, so the window keeps going.
// While one addon's archive is put in place, the next addon's folder is readied and archived;
// the archives are put in place one at a time, in the order of the addons.
class BackupJob : public OperationJob
{
    Q_OBJECT

public:
    // How the progress names the steps: the one addon the player chose, or each of several by
    // its number.
    enum class Progress { Single, Numbered };

    // It fails when any addon failed, with the text of the first.
    BackupJob(OperationHost *host, const QVector<AddonRef> &addons, Progress progress);
    ~BackupJob() override;

    void start() override;
    void cancel() override;
    // The newest backup an addon's run put in place: its file name and modification time
    // (ms since the epoch), and the addon's version text in it.
    struct Made
    {
        QString file;
        qint64 modified = 0;
        QString version;
    };

    // Why each addon failed, in the order of the addons; empty for those backed up.
    const QStringList &failureReasons() const { return reasons; }
    // What each addon's run put in place, in the order of the addons; empty for those that failed.
    const QVector<Made> &madeBackups() const { return made; }
    // An automatic backup before an update leaves the saved settings alone.
    void setBackupSavedVariables(bool backup) { withSavedVariables = backup; }

private:
    struct Staged
    {
        std::shared_ptr<WorkFolder> work;
        QString problem;
        // Where the archiver reads the addon folder: the AddOns folder itself, or the work folder
        // when a copy had to leave entries out.
        QString readFrom;
        QString name;
    };
    struct Kept
    {
        QString problem;
        Made made;
    };
    // An addon whose archiver has ended (or that failed before it), waiting for its turn to be
    // put in place.
    struct Ending
    {
        int index = 0;
        QString name;
        // The work folder holding the archive (or a copy for the archiver), removed in its turn.
        std::shared_ptr<WorkFolder> work;
        bool keep = false;
        bool plainCopy = false;
        QString problem;
    };

    void backupNext();
    QString folderProblem(int index) const;
    void stage(int index);
    Staged takeStaged();
    void dropStaged();
    void runArchiver();
    void archived(const CommandResult &result, const QString &name);
    void plainCopy(const QString &name);
    void addonEnded(const QString &problem);
    void queueEnding(Ending ending);
    void keepNext();
    void copyFolder(int index, const QString &name);
    void putInPlace(const Ending &ending);
    void kept(int index, const Kept &kept);
    void endWhenIdle();
    QString checkArchiveName(const QString &name) const;

    const QVector<AddonRef> addons;
    const Progress steps;
    const ArchiveNames archiveNames;
    const OperationHost::VersionTextReader readVersionText;
    bool withSavedVariables;
    // The addon whose folder is walked or archived now, or next.
    int next = 0;
    bool preparing = false;
    // The addon whose folder is readied for the archiver (next, or the one after it), or -1.
    int stagingIndex = -1;
    bool stagingDone = false;
    // Whether the addon next waits for its folder to be readied.
    bool awaitingStage = false;
    Staged staged;
    QVector<Ending> waiting;
    bool keeping = false;
    QStringList reasons;
    QVector<Made> made;
    QString firstFailure;
    CommandProcess *process = nullptr;
    std::shared_ptr<WorkFolder> work;
    QString command;
};

#endif // ORVANE_BACKUPJOB_H
