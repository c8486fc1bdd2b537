// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_STALLPROBE_H
#define ORVANE_BENCH_STALLPROBE_H

#include <functional>

// Runs the event loop until done() holds, with a 1 ms timer beside the work, and measures the
// longest gap between two of its ticks: how long the window would have stopped repainting.
class StallProbe
{
public:
    struct Result
    {
        double longestGapMs = 0;
        double wallMs = 0;
        bool finished = false;
    };

    // start() begins the work; the loop ends when done() holds or after timeoutMs.
    static Result run(const std::function<void()> &start, const std::function<bool()> &done, int timeoutMs);
};

#endif // ORVANE_BENCH_STALLPROBE_H
