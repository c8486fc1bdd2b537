// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_JOBBATCH_H
#define ORVANE_JOBBATCH_H

#include "operations/AddonRef.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>

class InstallJob;
class InstallOperation;
class OperationHost;
class OperationQueue;

// Install jobs queued together: it keeps those still pending, collects their results and sums
// them up in one box once the last has ended, with a line for each that failed and the libraries
// that came along. A cancel shows no box. Deletes itself at the end.
class JobBatch : public QObject
{
    Q_OBJECT

public:
    struct Found
    {
        QVector<AddonRef> libraries;
        // The names no catalogue entry brings.
        QStringList notFound;
    };
    // What the addon just put in place in that folder still lacks, leaving out the folders
    // already tried in this batch.
    using FollowUp = std::function<Found(const QString &folderName, const QStringList &tried)>;

    JobBatch(OperationHost *host, OperationQueue *queue, QObject *parent);

    // Before the first job is queued: after each job that succeeds, the libraries its addon
    // still lacks are queued into this batch without a question (install), or named in the
    // summary as missing. The batch's jobs then leave the libraries to it.
    void followLibraries(InstallOperation *installs, FollowUp lacking, bool install);

signals:
    // One job has ended, before the summary; the problem is empty when it succeeded. A
    // cancelled job sends none.
    void jobEnded(const AddonRef &addon, const QString &problem);

protected:
    // Queues the job and follows it to its end; without a job, the addon could not even be
    // queued, for that reason.
    void queue(InstallJob *job, const AddonRef &addon, const QString &reason);
    // Queues the job prepare makes for each addon (null with the reason when it cannot), then
    // calls allQueued.
    void queueEach(const QVector<AddonRef> &addons,
                   const std::function<InstallJob *(const AddonRef &addon, QString *reason)> &prepare);
    // Called once the first jobs are queued: from then on the batch sums up as soon as all it
    // holds have ended, and not before, even when one ends while the others are being queued.
    void allQueued();
    // Nothing failed, no library came along and none is missing.
    bool broughtNothing() const;
    // The one box at the end, unless cancelled.
    virtual void showEnd();

    OperationQueue *const jobs;
    OperationHost *const host;

private:
    // The line for an addon that failed, in the summary.
    virtual QString failureLine(const AddonRef &addon, const QString &reason) const = 0;
    // The summary's sentence with the counts, and the lines it adds after the failures.
    virtual QString summary(int succeeded, int total) const = 0;
    virtual QStringList furtherLines() const { return {}; }
    // A job has succeeded; more may be queued here before the batch looks whether it is done.
    virtual void succeeded(const AddonRef & /*addon*/) { }

    void track(InstallJob *job);
    void ended(InstallJob *job, const AddonRef &addon);
    // Counts a job's end, with its line among the failures when it failed; true when it succeeded.
    bool countEnd(InstallJob *job, const QString &failureText);
    void finishIfDone();
    void followUp(const AddonRef &addon);
    void queueLibrary(const AddonRef &library);
    void libraryEnded(InstallJob *job, const AddonRef &library);
    // The lines about the libraries, after the failures.
    QStringList libraryLines() const;

    int total = 0;
    int libraryTotal = 0;
    int endedCount = 0;
    int succeededCount = 0;
    bool begun = false;
    bool cancelled = false;
    bool done = false;
    QStringList failures;
    QSet<QObject *> pending;

    InstallOperation *libraryInstalls = nullptr;
    FollowUp lacking;
    bool installLibraries = false;
    QStringList tried;
    QStringList librariesIn;
    QStringList librariesMissing;
    QStringList librariesNotFound;
};

#endif // ORVANE_JOBBATCH_H
