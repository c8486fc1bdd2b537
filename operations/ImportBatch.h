// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_IMPORTBATCH_H
#define ORVANE_IMPORTBATCH_H

#include "operations/JobBatch.h"

#include <QVector>

class InstallOperation;

// The addons of an imported list, installed without a question (the player was asked for them
// all) and summed up in one box once the last of them, and of their libraries, has ended. A
// folder in the way is never moved aside: that addon fails with the reason.
class ImportBatch : public JobBatch
{
    Q_OBJECT

public:
    ImportBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs, QObject *parent);

    void start(const QVector<AddonRef> &addons);

private:
    QString failureLine(const AddonRef &addon, const QString &reason) const override;
    QString summary(int succeeded, int total) const override;

    InstallOperation *const installs;
};

#endif // ORVANE_IMPORTBATCH_H
