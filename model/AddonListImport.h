// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONLISTIMPORT_H
#define ORVANE_ADDONLISTIMPORT_H

#include "model/AddonListFile.h"
#include "model/CatalogueEntry.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What an addon list brings to this machine: only each entry's UID counts, looked up in the
// catalogue, which names the folders. An addon the game already loads here, at any depth and
// whatever its version, is left as it is.
class AddonListImport
{
public:
    // The catalogue entries to install, in the list's order, each once.
    QVector<CatalogueEntry> missing;
    // The entries the catalogue does not offer, by the title (or folder, or UID) the file gives.
    QStringList unknown;
    // The entries already here.
    int present = 0;

    // Scans the AddOns folder: for a worker thread.
    static AddonListImport plan(const QVector<AddonListFile::Entry> &entries,
                                const QVector<CatalogueEntry> &catalogue, const QString &addonFolderPath);
    // The name a person knows the entry by.
    static QString shownName(const AddonListFile::Entry &entry);
};

#endif // ORVANE_ADDONLISTIMPORT_H
