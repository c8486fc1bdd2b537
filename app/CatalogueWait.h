// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUEWAIT_H
#define ORVANE_CATALOGUEWAIT_H

#include <QObject>
#include <QString>

class CatalogueService;
class QTimer;

// The catalogue for one command line run: the kept copy, checked with the service for at most a
// given number of seconds. A launch hook must not hold the game for a service that hangs, so
// after the wait the run goes on with the kept copy, and problem() says why.
class CatalogueWait : public QObject
{
    Q_OBJECT

public:
    CatalogueWait(int waitSeconds, QObject *parent);

    // Reads the kept copy and asks the service, unless the copy alone is wanted and there is
    // one; ended() follows once, later.
    void start(bool askService);

    CatalogueService *service() const { return catalogue; }
    // A copy is in use, from the service or kept.
    bool isLoaded() const;
    // Why the service's answer is not in use; empty when it is, or was not asked for.
    QString problem() const { return failure; }

signals:
    void ended();
    // The service's answer in bytes as it comes.
    void downloadProgress(qint64 received, qint64 total);

private:
    void end(const QString &reason);

    const int waitSeconds;
    CatalogueService *catalogue;
    QTimer *deadline;
    QString failure;
    bool done = false;
};

#endif // ORVANE_CATALOGUEWAIT_H
