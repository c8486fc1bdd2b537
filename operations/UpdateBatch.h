// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UPDATEBATCH_H
#define ORVANE_UPDATEBATCH_H

#include <QObject>
#include <QSet>
#include <QStringList>

class InstallJob;
class OperationHost;

// The updates Update All queued, summed up in one box once the last of them has ended. A
// cancel shows no box. Deletes itself at the end.
class UpdateBatch : public QObject
{
    Q_OBJECT

public:
    UpdateBatch(OperationHost *host, int total, QObject *parent);

    void add(InstallJob *job, const QString &title);
    // An update that could not even be queued.
    void refuse(const QString &title, const QString &reason);

private:
    void ended(InstallJob *job, const QString &title);
    void countEnd();

    OperationHost *const host;
    const int total;
    int endedCount = 0;
    int updated = 0;
    bool cancelled = false;
    QStringList failures;
    QSet<QObject *> pending;
};

#endif // ORVANE_UPDATEBATCH_H
