// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUEENTRY_H
#define ORVANE_CATALOGUEENTRY_H

#include "model/ItemData.h"

#include <QString>
#include <QStringList>

class CacheDecoder;
class CacheEncoder;
struct AddonRef;

// The fields the program reads from one catalogue entry. The model keeps the catalogue as these
// alone (CatalogueReader reads them from the service's document), and the cache stores exactly
// them.
struct CatalogueEntry
{
    // Fills the fields every record takes from its catalogue entry: uid, the three counters,
    // the page address and the remote version.
    void fillRecord(ItemData &item) const;
    // Fills the fields an operation takes from the entry: the page address, the catalogue's
    // version and the bundled folders.
    void fillAddon(AddonRef &addon) const;
    // False for the categories whose entries are never offered for install.
    bool isOffered() const;
    // Where the manifest lies once the entry is installed in the AddOns folder.
    QString manifestPathIn(const QString &addonFolderPath) const;
    // What an install of the entry works on: installed, with that manifest, when the AddOns
    // folder holds one for it already.
    AddonRef addonIn(const QString &addonFolderPath, const QString &foundManifest) const;
    // The cache's form of the entry: its fields in declaration order.
    void encode(CacheEncoder &encoder) const;
    // Reads that form back; false when the bytes do not hold it.
    bool decode(CacheDecoder &decoder);

    QString uid;
    QString categoryId;
    QString version;
    QString name;
    QString authorName;
    QString addonDir;
    // The further folders of "UIDir", which the entry's archive brings along with addonDir.
    QStringList bundledDirs;
    QString fileInfoUrl;
    QString downloadTotal;
    QString downloadMonthly;
    QString favoriteTotal;
};

#endif // ORVANE_CATALOGUEENTRY_H
