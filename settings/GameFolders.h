// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_GAMEFOLDERS_H
#define ORVANE_GAMEFOLDERS_H

#include <QString>
#include <QVector>

// Finds the game's AddOns folders in the places the usual Linux launchers put a WINE prefix,
// under the home folder. Only known places are looked at, so it stays quick on a full home.
class GameFolders
{
public:
    struct Folder
    {
        QString addonFolder; // <...>/Elder Scrolls Online/<server>/AddOns, links resolved
        QString savedVariablesFolder; // the SavedVariables folder beside it
        QString server; // live, liveeu or pts
        QString source; // the launcher, translated for the player
    };

    // Every existing AddOns folder once, the most recently changed first.
    static QVector<Folder> find();
};

#endif // ORVANE_GAMEFOLDERS_H
