// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/Samples.h"

#include <QElapsedTimer>
#include <algorithm>

// Times pieces of work and reduces the timings to a median, which one slow run hardly moves.
// PairedSamples fills two such sets in alternating rounds. An empty set gives 0.0, so callers that
// must tell this from a real zero need isEmpty().
double Samples::median() const
{
    if (values.isEmpty()) {
        return 0.0;
    }
    QVector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // Five values give the one at index 2; four give the mean of those at indexes 1 and 2.
    const int middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted.at(middle) : (sorted.at(middle - 1) + sorted.at(middle)) / 2.0;
}

double Samples::timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
}

PairedSamples PairedSamples::alternate(int repetitions, const std::function<void()> &measure,
                                       const std::function<void()> &floorWork)
{
    return alternate(
        repetitions, []() {}, measure, floorWork);
}

PairedSamples PairedSamples::alternate(int repetitions, const std::function<void()> &prepare,
                                       const std::function<void()> &measure,
                                       const std::function<void()> &floorWork)
{
    PairedSamples samples;
    // Round -1 is the unrecorded one, so three repetitions run everything four times, and zero
    // repetitions still run it once but record nothing.
    for (int round = -1; round < repetitions; ++round) {
        prepare();
        const double timed = Samples::timeMs(measure);
        const double floor = Samples::timeMs(floorWork);
        if (round >= 0) {
            samples.timed.add(timed);
            samples.floor.add(floor);
        }
    }
    return samples;
}
