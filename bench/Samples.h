// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_SAMPLES_H
#define ORVANE_BENCH_SAMPLES_H

#include <QVector>
#include <functional>

// Repeated measurements of one quantity; only their median is ever reported.
class Samples
{
public:
    void add(double value) { values.append(value); }
    bool isEmpty() const { return values.isEmpty(); }
    int size() const { return values.size(); }
    double median() const;

    // Milliseconds spent in one call of the function.
    static double timeMs(const std::function<void()> &work);

private:
    QVector<double> values;
};

// A measure and its floor, taken in turn so that both see the same machine load.
struct PairedSamples
{
    Samples timed;
    Samples floor;

    // One unrecorded round first, so that both start from warm caches.
    static PairedSamples alternate(int repetitions, const std::function<void()> &measure,
                                   const std::function<void()> &floorWork);
    // The same, with untimed preparation before each measurement.
    static PairedSamples alternate(int repetitions, const std::function<void()> &prepare,
                                   const std::function<void()> &measure,
                                   const std::function<void()> &floorWork);
};

#endif // ORVANE_BENCH_SAMPLES_H
