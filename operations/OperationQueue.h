// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_OPERATIONQUEUE_H
#define ORVANE_OPERATIONQUEUE_H

#include <QList>
#include <QObject>
#include <QStringList>

class OperationJob;

// Runs the jobs one at a time, in the order they came, so that no two touch the addon folders
// at once; the downloads of waiting installs run ahead, up to downloadsAhead at once.
class OperationQueue : public QObject
{
    Q_OBJECT

public:
    static const int downloadsAhead = 4;

    explicit OperationQueue(QObject *parent);
    ~OperationQueue() override;

    // The first of the folders that a running or waiting job works on; empty when none is.
    QString queuedFolder(const QStringList &folders) const;
    // Takes the job over and starts it when it is the only one.
    void enqueue(OperationJob *job);
    // Stops the running job and drops the waiting ones.
    void cancelAll();

    // The running job and the waiting ones.
    int count() const { return waiting.size() + (current ? 1 : 0); }
    int waitingCount() const { return waiting.size(); }

signals:
    void changed();
    // The queue is empty again; cancelled when Cancel emptied it.
    void idle(bool cancelled);

private:
    void startNext();
    void currentFinished();
    void startDownloads();

    OperationJob *current = nullptr;
    QList<OperationJob *> waiting;
    bool cancelling = false;
};

#endif // ORVANE_OPERATIONQUEUE_H
