// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SETTINGSSTORE_H
#define ORVANE_SETTINGSSTORE_H

#include <QSettings>

// The program's settings file, orvane/config.conf in the user's configuration folder. The window,
// the command line and the instance guard all open it through here, so they agree on the file.
class SettingsStore : public QSettings
{
public:
    SettingsStore();
};

#endif // ORVANE_SETTINGSSTORE_H
