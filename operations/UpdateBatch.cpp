// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UpdateBatch.h"

#include "operations/InstallOperation.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

UpdateBatch::UpdateBatch(OperationHost *host, OperationQueue *queue, InstallOperation *installs,
                         QObject *parent)
    : JobBatch(host, queue, parent)
    , installs(installs)
{
}

void UpdateBatch::start(const QVector<AddonRef> &addons)
{
    queueEach(addons, [this](const AddonRef &addon, QString *problem) {
        return installs->prepareUpdate(addon, problem);
    });
}

QString UpdateBatch::failureLine(const AddonRef &addon, const QString &reason) const
{
    return hostTr("Not updated: %1 (%2)").arg(addon.title, reason);
}

// An addon whose update went wrong, or that an update broke, has its way back in its menu.
QString UpdateBatch::summary(int succeeded, int total) const
{
    const QString counts = hostTr("Updated %n of %1 addons.", succeeded).arg(total);
    if (succeeded == total || !host->settings().backupBeforeUpdate) {
        return counts;
    }
    return counts + QLatin1Char('\n')
        + hostTr("An addon not updated is as it was; Roll Back in an addon's menu brings back the version "
                 "before its last update.");
}
