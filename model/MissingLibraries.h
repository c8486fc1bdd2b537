// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_MISSINGLIBRARIES_H
#define ORVANE_MISSINGLIBRARIES_H

#include "model/CatalogueEntry.h"
#include "model/ItemData.h"

#include <QList>
#include <QStringList>
#include <QVector>

// The required libraries that keep listed addons from loading, each named once (ignoring case,
// as the game does), split by whether a catalogue entry brings them.
struct MissingLibraries
{
    QStringList inCatalogue;
    QStringList notInCatalogue;

    static MissingLibraries of(const QList<ItemData> &rows, const QVector<CatalogueEntry> &catalogue);
};

#endif // ORVANE_MISSINGLIBRARIES_H
