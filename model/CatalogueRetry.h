// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUERETRY_H
#define ORVANE_CATALOGUERETRY_H

#include <QObject>

class QTimer;

// When to ask the service again after it could not be asked: a first gap, then each gap twice
// the one before, up to a cap, until an answer comes.
class CatalogueRetry : public QObject
{
    Q_OBJECT

public:
    explicit CatalogueRetry(QObject *parent);

    // A request failed: the next one is due after the next gap.
    void failed();
    // A request is under way: the one due waits for its outcome.
    void hold();
    // The service answered: nothing is due, and a later failure starts from the first gap again.
    void reset();

    bool isDue() const;
    // The gap before the retry that is due; 0 when none is.
    qint64 gapMs() const;
    // Test hook: the first gap.
    static void setFirstGapMs(qint64 milliseconds);

    static constexpr qint64 capMs = 5 * 60 * 1000;

signals:
    void due();

private:
    QTimer *timer;
    int failures = 0;
};

#endif // ORVANE_CATALOGUERETRY_H
