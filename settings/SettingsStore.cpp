// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/SettingsStore.h"

#include "app/Constants.h"

SettingsStore::SettingsStore()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope, settingsOrganization, settingsApplication)
{
}
