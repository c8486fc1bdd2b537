// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UnpackWatch.h"

#include "operations/WorkerTask.h"

#include <QDirIterator>
#include <QFileInfo>
#include <limits>

namespace {
const int interval = 100;

quint64 saturatingSum(quint64 a, quint64 b)
{
    const quint64 most = std::numeric_limits<quint64>::max();
    // Comparing with most - b keeps the test itself from overflowing: with b = 10, an a above most
    // - 10 gives most instead of wrapping to a small total.
    return a > most - b ? most : a + b;
}

quint64 beyond(quint64 now, quint64 before)
{
    // If files went since the first measure, say 500 bytes before and 300 now, the unsigned
    // difference would wrap to a huge value.
    return now > before ? now - before : 0;
}
} // namespace

UnpackWatch::Measure UnpackWatch::measure(const QString &folder)
{
    Measure measure;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        ++measure.entries;
        // A link counts as an entry only, as size() would give the size of its target.
        if (!info.isSymLink() && info.isFile()) {
            measure.bytes = saturatingSum(measure.bytes, quint64(info.size()));
        }
    }
    return measure;
}

UnpackWatch::UnpackWatch(const QString &folder, const Measure &before, quint64 packedBytes, QObject *parent)
    : QObject(parent)
    , folder(folder)
    , before(before)
    , packedBytes(packedBytes)
    , limits(ZipLimits::current())
{
    timer.setInterval(interval);
    connect(&timer, &QTimer::timeout, this, [this] {
        // A walk of a large folder may take longer than the interval; the next tick waits.
        if (!walking && !ending) {
            walk();
        }
    });
}

void UnpackWatch::start()
{
    timer.start();
}

void UnpackWatch::finish()
{
    timer.stop();
    ending = true;
    if (!reason.isEmpty()) {
        // No walk is running here, as the timer stopped when the reason was found; the signal is
        // put off until finish() has returned.
        QTimer::singleShot(0, this, [this] { emit finished(reason); });
        return;
    }
    // A walk still running may have missed the archiver's last files.
    if (!walking) {
        lastWalkStarted = true;
        walk();
    }
}

void UnpackWatch::walk()
{
    walking = true;
    // The worker gets only a copy of the path; walked() runs on this object's thread, so the flags
    // need no lock.
    runOnWorker(
        this, [path = folder] { return measure(path); }, [this](const Measure &now) { walked(now); });
}

void UnpackWatch::walked(const Measure &now)
{
    walking = false;
    reason = limits.excess(beyond(now.bytes, before.bytes), beyond(now.entries, before.entries), packedBytes);
    if (!ending) {
        if (!reason.isEmpty()) {
            timer.stop();
            emit exceeded(reason);
        }
        return;
    }
    // If finish() came during a timer's walk, that walk arrives here with lastWalkStarted false:
    // an excess is reported at once, otherwise one more walk decides.
    if (!reason.isEmpty() || lastWalkStarted) {
        emit finished(reason);
        return;
    }
    lastWalkStarted = true;
    walk();
}
