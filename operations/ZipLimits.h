// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ZIPLIMITS_H
#define ORVANE_ZIPLIMITS_H

#include <QString>
#include <QtGlobal>

class ZipDirectory;

// The most an addon archive may hold. It is checked on the archive's own directory before
// anything is unpacked, as a bomb fills the disk long before its folder could be looked at, and
// on what the archiver writes while it runs, as the directory's sizes may lie.
struct ZipLimits
{
    quint64 unpackedBytes = quint64(2) << 30;
    quint64 entries = 50000;
    // Unpacked over packed size: addons stay far below it, zeros packed by deflate just above.
    quint64 ratio = 1000;

    // The limits that install and restore apply; tests lower them to keep their archives small.
    static ZipLimits current();
    static void setCurrent(const ZipLimits &limits);

    // What the directory goes beyond, as a reason in a player's words, or an empty text.
    QString excess(const ZipDirectory &directory) const;
    // The same for that many unpacked bytes and entries out of an archive of packed bytes.
    QString excess(quint64 unpacked, quint64 entryCount, quint64 packed) const;
};

#endif // ORVANE_ZIPLIMITS_H
