// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTANCEGUARD_H
#define ORVANE_INSTANCEGUARD_H

#include <QLockFile>

// Keeps a second instance with the same settings from starting, by a lock file in the settings
// folder. The lock of an instance that was killed is taken over; nothing else, such as the
// temporary folder or objects other programs share, has a say.
class InstanceGuard
{
public:
    InstanceGuard();

    // True when no other instance runs; this instance then holds the lock until destroyed.
    bool acquire();

private:
    QLockFile settingsLock;
};

#endif // ORVANE_INSTANCEGUARD_H
