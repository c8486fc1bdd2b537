// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_SETTINGSSANDBOX_H
#define ORVANE_TEST_SETTINGSSANDBOX_H

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Points the user-scope settings, and the cache folder with the catalogue's copy, at a fresh
// temporary folder for the sandbox's lifetime.
class SettingsSandbox
{
public:
    SettingsSandbox();
    ~SettingsSandbox();

    QString folder() const { return dir.path(); }
    // The file the program's settings land in.
    QString settingsFile() const;
    // A value as the program stored it in its settings, read afresh.
    static QVariant storedValue(const QString &key);

private:
    QTemporaryDir dir;
    const QByteArray previousCacheHome;
};

#endif // ORVANE_TEST_SETTINGSSANDBOX_H
