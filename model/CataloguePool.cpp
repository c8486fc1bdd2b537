// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CataloguePool.h"

#include <QFile>
#include <algorithm>
#include <numeric>
#include <type_traits>

namespace {
// Serves texts as views into one UTF-16 block, whether the arrays belong to the pool or lie in a
// mapped file. Both ways of making a pool end in the same raw pointers and counts, which the
// lookups then read. The constructor sorts the folder order itself, while overMapped() takes it as
// given and has isValid() check it. entriesOfFolder() searches that order by halves, so sorting,
// checking and searching must share folderLess().
bool folderLess(QStringView left, QStringView right)
{
    return left.compare(right, Qt::CaseSensitive) < 0;
}
} // namespace

CataloguePool::CataloguePool(Parts parts)
    : owned(std::move(parts))
{
    // These point into owned, so its vectors must not be resized later, and they must be set
    // before the sort, which reads them through text().
    texts = owned.texts.data();
    textUnits = static_cast<quint32>(owned.texts.size());
    records = owned.records.data();
    recordCount = static_cast<quint32>(owned.records.size());
    dirs = owned.dirs.data();
    dirTotal = static_cast<quint32>(owned.dirs.size());
    ownedOrder.resize(recordCount);
    std::iota(ownedOrder.begin(), ownedOrder.end(), 0U);
    // Stable, so of equal folders the lower entry stays first, as isValid() demands: folders B, A,
    // B give the order 1, 0, 2.
    std::stable_sort(ownedOrder.begin(), ownedOrder.end(), [this](quint32 left, quint32 right) {
        return folderLess(text(static_cast<int>(left), AddonDir), text(static_cast<int>(right), AddonDir));
    });
    order = ownedOrder.data();
}

// Defined here because deleting the QFile needs its complete type.
CataloguePool::~CataloguePool() = default;

std::unique_ptr<CataloguePool> CataloguePool::overMapped(std::unique_ptr<QFile> file, const uchar *records,
                                                         quint32 recordCount, const uchar *dirs,
                                                         quint32 dirCount, const uchar *order,
                                                         const uchar *texts, quint32 textUnits)
{
    std::unique_ptr<CataloguePool> pool(new CataloguePool);
    // The pool keeps the file because destroying a QFile unmaps its memory.
    pool->mapped = std::move(file);
    // The sections are read in place, so they must match these types in layout, alignment and byte
    // order.
    pool->records = reinterpret_cast<const Record *>(records);
    pool->recordCount = recordCount;
    pool->dirs = reinterpret_cast<const Text *>(dirs);
    pool->dirTotal = dirCount;
    pool->order = reinterpret_cast<const quint32 *>(order);
    pool->texts = reinterpret_cast<const char16_t *>(texts);
    pool->textUnits = textUnits;
    if (!pool->isValid()) {
        return nullptr;
    }
    return pool;
}

QStringView CataloguePool::view(Text text) const
{
    return QStringView(texts + text.offset, static_cast<qsizetype>(text.size));
}

bool CataloguePool::isValid() const
{
    for (quint32 k = 0; k < recordCount; ++k) {
        const Record &record = records[k];
        const bool textsHeld = std::all_of(record.texts.cbegin(), record.texts.cend(),
                                           [this](const Text &text) { return holds(text); });
        // Testing firstDir first keeps the subtraction from wrapping: with dirTotal 10, firstDir 8
        // and dirCount 3, 3 exceeds 2 and the record is refused.
        if (!textsHeld || record.firstDir > dirTotal || record.dirCount > dirTotal - record.firstDir) {
            return false;
        }
    }
    if (!std::all_of(dirs, dirs + dirTotal, [this](const Text &text) { return holds(text); })) {
        return false;
    }
    // The order must name every entry once, sorted as a lookup expects it.
    std::vector<bool> named(recordCount, false);
    for (quint32 k = 0; k < recordCount; ++k) {
        const quint32 entry = order[k];
        // With recordCount slots, all in range and none repeated, no entry can be left out. The
        // range test must precede the use of entry as an index.
        if (entry >= recordCount || named[entry]) {
            return false;
        }
        named[entry] = true;
        if (k == 0) {
            continue;
        }
        const QStringView before = text(static_cast<int>(order[k - 1]), AddonDir);
        const QStringView folder = text(static_cast<int>(entry), AddonDir);
        if (folderLess(folder, before) || (before == folder && order[k - 1] > entry)) {
            return false;
        }
    }
    return true;
}

std::pair<const quint32 *, const quint32 *> CataloguePool::entriesOfFolder(QStringView folderName) const
{
    // Folder names are never empty, so an entry without one is never looked up.
    if (folderName.isEmpty()) {
        return {order, order};
    }
    // The search compares entry with name and name with entry, so either side may be an index or a
    // text.
    const auto folderOf = [this](const auto &item) -> QStringView {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, quint32>) {
            return text(static_cast<int>(item), AddonDir);
        } else {
            return item;
        }
    };
    return std::equal_range(order, order + recordCount, folderName,
                            [&folderOf](const auto &left, const auto &right) {
                                return folderLess(folderOf(left), folderOf(right));
                            });
}
