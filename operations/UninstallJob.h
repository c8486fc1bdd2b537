// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UNINSTALLJOB_H
#define ORVANE_UNINSTALLJOB_H

#include "operations/OperationJob.h"

// Removes an addon's folder on a worker thread, or only the link when the folder is one.
class UninstallJob : public OperationJob
{
    Q_OBJECT

public:
    UninstallJob(OperationHost *host, const QString &folder, const QString &title);

    void start() override;

private:
    const QString folder;
    const QString title;
};

#endif // ORVANE_UNINSTALLJOB_H
