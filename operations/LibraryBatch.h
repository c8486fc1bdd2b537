// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LIBRARYBATCH_H
#define ORVANE_LIBRARYBATCH_H

#include "operations/JobBatch.h"

#include <QVector>

class InstallOperation;

// The libraries one Yes asked for, each installed through the queue and followed by what it
// turns out to need once it is in place, summed up in one box after the last has ended.
class LibraryBatch : public JobBatch
{
    Q_OBJECT

public:
    LibraryBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs, FollowUp followUp,
                 QObject *parent);

    void start(const Found &found);

private:
    void add(const Found &found);
    QString failureLine(const AddonRef &addon, const QString &reason) const override;
    QString summary(int succeeded, int total) const override;
    QStringList furtherLines() const override;
    // Queued while this job still runs, so that the queue never falls idle in between.
    void succeeded(const AddonRef &library) override;

    InstallOperation *const installs;
    const FollowUp followUp;
    QStringList tried;
    QStringList notFound;
};

#endif // ORVANE_LIBRARYBATCH_H
