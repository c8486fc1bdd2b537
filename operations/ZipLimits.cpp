// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/ZipLimits.h"

#include "operations/OperationSupport.h"
#include "operations/ZipDirectory.h"

#include <QLocale>

namespace {
// Judges an archive's figures against one process-wide set of limits and words the first one
// exceeded; a figure exactly at its limit passes. The set starts from the struct's defaults, and
// current() hands out a copy, which a later setCurrent() does not change.
ZipLimits &applied()
{
    static ZipLimits limits;
    return limits;
}

// unpacked > ratio * packed, without the product overflowing; nothing packed into nothing is fine.
bool exceedsRatio(quint64 unpacked, quint64 packed, quint64 ratio)
{
    if (packed == 0) {
        return unpacked > 0;
    }
    // Dividing avoids the overflow that ratio * packed could run into. With ratio 1000 and packed
    // 2, 2000 gives 1000 remainder 0 and passes, while 2001 leaves remainder 1 and exceeds.
    const quint64 whole = unpacked / packed;
    return whole > ratio || (whole == ratio && unpacked % packed > 0);
}
} // namespace

ZipLimits ZipLimits::current()
{
    return applied();
}

void ZipLimits::setCurrent(const ZipLimits &limits)
{
    applied() = limits;
}

QString ZipLimits::excess(const ZipDirectory &directory) const
{
    return excess(directory.uncompressedSize(), directory.entryCount(), directory.compressedSize());
}

QString ZipLimits::excess(quint64 unpacked, quint64 entryCount, quint64 packed) const
{
    const QLocale locale;
    if (unpacked > unpackedBytes) {
        return hostTr("the archive would unpack to more than %1")
            .arg(locale.formattedDataSize(qint64(unpackedBytes), 0, QLocale::DataSizeTraditionalFormat));
    }
    if (entryCount > entries) {
        return hostTr("the archive holds more than %1 files and folders").arg(locale.toString(entries));
    }
    if (exceedsRatio(unpacked, packed, ratio)) {
        return hostTr("the archive would unpack to more than %1 times its size").arg(locale.toString(ratio));
    }
    return {};
}
