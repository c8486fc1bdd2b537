// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueRetry.h"

#include <QTimer>

namespace {
qint64 firstGapMs = 30 * 1000;
} // namespace

CatalogueRetry::CatalogueRetry(QObject *parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &CatalogueRetry::due);
}

void CatalogueRetry::failed()
{
    qint64 gap = firstGapMs;
    // With the first gap of 30 s, the failures in a row wait 30, 60, 120 and 240 s; the fifth
    // doubles to 480 s and is cut to 300 s below. Stopping at the cap also keeps a long run of
    // failures from overflowing the gap.
    for (int k = 0; k < failures && gap < capMs; ++k) {
        gap *= 2;
    }
    ++failures;
    timer->start(static_cast<int>(qMin(gap, capMs)));
}

void CatalogueRetry::hold()
{
    // The failure count stays, so if this request fails too, the gap goes on growing.
    timer->stop();
}

void CatalogueRetry::reset()
{
    timer->stop();
    failures = 0;
}

bool CatalogueRetry::isDue() const
{
    return timer->isActive();
}

qint64 CatalogueRetry::gapMs() const
{
    return timer->isActive() ? timer->interval() : 0;
}

void CatalogueRetry::setFirstGapMs(qint64 milliseconds)
{
    firstGapMs = milliseconds;
}
