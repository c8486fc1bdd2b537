// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "SettingsSandbox.h"

#include "app/Constants.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// Sends user-scope settings and the cache to a temporary folder, and puts both back on
// destruction. QSettings objects that exist already keep their path, so the sandbox has to be made
// before them.
SettingsSandbox::SettingsSandbox()
    : previousCacheHome(qgetenv("XDG_CACHE_HOME"))
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
}

SettingsSandbox::~SettingsSandbox()
{
    qputenv("XDG_CACHE_HOME", previousCacheHome);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString SettingsSandbox::settingsFile() const
{
    // Follows the layout QSettings uses under the path set in the constructor: organization
    // folder, then application name with .conf.
    return dir.path() + QDir::separator() + settingsOrganization + QDir::separator() + settingsApplication
        + QStringLiteral(".conf");
}

QVariant SettingsSandbox::storedValue(const QString &key)
{
    const SettingsStore settings;
    return settings.value(key);
}
