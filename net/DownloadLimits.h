// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_DOWNLOADLIMITS_H
#define ORVANE_DOWNLOADLIMITS_H

#include <QtGlobal>

// What one download may take. A server may send without end or one byte at a time, so every
// download is bounded in size and in time.
struct DownloadLimits
{
    // Decoded body bytes: what is kept after Qt's own gzip decoding.
    qint64 maxBytes = 0;
    // The whole download must be over within this; 0 sets no such limit.
    int overallMs = 0;
    // At least minBytes must arrive in each window of windowMs; windowMs 0 sets no such limit.
    qint64 minBytes = 0;
    int windowMs = 0;
};

enum class DownloadKind { Catalogue, Details, Archive };

DownloadLimits downloadLimits(DownloadKind kind);
// Test hook: only downloads started afterwards use the new limits.
void setDownloadLimits(DownloadKind kind, const DownloadLimits &limits);

#endif // ORVANE_DOWNLOADLIMITS_H
