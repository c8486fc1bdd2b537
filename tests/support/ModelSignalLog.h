// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_MODELSIGNALLOG_H
#define ORVANE_TEST_MODELSIGNALLOG_H

#include <QObject>
#include <QStringList>

class QAddonListModel;

// Records the list model's row, reset, data, progress and list signals in the order they arrive,
// as "removed 0-2", "inserted 3-3", "reset", "changed 0-3 roles 0", "percent 1/4 Refresh",
// "percent 4/4" and "addonsListChanged".
class ModelSignalLog : public QObject
{
public:
    explicit ModelSignalLog(QAddonListModel *model);

    QStringList events;
    // Only the progress reports, without the "percent " prefix.
    QStringList percents() const;
};

#endif // ORVANE_TEST_MODELSIGNALLOG_H
