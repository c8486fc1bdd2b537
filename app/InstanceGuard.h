#ifndef ORVANE_INSTANCEGUARD_H
#define ORVANE_INSTANCEGUARD_H

#include <QSharedMemory>
#include <QSystemSemaphore>

// Keeps a second instance from starting. The members are destroyed in reverse
// order: the guard handle, the clearing handle, then the semaphore.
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
};

#endif // ORVANE_INSTANCEGUARD_H
