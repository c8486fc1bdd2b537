// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLBATCH_H
#define ORVANE_INSTALLBATCH_H

#include "operations/JobBatch.h"

// One install the player asked for, with the libraries that come along. It ends without a box
// when nothing came along and nothing is missing, with the install's own error box when it
// failed, and with one summary otherwise.
class InstallBatch : public JobBatch
{
    Q_OBJECT

public:
    InstallBatch(OperationHost *host, OperationQueue *queue, QObject *parent);

    void start(InstallJob *job, const AddonRef &addon);

private:
    QString failureLine(const AddonRef &addon, const QString &reason) const override;
    QString summary(int succeeded, int total) const override;
    void showEnd() override;

    QString title;
    bool update = false;
    mutable QString errorText;
};

#endif // ORVANE_INSTALLBATCH_H
