// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UNPACKWATCH_H
#define ORVANE_UNPACKWATCH_H

#include "operations/ZipLimits.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Holds what an archiver writes into a folder to the zip limits, as an archive's directory may
// claim far less than its data inflates to: the folder is walked on the worker threads every
// 100 ms while the archiver runs and once more after it has ended.
class UnpackWatch : public QObject
{
    Q_OBJECT

public:
    struct Measure
    {
        quint64 bytes = 0;
        quint64 entries = 0;
    };

    // Every entry below the folder, links not followed, and the bytes of its files. File work:
    // for the worker threads.
    static Measure measure(const QString &folder);

    // Only what comes beyond `before` counts; packedBytes is the archive's size on disk.
    UnpackWatch(const QString &folder, const Measure &before, quint64 packedBytes, QObject *parent);

    void start();
    // To be called once the archiver has ended: finished() follows after a last walk.
    void finish();

signals:
    // While the archiver runs, once at most: the reason in a player's words.
    void exceeded(const QString &reason);
    // After finish(), with the reason or an empty text when the folder stayed within the limits.
    void finished(const QString &reason);

private:
    void walk();
    void walked(const Measure &now);

    const QString folder;
    const Measure before;
    const quint64 packedBytes;
    const ZipLimits limits;
    QTimer timer;
    QString reason;
    bool walking = false;
    bool ending = false;
    bool lastWalkStarted = false;
};

#endif // ORVANE_UNPACKWATCH_H
