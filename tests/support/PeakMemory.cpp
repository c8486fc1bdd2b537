// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "PeakMemory.h"

#include <QFile>

PeakMemory::PeakMemory()
{
    // Writing 5 resets the peak resident size (VmHWM) to the current one.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    valid = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    start = residentPeak();
    valid = valid && start > 0;
}

qint64 PeakMemory::grownBytes() const
{
    return residentPeak() - start;
}

qint64 PeakMemory::residentPeak()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}
