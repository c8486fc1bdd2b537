// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_PEAKMEMORY_H
#define ORVANE_TEST_PEAKMEMORY_H

#include <QtGlobal>

// How far this process's resident memory peaked above where it stood when the object was made;
// the kernel's peak mark is reset for it.
class PeakMemory
{
public:
    PeakMemory();
    // False where the kernel does not let the peak be reset.
    bool isValid() const { return valid; }
    qint64 grownBytes() const;

private:
    static qint64 residentPeak();

    bool valid = false;
    qint64 start = 0;
};

#endif // ORVANE_TEST_PEAKMEMORY_H
