// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLSELECTION_H
#define ORVANE_INSTALLSELECTION_H

#include "model/CatalogueEntry.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The catalogue entries that --install NAME... asks for, each once, in the order asked. A name
// is an entry's folder name (ignoring case, as the game does) or its UID; an entry the window
// never offers does not count. The names that match none are added to unknown.
QVector<CatalogueEntry> selectInstallEntries(const QStringList &names,
                                             const QVector<CatalogueEntry> &catalogue, QStringList *unknown);

#endif // ORVANE_INSTALLSELECTION_H
