// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UNINSTALLJOB_H
#define ORVANE_UNINSTALLJOB_H

#include "operations/OperationJob.h"

// Removes an addon's folder and the further folders that go with it on a worker thread, or only
// the link where a folder is one, and then the addon's installed-version record.
class UninstallJob : public OperationJob
{
    Q_OBJECT

public:
    // The addon's own folder comes first in folders.
    UninstallJob(OperationHost *host, const QStringList &folders, const QString &title);

    void start() override;

private:
    const QStringList paths;
    const QString title;
};

#endif // ORVANE_UNINSTALLJOB_H
