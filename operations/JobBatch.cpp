// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/JobBatch.h"

#include "operations/InstallJob.h"
#include "operations/InstallOperation.h"
#include "operations/OperationHost.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"

namespace {
// Runs a group of install jobs through the operation queue and reports them together in one
// summary. Each job is counted in when queued and counted out once, by its finished signal, by its
// destruction or at once when it could not be made. A successful job may bring in further library
// jobs, which raise the total before the end is tested. When the addons are all queued and the
// counts meet, the batch shows its summary, unless something was cancelled, and deletes itself.
QString libraryFailure(const AddonRef &library, const QString &reason)
{
    return hostTr("Not installed: %1 (%2)").arg(library.title, reason);
}
} // namespace

JobBatch::JobBatch(OperationHost *host, OperationQueue *queue, QObject *parent)
    : QObject(parent)
    , jobs(queue)
    , host(host)
{
}

// Call this before queue: a set lacking function is what makes queue switch off the jobs' own
// library offers. The installs object is kept as a bare pointer and must last as long as libraries
// may still be queued.
void JobBatch::followLibraries(InstallOperation *installs, FollowUp lackingOf, bool install)
{
    libraryInstalls = installs;
    lacking = std::move(lackingOf);
    installLibraries = install;
}

void JobBatch::queue(InstallJob *job, const AddonRef &addon, const QString &reason)
{
    ++total;
    // An addon without a job still counts towards the total and as ended, so the two numbers can
    // meet. The end is not tested here; allQueued does that.
    if (!job) {
        failures.append(failureLine(addon, reason));
        ++endedCount;
        emit jobEnded(addon, reason);
        return;
    }
    if (lacking) {
        job->setOffersLibraries(false);
    }
    tried.append(addon.folderName());
    track(job);
    connect(job, &OperationJob::finished, this, [this, job, addon] { ended(job, addon); });
    jobs->enqueue(job);
}

// A waiting job that Cancel drops goes without an end of its own.
void JobBatch::track(InstallJob *job)
{
    pending.insert(job);
    connect(job, &QObject::destroyed, this, [this, job] {
        // Being in pending tells a dropped job from an ended one: countEnd takes an ended job out
        // first, so its later destruction is not counted twice. The pointer serves as a key only,
        // since the job is already being destroyed.
        if (pending.remove(job)) {
            cancelled = true;
            ++endedCount;
            finishIfDone();
        }
    });
}

void JobBatch::queueEach(const QVector<AddonRef> &addons,
                         const std::function<InstallJob *(const AddonRef &addon, QString *reason)> &prepare)
{
    for (const AddonRef &addon : addons) {
        QString problem;
        InstallJob *const job = prepare(addon, &problem);
        queue(job, addon, problem);
    }
    allQueued();
}

void JobBatch::allQueued()
{
    // Until this is set the batch cannot finish. Otherwise, with three addons of which the first
    // has no job, one ended of one queued would already look complete. An empty batch finishes
    // right here.
    begun = true;
    finishIfDone();
}

// The failure text is used only for a failed job, so callers may pass any text for the other
// results. True means the job succeeded.
bool JobBatch::countEnd(InstallJob *job, const QString &failureText)
{
    pending.remove(job);
    ++endedCount;
    if (job->result() == OperationJob::Result::Cancelled) {
        cancelled = true;
    } else if (job->result() == OperationJob::Result::Failed) {
        failures.append(failureText);
    }
    return job->result() == OperationJob::Result::Done;
}

void JobBatch::ended(InstallJob *job, const AddonRef &addon)
{
    const bool failed = job->result() == OperationJob::Result::Failed;
    if (countEnd(job, failed ? failureLine(addon, job->failure()) : QString())) {
        ++succeededCount;
        emit jobEnded(addon, QString());
        if (!cancelled) {
            succeeded(addon);
            // This must come before finishIfDone: with one addon ended of one, a library queued
            // here makes it one of two and keeps the batch alive. After a cancel, no more
            // libraries are added.
            followUp(addon);
        }
    } else if (failed) {
        emit jobEnded(addon, job->failure());
    }
    finishIfDone();
}

// Queued while the job that needs them still ends, so that the queue never falls idle in between.
void JobBatch::followUp(const AddonRef &addon)
{
    if (!lacking) {
        return;
    }
    const Found found = lacking(addon.folderName(), tried);
    for (const QString &name : found.notFound) {
        if (!librariesNotFound.contains(name, Qt::CaseInsensitive)) {
            librariesNotFound.append(name);
        }
    }
    for (const AddonRef &library : found.libraries) {
        const QString folder = library.folderName();
        // Skips a library this batch has already handled, and one whose folder already has a job
        // in the queue from elsewhere.
        if (tried.contains(folder, Qt::CaseInsensitive) || !jobs->queuedFolder({folder}).isEmpty()) {
            continue;
        }
        // Noted before the outcome is known, so a library that several addons need is queued or
        // listed as missing once, and a failed one is not tried again.
        tried.append(folder);
        if (installLibraries) {
            queueLibrary(library);
        } else {
            librariesMissing.append(library.title);
        }
    }
}

void JobBatch::queueLibrary(const AddonRef &library)
{
    ++libraryTotal;
    QString problem;
    InstallJob *const job = libraryInstalls->prepareLibrary(library, &problem);
    if (!job) {
        // No test for the end is needed here, as both callers of followUp make it right
        // afterwards.
        ++endedCount;
        failures.append(libraryFailure(library, problem));
        return;
    }
    job->setOffersLibraries(false);
    track(job);
    connect(job, &OperationJob::finished, this, [this, job, library] { libraryEnded(job, library); });
    jobs->enqueue(job);
}

void JobBatch::libraryEnded(InstallJob *job, const AddonRef &library)
{
    if (countEnd(job, libraryFailure(library, job->failure()))) {
        librariesIn.append(library.title);
        if (!cancelled) {
            // Libraries of libraries come in this way: if A needs B and B needs C, the end of B
            // queues C. The tried list stops a circle, such as C needing A.
            followUp(library);
        }
    }
    finishIfDone();
}

QStringList JobBatch::libraryLines() const
{
    QStringList lines;
    for (const QString &title : librariesMissing) {
        lines.append(hostTr("Missing library, not installed: %1").arg(title));
    }
    for (const QString &name : librariesNotFound) {
        lines.append(hostTr("Not in the catalogue: %1").arg(name));
    }
    return lines;
}

bool JobBatch::broughtNothing() const
{
    return failures.isEmpty() && librariesIn.isEmpty() && libraryLines().isEmpty();
}

void JobBatch::finishIfDone()
{
    // The done flag keeps a later call from showing the summary twice, as the object lives on
    // until the event loop deletes it. With two addons and one library, the third end lets this
    // pass.
    if (!begun || done || endedCount < total + libraryTotal) {
        return;
    }
    done = true;
    if (!cancelled) {
        showEnd();
    }
    deleteLater();
}

void JobBatch::showEnd()
{
    QString text = summary(succeededCount, total);
    if (!librariesIn.isEmpty()) {
        text += QLatin1Char('\n')
            + hostTr("Libraries that came along: %1.").arg(librariesIn.join(QStringLiteral(", ")));
    }
    // Missing and unknown libraries count as problems beside the failures, so a batch whose addons
    // all succeeded can still end with problems.
    const QStringList lines = failures + furtherLines() + libraryLines();
    host->summarize(text, lines);
    if (!lines.isEmpty()) {
        host->finishWithProblems(lines.size());
    }
}
