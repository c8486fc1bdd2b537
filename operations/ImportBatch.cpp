// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/ImportBatch.h"

#include "operations/InstallOperation.h"
#include "operations/OperationSupport.h"

// Passes the addons of a list to queueEach with a callback that has the install operation prepare
// each one unattended, and words the failure lines and the final count.
ImportBatch::ImportBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs,
                         QObject *parent)
    : JobBatch(host, queue, parent)
    , installs(installs)
{
}

void ImportBatch::start(const QVector<AddonRef> &addons)
{
    queueEach(addons, [this](const AddonRef &addon, QString *problem) {
        return installs->prepareUnattended(addon, problem);
    });
}

QString ImportBatch::failureLine(const AddonRef &addon, const QString &reason) const
{
    return hostTr("Not installed: %1 (%2)").arg(addon.title, reason);
}

QString ImportBatch::summary(int succeeded, int total) const
{
    // succeeded fills %n and total fills %1: 3 and 5 give "Installed 3 of 5 addons."
    return hostTr("Installed %n of %1 addons.", succeeded).arg(total);
}
