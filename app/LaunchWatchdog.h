// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LAUNCHWATCHDOG_H
#define ORVANE_LAUNCHWATCHDOG_H

// The launch hook's guarantee that the game starts: before any Qt object exists the process
// forks, the child does the work, and the parent, which has built nothing and changed no
// signal, waits for the child's end for at most the time limit. Then it asks the child to stop
// (SIGTERM: the child cancels its job, a folder swap ends first), kills it when it has not
// ended five seconds later, and starts the command whatever the child's end was.
class LaunchWatchdog
{
public:
    enum class Role { Child, Parent, Alone };

    // The index in argv of the command after the first "--"; 0 when there is none.
    static int commandIndex(int argc, char **argv);
    // The --time-limit before the command, read without Qt; the default when it is not given
    // or not a number, for the child then tells the player.
    static int timeLimit(int argc, char **argv, int commandIndex);

    // Child: the work is to be done here, and the process ends after it. Parent: the child has
    // ended or been stopped. Alone: no child could be made, so the work is done here as well.
    static Role split(int timeLimitSeconds);
    // True in the child made by split.
    static bool isWatchedChild();

    // Default seconds of --time-limit, and of the grace after SIGTERM.
    static constexpr int defaultTimeLimit = 60;
    static constexpr int graceSeconds = 5;
};

#endif // ORVANE_LAUNCHWATCHDOG_H
