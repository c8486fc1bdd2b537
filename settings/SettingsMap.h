// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SETTINGSMAP_H
#define ORVANE_SETTINGSMAP_H

#include <QHash>
#include <QString>
#include <QVariant>

class QSettings;

using SettingsMap = QHash<QString, QVariant>;

// The keys with their defaults (see AppSettings); the home folder is read at the call.
SettingsMap defaultSettings();

// The stored values laid over the defaults; never writes.
SettingsMap readSettings(const QSettings &settings, const SettingsMap &defaults);

// Adds the keys the store lacks, leaving stored values alone, then syncs.
void writeMissingSettings(QSettings &settings, const SettingsMap &defaults);

// Writes every key of the map, then syncs.
void writeSettings(QSettings &settings, const SettingsMap &values);

QString savedVariablesPathFor(const QString &addonFolderPath);

#endif // ORVANE_SETTINGSMAP_H
