// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LIBRARYBATCH_H
#define ORVANE_LIBRARYBATCH_H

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

// The libraries one Yes asked for, each installed through the queue and followed by what it
// turns out to need once it is in place, summed up in one box after the last has ended. A cancel
// shows no box. Deletes itself at the end.
class LibraryBatch : public QObject
{
    Q_OBJECT

public:
    struct Found
    {
        QVector<AddonRef> libraries;
        // The names no catalogue entry brings.
        QStringList notFound;
    };
    // What the library just installed in that folder still lacks, leaving out the folders
    // already tried in this batch.
    using FollowUp = std::function<Found(const QString &folderName, const QStringList &tried)>;

    LibraryBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs, FollowUp followUp,
                 QObject *parent);

    void start(const Found &found);

signals:
    // One library has ended, before the summary; the problem is empty when it was installed.
    void libraryEnded(const AddonRef &library, const QString &problem);

private:
    void add(const Found &found);
    void ended(InstallJob *job, const AddonRef &library);
    void finishIfDone();

    OperationHost *const host;
    OperationQueue *const queue;
    InstallOperation *const installs;
    const FollowUp followUp;
    QStringList tried;
    int total = 0;
    int endedCount = 0;
    int installedCount = 0;
    bool cancelled = false;
    bool done = false;
    QStringList failures;
    QStringList notFound;
    QSet<QObject *> pending;
};

#endif // ORVANE_LIBRARYBATCH_H
