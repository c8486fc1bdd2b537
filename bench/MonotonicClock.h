// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_MONOTONICCLOCK_H
#define ORVANE_BENCH_MONOTONICCLOCK_H

#include <QtGlobal>
#include <ctime>

// Nanoseconds on the clock every process of the machine shares, so that the start-up child
// can say when it was ready and the parent can time the start without the child's exit.
inline qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

#endif // ORVANE_BENCH_MONOTONICCLOCK_H
