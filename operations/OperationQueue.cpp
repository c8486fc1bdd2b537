// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/OperationQueue.h"

#include "operations/OperationJob.h"

// Owns the queued jobs and moves them from waiting to current, one at a time. The finished()
// signal of the current job drives the queue on: currentFinished() lets go of it and startNext()
// takes the next or reports idle. Downloads are topped up whenever a job is added, started or done
// downloading.
OperationQueue::OperationQueue(QObject *parent)
    : QObject(parent)
{
}

OperationQueue::~OperationQueue()
{
    qDeleteAll(waiting);
    waiting.clear();
    if (current) {
        // Cut off first, since a finished() sent by cancel() would reach currentFinished() and
        // start the queue again during destruction.
        current->disconnect(this);
        current->cancel();
        delete current;
    }
}

QString OperationQueue::queuedFolder(const QStringList &folders) const
{
    QList<OperationJob *> jobs = waiting;
    if (current) {
        jobs.prepend(current);
    }
    for (const OperationJob *job : jobs) {
        for (const QString &folder : folders) {
            if (job->worksOn(folder)) {
                return folder;
            }
        }
    }
    return QString();
}

void OperationQueue::enqueue(OperationJob *job)
{
    job->setParent(this);
    connect(job, &OperationJob::downloadEnded, this, &OperationQueue::startDownloads);
    waiting.append(job);
    if (!current) {
        startNext();
        return;
    }
    startDownloads();
    emit changed();
}

void OperationQueue::cancelAll()
{
    qDeleteAll(waiting);
    waiting.clear();
    if (!current) {
        return;
    }
    // Set before cancel(), which may end the job at once and so bring startNext() to read it.
    cancelling = true;
    emit changed();
    current->cancel();
}

void OperationQueue::startNext()
{
    if (waiting.isEmpty()) {
        const bool cancelled = cancelling;
        cancelling = false;
        emit changed();
        emit idle(cancelled);
        return;
    }
    current = waiting.takeFirst();
    // Connected before start(), because a job may end within that call.
    connect(current, &OperationJob::finished, this, &OperationQueue::currentFinished);
    emit changed();
    current->start();
    startDownloads();
}

void OperationQueue::currentFinished()
{
    OperationJob *const done = current;
    current = nullptr;
    done->disconnect(this);
    // Not deleted at once: the job is still inside its own finished() signal here.
    done->deleteLater();
    startNext();
}

void OperationQueue::startDownloads()
{
    // The running job's download counts too: with it and three waiting ones under way, the limit
    // of four is reached and no other starts.
    int running = current && current->isDownloading() ? 1 : 0;
    for (OperationJob *job : qAsConst(waiting)) {
        if (running >= downloadsAhead) {
            return;
        }
        if (job->isDownloading() || job->startDownload()) {
            ++running;
        }
    }
}
