// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUEENTRY_H
#define ORVANE_CATALOGUEENTRY_H

#include "model/CataloguePool.h"
#include "model/ItemData.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

struct AddonRef;

// The fields the program reads from one catalogue entry (CatalogueReader reads them from the
// service's document, and the cache stores exactly them): a handle into the pool that holds the
// catalogue's texts, which it keeps alive. A default entry has every text empty.
class CatalogueEntry
{
public:
    using Field = CataloguePool::Field;

    CatalogueEntry() = default;
    CatalogueEntry(std::shared_ptr<const CataloguePool> pool, int index);
    // Every entry of the pool, in its order.
    static QVector<CatalogueEntry> allOf(const std::shared_ptr<const CataloguePool> &pool);

    QStringView view(Field field) const { return pool ? pool->text(index, field) : QStringView(); }
    QString text(Field field) const { return view(field).toString(); }

    QString uid() const { return text(Field::Uid); }
    QString categoryId() const { return text(Field::CategoryId); }
    QString version() const { return text(Field::Version); }
    QString name() const { return text(Field::Name); }
    QString authorName() const { return text(Field::AuthorName); }
    QString addonDir() const { return text(Field::AddonDir); }
    // The further folders of "UIDir", which the entry's archive brings along with addonDir.
    QStringList bundledDirs() const;
    // The same folders one by one, without copying them.
    int bundledDirCount() const { return pool ? pool->dirCount(index) : 0; }
    QStringView bundledDirView(int k) const { return pool->dir(index, k); }
    QString fileInfoUrl() const { return text(Field::FileInfoUrl); }
    QString downloadTotal() const { return text(Field::DownloadTotal); }
    QString downloadMonthly() const { return text(Field::DownloadMonthly); }
    QString favoriteTotal() const { return text(Field::FavoriteTotal); }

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

    // The pool the entry is in, and its place there; null for a default entry.
    const std::shared_ptr<const CataloguePool> &sharedPool() const { return pool; }
    int poolIndex() const { return index; }

private:
    std::shared_ptr<const CataloguePool> pool;
    int index = 0;
};

#endif // ORVANE_CATALOGUEENTRY_H
