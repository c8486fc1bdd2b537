// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_LINEARCATALOGUESCAN_H
#define ORVANE_BENCH_LINEARCATALOGUESCAN_H

#include "model/CatalogueEntry.h"
#include "model/ItemData.h"

#include <QList>
#include <QString>
#include <QVector>

// The installed scan done the naive way, searching the catalogue from its start for every
// folder. It runs only in the benchmark, to show what the model's index saves.
class LinearCatalogueScan
{
public:
    static QList<ItemData> run(const QString &addonFolder, const QString &backupFolder,
                               const QVector<CatalogueEntry> &catalogue);
};

#endif // ORVANE_BENCH_LINEARCATALOGUESCAN_H
