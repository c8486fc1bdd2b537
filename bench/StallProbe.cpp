// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/StallProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

StallProbe::Result StallProbe::run(const std::function<void()> &start, const std::function<bool()> &done,
                                   int timeoutMs)
{
    Result result;
    QElapsedTimer wall;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        result.longestGapMs = qMax(result.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.start();
    });
    wall.start();
    sinceTick.start();
    ticker.start(1);
    start();
    while (!done() && wall.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The stretch since the last tick counts too: it may be the longest.
    result.longestGapMs = qMax(result.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
    result.wallMs = wall.nsecsElapsed() / 1e6;
    result.finished = done();
    return result;
}
