// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SERVERSWITCH_H
#define ORVANE_SERVERSWITCH_H

#include "settings/GameFolders.h"
#include "settings/SettingsMap.h"

class QSettings;

// The settings after switching to another detected AddOns folder of the game (another server
// or launcher). Each server keeps its own backups: the backup folder in use stays with the
// folder it was first used for (stored as backupServerFolder and backupServerPath), every
// other one gets "<that backup folder>-<server>".
SettingsMap switchGameFolder(const QSettings &stored, SettingsMap values, const GameFolders::Folder &folder);

// True when both paths name the same existing folder.
bool isSameFolder(const QString &a, const QString &b);

#endif // ORVANE_SERVERSWITCH_H
