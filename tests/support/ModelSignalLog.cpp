// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModelSignalLog.h"

#include "model/QAddonListModel.h"

// Turns the model's signals into short lines of text in one list, so that a test can check their
// order across kinds. Signals sent before the log is made are missed. percents() later picks its
// lines out by their prefix, so the wording here and the cut there must change together.
ModelSignalLog::ModelSignalLog(QAddonListModel *model)
{
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        events << QStringLiteral("removed %1-%2").arg(first).arg(last);
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        events << QStringLiteral("inserted %1-%2").arg(first).arg(last);
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { events << QStringLiteral("reset"); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) {
                // In Qt an empty role list means that any role may have changed, so "roles 0" is
                // the widest change.
                events << QStringLiteral("changed %1-%2 roles %3")
                              .arg(topLeft.row())
                              .arg(bottomRight.row())
                              .arg(roles.size());
            });
    connect(model, &QAddonListModel::percent, this, [this](int current, int total, const QString &msg) {
        // The message goes in last, so a "%1" within it stays as it is; trimmed() drops the blank
        // left by an empty one.
        events << QStringLiteral("percent %1/%2 %3").arg(current).arg(total).arg(msg).trimmed();
    });
    connect(model, &QAddonListModel::addonsListChanged, this,
            [this] { events << QStringLiteral("addonsListChanged"); });
}

QStringList ModelSignalLog::percents() const
{
    QStringList reports;
    for (const QString &event : events) {
        if (event.startsWith(QLatin1String("percent "))) {
            // Skips the 8 characters of "percent ", leaving "1/4 Refresh".
            reports << event.mid(8);
        }
    }
    return reports;
}
