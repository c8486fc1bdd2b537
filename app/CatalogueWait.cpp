// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CatalogueWait.h"

#include "model/CatalogueService.h"

#include <QTimer>

CatalogueWait::CatalogueWait(int waitSeconds, QObject *parent)
    : QObject(parent)
    , waitSeconds(waitSeconds)
    , catalogue(new CatalogueService(this))
    , deadline(new QTimer(this))
{
    deadline->setSingleShot(true);
    // A coarse timer may end the wait up to a twentieth early.
    deadline->setTimerType(Qt::PreciseTimer);
    connect(deadline, &QTimer::timeout, this, [this] {
        end(tr("The catalogue service did not answer within %n second(s).", nullptr, this->waitSeconds));
    });
    connect(catalogue, &CatalogueService::downloadProgress, this, &CatalogueWait::downloadProgress);
    connect(catalogue, &CatalogueService::updated, this, [this] { end(QString()); });
    connect(catalogue, &CatalogueService::confirmed, this, [this] { end(QString()); });
    connect(catalogue, &CatalogueService::failed, this, [this] { end(catalogue->problem()); });
}

void CatalogueWait::start(bool askService)
{
    const bool kept = catalogue->readKeptCopy();
    if (kept && !askService) {
        QTimer::singleShot(0, this, [this] { end(QString()); });
        return;
    }
    deadline->start(waitSeconds * 1000);
    catalogue->request();
}

bool CatalogueWait::isLoaded() const
{
    return catalogue->isLoaded();
}

// An answer after the wait is left to the service, which keeps it for the next run.
void CatalogueWait::end(const QString &reason)
{
    if (done) {
        return;
    }
    done = true;
    deadline->stop();
    failure = reason;
    emit ended();
}
