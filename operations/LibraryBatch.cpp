// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/LibraryBatch.h"

#include "operations/InstallJob.h"
#include "operations/InstallOperation.h"
#include "operations/OperationHost.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"

// Feeds libraries to the queue and counts them until every one has ended. start() calls add(),
// which prepares and enqueues a job per new folder; each job's end comes back through ended(),
// which may call add() again with what the installed library needs. The batch is over when
// endedCount has caught up with total, and finishIfDone() then sums up and deletes the object.
LibraryBatch::LibraryBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs,
                           FollowUp followUp, QObject *parent)
    : QObject(parent)
    , host(host)
    , queue(queue)
    , installs(installs)
    , followUp(std::move(followUp))
{
}

void LibraryBatch::start(const Found &found)
{
    add(found);
    finishIfDone();
}

void LibraryBatch::add(const Found &found)
{
    for (const QString &name : found.notFound) {
        if (!notFound.contains(name, Qt::CaseInsensitive)) {
            notFound.append(name);
        }
    }
    for (const AddonRef &library : found.libraries) {
        const QString folder = library.folderName();
        // A library the player queued already keeps its own job.
        if (tried.contains(folder, Qt::CaseInsensitive) || !queue->queuedFolder({folder}).isEmpty()) {
            continue;
        }
        // Noted before the job is prepared, so a library that fails here is not tried again when
        // another one needs it too.
        tried.append(folder);
        ++total;
        QString problem;
        InstallJob *const job = installs->prepareLibrary(library, &problem);
        if (!job) {
            failures.append(hostTr("Not installed: %1 (%2)").arg(library.title, problem));
            // A library without a job still counts as ended; otherwise endedCount could never
            // reach total.
            ++endedCount;
            emit libraryEnded(library, problem);
            continue;
        }
        // The batch follows the library's own requirements itself, without a question each.
        job->setSummarized(true);
        job->setOffersLibraries(false);
        pending.insert(job);
        connect(job, &OperationJob::finished, this, [this, job, library] { ended(job, library); });
        // A waiting job that Cancel drops goes without an end of its own.
        connect(job, &QObject::destroyed, this, [this, job] {
            // ended() takes a job out of the set first, so a job deleted after its normal end is
            // not counted twice.
            if (pending.remove(job)) {
                cancelled = true;
                ++endedCount;
                finishIfDone();
            }
        });
        // An idle queue starts the job inside this call, so the set and both connections must be
        // ready by now.
        queue->enqueue(job);
    }
}

void LibraryBatch::ended(InstallJob *job, const AddonRef &library)
{
    pending.remove(job);
    ++endedCount;
    if (job->isCancelled()) {
        cancelled = true;
    } else if (job->problems() > 0) {
        failures.append(hostTr("Not installed: %1 (%2)").arg(library.title, job->failure()));
        emit libraryEnded(library, job->failure());
    } else {
        ++installedCount;
        emit libraryEnded(library, QString());
        // Queued while this job still runs, so that the queue never falls idle in between.
        if (!cancelled) {
            // This raises total before finishIfDone() compares: with 1 of 1 ended and two new
            // libraries found, it becomes 1 of 3 and the batch goes on.
            add(followUp(library.folderName(), tried));
        }
    }
    finishIfDone();
}

void LibraryBatch::finishIfDone()
{
    if (done || endedCount < total) {
        return;
    }
    done = true;
    if (!cancelled) {
        QStringList lines = failures;
        for (const QString &name : qAsConst(notFound)) {
            lines.append(hostTr("Not in the catalogue: %1").arg(name));
        }
        host->summarize(hostTr("Installed %n of %1 libraries.", installedCount).arg(total), lines);
        // Names missing from the catalogue count as problems here, along with the failed installs.
        if (!lines.isEmpty()) {
            host->finishWithProblems(lines.size());
        }
    }
    deleteLater();
}
