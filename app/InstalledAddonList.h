// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLEDADDONLIST_H
#define ORVANE_INSTALLEDADDONLIST_H

#include "model/CatalogueEntry.h"
#include "model/IndexedCatalogue.h"
#include "model/InstalledScan.h"
#include "operations/AddonRef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The installed addons as the window's installed list has them: one scan of the AddOns folder
// that writes nothing, matched against a catalogue, sorted by folder name ignoring case.
class InstalledAddonList
{
public:
    struct Addon
    {
        QString folder;
        // The title, versions and page address the jobs take.
        AddonRef ref;
        QString recordedVersion;
        bool inCatalogue = false;
        bool held = false;
        QStringList missingLibraries;

        // The one update rule, the window's.
        bool hasUpdate() const;
        // Held, with a version the update rule would take otherwise.
        bool isHeldBack() const;
        // "held", "up-to-date", "update" or "not-in-catalogue"; never translated.
        QString status() const;
    };

    // Without a catalogue every addon is not in the catalogue.
    InstalledAddonList(const QString &addonFolderPath, const QVector<CatalogueEntry> &catalogue);
    // The same from a scan made before, so that it may run while the catalogue is read or asked for.
    InstalledAddonList(InstalledScan::Result scanned, const IndexedCatalogue &catalogue);
    // The scan the list is made of; it writes nothing, and may run on a worker thread.
    static InstalledScan::Result scan(const QString &addonFolderPath);

    const QVector<Addon> &addons() const { return list; }
    QVector<AddonRef> refs() const;
    // One line per addon: folder, title, version, catalogue version, status and the missing
    // required libraries joined with ",", separated by tabs.
    QByteArray tabSeparated() const;
    // An array of objects with the same values under fixed keys.
    QByteArray json() const;

private:
    QVector<Addon> list;
};

#endif // ORVANE_INSTALLEDADDONLIST_H
