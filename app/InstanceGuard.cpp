// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InstanceGuard.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString settingsFolder()
{
    return QFileInfo(SettingsStore().fileName()).absolutePath();
}
} // namespace

InstanceGuard::InstanceGuard()
    : settingsLock(settingsFolder() + QStringLiteral("/instance.lock"))
{
    // A running instance holds the lock for as long as it likes; only a dead owner frees it.
    settingsLock.setStaleLockTime(0);
}

bool InstanceGuard::acquire()
{
    QDir().mkpath(settingsFolder());
    // A settings folder that cannot take the lock keeps nobody from working.
    return settingsLock.tryLock(0) || settingsLock.error() != QLockFile::LockFailedError;
}
