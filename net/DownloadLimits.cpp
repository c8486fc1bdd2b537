// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "net/DownloadLimits.h"

#include <array>

namespace {
constexpr qint64 mebibyte = 1024 * 1024;
constexpr int documentMs = 2 * 60 * 1000;

// Documents are held in memory whole, so they end by the clock; an archive is streamed to disk and
// may take long on a slow line as long as it keeps moving.
// Indexed by DownloadKind.
std::array<DownloadLimits, 3> table{{
    {64 * mebibyte, documentMs, 0, 0},
    {4 * mebibyte, documentMs, 0, 0},
    {512 * mebibyte, 0, 64 * 1024, 60 * 1000},
}};
} // namespace

DownloadLimits downloadLimits(DownloadKind kind)
{
    return table.at(static_cast<std::size_t>(kind));
}

void setDownloadLimits(DownloadKind kind, const DownloadLimits &newLimits)
{
    table.at(static_cast<std::size_t>(kind)) = newLimits;
}
