// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_WORKERTASK_H
#define ORVANE_WORKERTASK_H

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

// Runs work on the worker threads and hands its result to done on the context's thread, unless
// the context has gone by then. work must only use what it holds by value.
template <typename Work, typename Done> void runOnWorker(QObject *context, Work work, Done done)
{
    using Result = decltype(work());
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, context, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

#endif // ORVANE_WORKERTASK_H
