// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UPDATEBATCH_H
#define ORVANE_UPDATEBATCH_H

#include "operations/JobBatch.h"

#include <QVector>

class InstallOperation;

// The updates Update All queued, summed up in one box once the last of them has ended.
class UpdateBatch : public JobBatch
{
    Q_OBJECT

public:
    UpdateBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs, QObject *parent);

    // One update for each addon, without a question: the player was asked for them all.
    void start(const QVector<AddonRef> &addons);

private:
    QString failureLine(const AddonRef &addon, const QString &reason) const override;
    QString summary(int succeeded, int total) const override;

    InstallOperation *const installs;
};

#endif // ORVANE_UPDATEBATCH_H
