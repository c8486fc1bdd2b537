// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SERVERSWITCH_H
#define ORVANE_SERVERSWITCH_H

#include "settings/GameFolders.h"
#include "settings/SettingsMap.h"

#include <optional>

class QSettings;

// The settings after switching to another detected AddOns folder of the game (another server
// or launcher). Each folder keeps its own backups: the backup folder in use stays with the
// folder it was first used for (stored as backupServerFolder and backupServerPath), every
// other one gets the one it has in the chosen folders (see ChosenGameFolders), named when it
// is first chosen.
SettingsMap switchGameFolder(const QSettings &stored, SettingsMap values, const GameFolders::Folder &folder);

// The settings after the player took the folder found at the first start: it takes the backup
// folder as it is, and becomes a chosen folder.
SettingsMap useFirstGameFolder(const QSettings &stored, SettingsMap values,
                               const GameFolders::Folder &folder);

// The settings the settings dialog accepted, with the chosen folders following them: the addon
// folder becomes a chosen one (with what Detect found of it), and keeps the backup and saved
// variables folders the player set. A backup folder left as it was, after Detect changed the
// addon folder, becomes the found folder's own.
SettingsMap acceptFolderSettings(const QSettings &stored, SettingsMap values,
                                 const std::optional<GameFolders::Folder> &detected);

// True when both paths name the same existing folder.
bool isSameFolder(const QString &a, const QString &b);

#endif // ORVANE_SERVERSWITCH_H
