// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_GAMEPROCESS_H
#define ORVANE_GAMEPROCESS_H

#include <QString>

// Whether the game runs: it rewrites its saved settings when the player logs out, so settings
// brought back while it runs would be lost.
class GameProcess
{
public:
    // A process whose command line names eso64.exe or eso.exe, with a Unix or Windows path.
    static bool isRunning();
    // The folder read instead of /proc: tests fill one with <pid>/cmdline files. Empty resets.
    static void setProcRoot(const QString &path);
};

#endif // ORVANE_GAMEPROCESS_H
