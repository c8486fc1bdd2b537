// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UpdateBatch.h"

#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

// Sums up a fixed number of updates and reports them together. Each update enters through add() or
// refuse(), and its one end passes through countEnd(), which acts when the total is reached. The
// set of pending jobs keeps an end from being counted twice.
UpdateBatch::UpdateBatch(OperationHost *host, int total, QObject *parent)
    : QObject(parent)
    , host(host)
    , total(total)
{
}

void UpdateBatch::add(InstallJob *job, const AddonRef &addon)
{
    job->setSummarized(true);
    pending.insert(job);
    connect(job, &OperationJob::finished, this, [this, job, addon] { ended(job, addon); });
    // A waiting job that Cancel drops goes without an end of its own.
    connect(job, &QObject::destroyed, this, [this, job] {
        // Only the pointer serves here, as a key, since the job is already being destroyed. One
        // that has ended was taken out of the set by ended(), so its later destruction counts
        // nothing.
        if (pending.remove(job)) {
            cancelled = true;
            countEnd();
        }
    });
}

void UpdateBatch::refuse(const AddonRef &addon, const QString &reason)
{
    failures.append(hostTr("Not updated: %1 (%2)").arg(addon.title, reason));
    emit addonEnded(addon, reason);
    countEnd();
}

void UpdateBatch::ended(InstallJob *job, const AddonRef &addon)
{
    pending.remove(job);
    // Tested before the problems, so that a cancelled job is not listed as a failure.
    if (job->isCancelled()) {
        cancelled = true;
    } else if (job->problems() > 0) {
        failures.append(hostTr("Not updated: %1 (%2)").arg(addon.title, job->failure()));
        emit addonEnded(addon, job->failure());
    } else {
        ++updated;
        emit addonEnded(addon, QString());
    }
    countEnd();
}

void UpdateBatch::countEnd()
{
    ++endedCount;
    if (endedCount < total) {
        return;
    }
    if (!cancelled) {
        host->summarize(hostTr("Updated %n of %1 addons.", updated).arg(total), failures);
        if (!failures.isEmpty()) {
            host->finishWithProblems(failures.size());
        }
    }
    deleteLater();
}
