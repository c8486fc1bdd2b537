// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InstanceGuard.h"

#include "app/Constants.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString semaphoreKey = QStringLiteral("orvane_semaphore");
const QString sharedMemoryKey = QStringLiteral("orvane_shared_mem");

QString settingsFolder()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, settingsOrganization,
                             settingsApplication);
    return QFileInfo(settings.fileName()).absolutePath();
}
} // namespace

InstanceGuard::InstanceGuard()
    : semaphore(semaphoreKey, 1, QSystemSemaphore::Open)
    , clearing(sharedMemoryKey)
    , guard(sharedMemoryKey)
    , settingsLock(settingsFolder() + QStringLiteral("/instance.lock"))
{
    // A running instance holds the lock for as long as it likes; only a dead owner frees it.
    settingsLock.setStaleLockTime(0);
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
    QDir().mkpath(settingsFolder());
    if (!settingsLock.tryLock(0) && settingsLock.error() == QLockFile::LockFailedError) {
        semaphore.release();
        return false;
    }
    guard.create(1, QSharedMemory::ReadWrite);
    semaphore.release();
    return true;
}
