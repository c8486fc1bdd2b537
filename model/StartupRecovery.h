// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_STARTUPRECOVERY_H
#define ORVANE_STARTUPRECOVERY_H

#include "settings/AppSettings.h"

#include <QFuture>

// What the window and the command line both do before they look at any addon: recoverAtStart
// over the set folders and the folder of the program's catalogue cache.
QFuture<void> recoverProgramFolders(const AppSettings &settings);

#endif // ORVANE_STARTUPRECOVERY_H
