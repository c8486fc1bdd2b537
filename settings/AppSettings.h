// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_APPSETTINGS_H
#define ORVANE_APPSETTINGS_H

#include "settings/SettingsMap.h"

#include <QString>

// The program's settings as one typed value. Each key is named once, in AppSettings.cpp; the
// store, the model and the settings dialog all go through this value.
struct AppSettings
{
    QString addonFolderPath;
    QString backupPath;
    bool useTar = true;
    bool useZip = false;
    QString tarCommand;
    QString zipCommand;
    QString tarExtractCommand;
    QString zipExtractCommand;
    // Empty until chosen: the dialog then offers the folder beside the addon folder.
    QString savedVarsPath;
    bool backupSaved = false;
    // Every update and reinstall first archives the addon's folder (never its saved settings).
    bool backupBeforeUpdate = true;
    // How many older backups of each addon the history keeps, 0 to 20.
    int backupHistory = 3;

    // The defaults; the home folder is read at the call.
    static AppSettings defaults();
    // The values of the map laid over the defaults.
    static AppSettings fromMap(const SettingsMap &values);
    SettingsMap toMap() const;
};

#endif // ORVANE_APPSETTINGS_H
