// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/LibraryBatch.h"

#include "operations/InstallJob.h"
#include "operations/InstallOperation.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"

// Installs a set of libraries and then what each of them turns out to need. start() queues the
// first ones through add() and then calls allQueued(); after that, each success leads back into
// add() by way of followUp. Both paths share the tried list, which keeps the chain from going
// round in circles.
LibraryBatch::LibraryBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs,
                           FollowUp followUp, QObject *parent)
    : JobBatch(host, queue, parent)
    , installs(installs)
    , followUp(std::move(followUp))
{
}

void LibraryBatch::start(const Found &found)
{
    add(found);
    allQueued();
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
        if (tried.contains(folder, Qt::CaseInsensitive) || !jobs->queuedFolder({folder}).isEmpty()) {
            continue;
        }
        // Noted before the job is prepared, so a library that cannot be queued is not tried again
        // either.
        tried.append(folder);
        QString problem;
        InstallJob *const job = installs->prepareLibrary(library, &problem);
        // The batch follows the library's own requirements itself, without a question each.
        if (job) {
            job->setOffersLibraries(false);
        }
        queue(job, library, problem);
    }
}

void LibraryBatch::succeeded(const AddonRef &library)
{
    // When A needs B and B needs A, the success of A queues B, and that of B finds A in tried and
    // adds nothing.
    add(followUp(library.folderName(), tried));
}

QString LibraryBatch::failureLine(const AddonRef &addon, const QString &reason) const
{
    // Both places are filled in one call, so a title that contains %2 stays as it is.
    return hostTr("Not installed: %1 (%2)").arg(addon.title, reason);
}

QString LibraryBatch::summary(int succeeded, int total) const
{
    return hostTr("Installed %n of %1 libraries.", succeeded).arg(total);
}

QStringList LibraryBatch::furtherLines() const
{
    QStringList lines;
    for (const QString &name : notFound) {
        lines.append(hostTr("Not in the catalogue: %1").arg(name));
    }
    return lines;
}
