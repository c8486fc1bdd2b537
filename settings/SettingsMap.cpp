// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/SettingsMap.h"

#include "app/Constants.h"

#include <QDir>
#include <QSettings>

// Moves settings between a QSettings store and a map, whose keys decide what is touched: other
// keys in the store are neither read nor changed. A default counts only while its key is absent.
// Both writers sync once after their loop, not per key.
SettingsMap readSettings(const QSettings &settings, const SettingsMap &defaults)
{
    SettingsMap values;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        values.insert(it.key(), settings.value(it.key(), it.value()));
    }
    return values;
}

void writeMissingSettings(QSettings &settings, const SettingsMap &defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!settings.contains(it.key())) {
            settings.setValue(it.key(), it.value());
        }
    }
    settings.sync();
}

void writeSettings(QSettings &settings, const SettingsMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
    settings.sync();
}

QString savedVariablesPathFor(const QString &addonFolderPath)
{
    const QString sep = QDir::separator();
    // Swaps the last part of the path: /g/live/AddOns is cut to /g/live, then the separator and
    // the folder name follow.
    return addonFolderPath.section(sep, 0, -2) + sep + savedVariablesDirName;
}
