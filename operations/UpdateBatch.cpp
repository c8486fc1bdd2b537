// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UpdateBatch.h"

#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

UpdateBatch::UpdateBatch(OperationHost *host, int total, QObject *parent)
    : QObject(parent)
    , host(host)
    , total(total)
{
}

void UpdateBatch::add(InstallJob *job, const QString &title)
{
    job->setSummarized(true);
    pending.insert(job);
    connect(job, &OperationJob::finished, this, [this, job, title] { ended(job, title); });
    // A waiting job that Cancel drops goes without an end of its own.
    connect(job, &QObject::destroyed, this, [this, job] {
        if (pending.remove(job)) {
            cancelled = true;
            countEnd();
        }
    });
}

void UpdateBatch::refuse(const QString &title, const QString &reason)
{
    failures.append(hostTr("Not updated: %1 (%2)").arg(title, reason));
    countEnd();
}

void UpdateBatch::ended(InstallJob *job, const QString &title)
{
    pending.remove(job);
    if (job->isCancelled()) {
        cancelled = true;
    } else if (job->problems() > 0) {
        failures.append(hostTr("Not updated: %1 (%2)").arg(title, job->failure()));
    } else {
        ++updated;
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
