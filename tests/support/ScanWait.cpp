// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ScanWait.h"

#include "model/QAddonListModel.h"

#include <QDeadlineTimer>
#include <QTest>

// Polls the model until it stops scanning or the deadline passes.
bool waitForScan(const QAddonListModel *model, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // An idle model gives true at once, even with a timeout of 0.
    while (model->isScanning()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Serves the event loop, through which queued scan results can arrive.
        QTest::qWait(1);
    }
    return true;
}
