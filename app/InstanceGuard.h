// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTANCEGUARD_H
#define ORVANE_INSTANCEGUARD_H

#include <QLockFile>
#include <QSharedMemory>
#include <QSystemSemaphore>

// Keeps a second instance from starting. The members are destroyed in reverse
// order: the lock file, the guard handle, the clearing handle, then the semaphore.
class InstanceGuard
{
public:
    InstanceGuard();

    // True when no other instance runs; this instance then holds the segment until destroyed.
    bool acquire();

private:
    QSystemSemaphore semaphore;
    QSharedMemory clearing;
    QSharedMemory guard;
    // The keys above live in the temporary folder, which another TMPDIR changes; the settings
    // folder is the same for every instance that shares the settings.
    QLockFile settingsLock;
};

#endif // ORVANE_INSTANCEGUARD_H
