// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/LastRunNotice.h"

#include "model/UpdateLog.h"

#include <QFile>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QtConcurrent>

namespace {
// The run's end when it was not shown before, marked as shown now.
std::optional<UpdateLog::Outcome> takeUnshown(const QString &logPath, const QString &markerPath)
{
    const std::optional<UpdateLog::Outcome> outcome = UpdateLog::lastOutcome(logPath);
    if (!outcome) {
        return std::nullopt;
    }
    const QByteArray mark = outcome->endedAt.toString(Qt::ISODate).toUtf8();
    QFile marker(markerPath);
    if (marker.open(QIODevice::ReadOnly) && marker.read(256).trimmed() == mark) {
        return std::nullopt;
    }
    // A marker that cannot be written shows the outcome again next time, rather than never.
    QSaveFile written(markerPath);
    if (written.open(QIODevice::WriteOnly) && written.write(mark + '\n') == mark.size() + 1) {
        written.commit();
    }
    return outcome;
}
} // namespace

LastRunNotice::LastRunNotice(QObject *parent)
    : QObject(parent)
{
}

void LastRunNotice::start()
{
    auto *watcher = new QFutureWatcher<std::optional<UpdateLog::Outcome>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        const std::optional<UpdateLog::Outcome> outcome = watcher->result();
        if (outcome) {
            emit found(tr("Before the last game start: %1 updated, %2 failed")
                           .arg(outcome->updated)
                           .arg(outcome->failed));
        }
    });
    watcher->setFuture(QtConcurrent::run(takeUnshown, UpdateLog::filePath(), UpdateLog::shownMarkerPath()));
}
