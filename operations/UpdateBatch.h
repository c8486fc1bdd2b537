// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UPDATEBATCH_H
#define ORVANE_UPDATEBATCH_H

#include "operations/AddonRef.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class InstallJob;
class OperationHost;

// The updates Update All queued, summed up in one box once the last of them has ended. A
// cancel shows no box. Deletes itself at the end.
class UpdateBatch : public QObject
{
    Q_OBJECT

public:
    UpdateBatch(OperationHost *host, int total, QObject *parent);

    void add(InstallJob *job, const AddonRef &addon);
    // An update that could not even be queued.
    void refuse(const AddonRef &addon, const QString &reason);

signals:
    // One update has ended, before the summary; the problem is empty when it succeeded. A
    // cancelled update sends none.
    void addonEnded(const AddonRef &addon, const QString &problem);

private:
    void ended(InstallJob *job, const AddonRef &addon);
    void countEnd();

    OperationHost *const host;
    const int total;
    int endedCount = 0;
    int updated = 0;
    bool cancelled = false;
    QStringList failures;
    QSet<QObject *> pending;
};

#endif // ORVANE_UPDATEBATCH_H
