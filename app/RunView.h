// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_RUNVIEW_H
#define ORVANE_RUNVIEW_H

#include <QString>
#include <QStringList>
#include <functional>

// What a command line run shows besides its lines, when a window stands in for the terminal
// (game mode has none). The core knows only this; the window that fills it in comes from main.
class RunView
{
public:
    virtual ~RunView() = default;

    // The step under way; an empty step is the end of one.
    virtual void showProgress(int current, int total, const QString &step) = 0;
    // What failed, shown at the end for a moment.
    virtual void showFailures(const QStringList &failures) = 0;

    // Called when the player wants the game now; closing the window counts as that.
    std::function<void()> startNow;
};

#endif // ORVANE_RUNVIEW_H
