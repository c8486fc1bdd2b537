// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/InstallBatch.h"

#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

InstallBatch::InstallBatch(OperationHost *host, OperationQueue *queue, QObject *parent)
    : JobBatch(host, queue, parent)
{
}

void InstallBatch::start(InstallJob *job, const AddonRef &addon)
{
    title = addon.title.isEmpty() ? addon.folderName() : addon.title;
    update = addon.installed;
    queue(job, addon, QString());
    allQueued();
}

// Called once, when the install itself failed: nothing came along then.
QString InstallBatch::failureLine(const AddonRef & /*addon*/, const QString &reason) const
{
    errorText = InstallJob::errorTextFor(update, title, reason);
    return errorText;
}

QString InstallBatch::summary(int /*succeeded*/, int /*total*/) const
{
    return hostTr("Installed %1.").arg(title);
}

void InstallBatch::showEnd()
{
    if (!errorText.isEmpty()) {
        host->fail(errorText);
        host->finishWithProblems(1);
        return;
    }
    if (!broughtNothing()) {
        JobBatch::showEnd();
    }
}
