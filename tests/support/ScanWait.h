// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_SCANWAIT_H
#define ORVANE_TEST_SCANWAIT_H

class QAddonListModel;

// Lets the event loop run until the model's scan has ended and all its rows, or a newer
// catalogue's, are applied; false when they are not within the time.
bool waitForScan(const QAddonListModel *model, int timeoutMs = 10000);

#endif // ORVANE_TEST_SCANWAIT_H
