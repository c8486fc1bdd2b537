// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/JobBatch.h"

#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/OperationQueue.h"

JobBatch::JobBatch(OperationHost *host, OperationQueue *queue, QObject *parent)
    : QObject(parent)
    , jobs(queue)
    , host(host)
{
}

void JobBatch::queue(InstallJob *job, const AddonRef &addon, const QString &reason)
{
    ++total;
    if (!job) {
        failures.append(failureLine(addon, reason));
        ++endedCount;
        emit jobEnded(addon, reason);
        return;
    }
    pending.insert(job);
    connect(job, &OperationJob::finished, this, [this, job, addon] { ended(job, addon); });
    // A waiting job that Cancel drops goes without an end of its own.
    connect(job, &QObject::destroyed, this, [this, job] {
        if (pending.remove(job)) {
            cancelled = true;
            ++endedCount;
            finishIfDone();
        }
    });
    jobs->enqueue(job);
}

void JobBatch::allQueued()
{
    begun = true;
    finishIfDone();
}

void JobBatch::ended(InstallJob *job, const AddonRef &addon)
{
    pending.remove(job);
    ++endedCount;
    switch (job->result()) {
    case OperationJob::Result::Cancelled:
        cancelled = true;
        break;
    case OperationJob::Result::Failed:
        failures.append(failureLine(addon, job->failure()));
        emit jobEnded(addon, job->failure());
        break;
    case OperationJob::Result::Done:
        ++succeededCount;
        emit jobEnded(addon, QString());
        if (!cancelled) {
            succeeded(addon);
        }
        break;
    }
    finishIfDone();
}

void JobBatch::finishIfDone()
{
    if (!begun || done || endedCount < total) {
        return;
    }
    done = true;
    if (!cancelled) {
        const QStringList lines = failures + furtherLines();
        host->summarize(summary(succeededCount, total), lines);
        if (!lines.isEmpty()) {
            host->finishWithProblems(lines.size());
        }
    }
    deleteLater();
}
