#include "app/InstanceGuard.h"

namespace {
const QString semaphoreKey = QStringLiteral("orvane_semaphore");
const QString sharedMemoryKey = QStringLiteral("orvane_shared_mem");
} // namespace

InstanceGuard::InstanceGuard()
    : semaphore(semaphoreKey, 1, QSystemSemaphore::Open)
    , clearing(sharedMemoryKey)
    , guard(sharedMemoryKey)
{
}

bool InstanceGuard::acquire()
{
    semaphore.acquire();
    // A segment left by an instance that was killed has no attachment left, so
    // attaching and detaching once removes it; a running instance keeps its own.
    if (clearing.attach(QSharedMemory::ReadWrite)) {
        clearing.detach();
    }
    if (guard.attach(QSharedMemory::ReadWrite)) {
        semaphore.release();
        return false;
    }
    guard.create(1, QSharedMemory::ReadWrite);
    semaphore.release();
    return true;
}
