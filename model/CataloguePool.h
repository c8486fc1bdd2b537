// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUEPOOL_H
#define ORVANE_CATALOGUEPOOL_H

#include <QByteArray>
#include <QStringView>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class QFile;

// One catalogue's entries as fixed records whose texts are views into one block of UTF-16: a few
// allocations for the whole catalogue, not one per text. The records and texts are built in
// memory (CataloguePoolBuilder) or are the cache file itself, mapped, whose every count and
// offset is checked before the pool trusts it. Immutable once made, so any thread may read it.
class CataloguePool
{
public:
    // The texts of an entry, in the cache's order; the folders of "UIDir" are kept apart.
    enum Field {
        Uid,
        CategoryId,
        Version,
        Name,
        AuthorName,
        AddonDir,
        FileInfoUrl,
        DownloadTotal,
        DownloadMonthly,
        FavoriteTotal,
        FieldCount
    };

    struct Text
    {
        quint32 offset = 0;
        quint32 size = 0;
    };

    struct Record
    {
        std::array<Text, FieldCount> texts;
        // The further folders of "UIDir", as a run of the pool's folder texts.
        quint32 firstDir = 0;
        quint32 dirCount = 0;
    };

    // The storage a builder hands over.
    struct Parts
    {
        std::vector<char16_t> texts;
        std::vector<Record> records;
        std::vector<Text> dirs;
    };

    explicit CataloguePool(Parts parts);
    // The pool laid over a mapped file's sections; null unless every record, folder run, text
    // and the folder order lie within them and the order is sorted.
    static std::unique_ptr<CataloguePool> overMapped(std::unique_ptr<QFile> file, const uchar *records,
                                                     quint32 recordCount, const uchar *dirs, quint32 dirCount,
                                                     const uchar *order, const uchar *texts,
                                                     quint32 textUnits);
    ~CataloguePool();

    int size() const { return static_cast<int>(recordCount); }
    QStringView text(int entry, Field field) const { return view(records[entry].texts[field]); }
    int dirCount(int entry) const { return static_cast<int>(records[entry].dirCount); }
    QStringView dir(int entry, int k) const { return view(dirs[records[entry].firstDir + k]); }
    // The entries named for the folder, the earliest first; an empty run when none is.
    std::pair<const quint32 *, const quint32 *> entriesOfFolder(QStringView folderName) const;

    // The entries in the order of their folder names, compared by their UTF-16 units, of equal
    // names the earlier entry first: what the cache stores beside them.
    const quint32 *folderOrder() const { return order; }

private:
    CataloguePool() = default;
    QStringView view(Text text) const;
    bool holds(Text text) const { return text.offset <= textUnits && text.size <= textUnits - text.offset; }
    bool isValid() const;

    Parts owned;
    std::vector<quint32> ownedOrder;
    std::unique_ptr<QFile> mapped;
    const char16_t *texts = nullptr;
    quint32 textUnits = 0;
    const Record *records = nullptr;
    quint32 recordCount = 0;
    const Text *dirs = nullptr;
    quint32 dirTotal = 0;
    const quint32 *order = nullptr;
};

#endif // ORVANE_CATALOGUEPOOL_H
