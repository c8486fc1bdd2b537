// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_KNOWNGAMEFOLDERS_H
#define ORVANE_KNOWNGAMEFOLDERS_H

#include "settings/GameFolders.h"
#include "settings/SettingsMap.h"

#include <QVector>

class QSettings;

// The game's folders the player can switch between: the ones found under the home folder, the
// ones chosen before, and the one in use, each once, in server order.
QVector<GameFolders::Folder> knownGameFolders(const QSettings &stored, const SettingsMap &values);

// The same order at every start: by server (live, liveeu, pts, then any other), then by source,
// then by path.
QVector<GameFolders::Folder> inServerOrder(QVector<GameFolders::Folder> folders);

// The game's own name of the server a folder belongs to; false for any other name.
bool isServerName(const QString &server);

#endif // ORVANE_KNOWNGAMEFOLDERS_H
