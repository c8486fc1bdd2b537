// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ROWORDERKEYS_H
#define ORVANE_ROWORDERKEYS_H

#include <QCollator>
#include <optional>
#include <vector>

class ItemData;

// What the list is ordered by, kept for each row of the source: whether the row has an update
// and its title's collation key. A sort then compares bytes instead of collating texts, and a
// row's key is made again only when the source says that row changed.
class RowOrderKeys
{
public:
    explicit RowOrderKeys(const QCollator &collator);

    // Updates first, then the titles as the collator orders them.
    bool lessThan(int leftRow, const ItemData &left, int rightRow, const ItemData &right) const;

    void clear();
    // Rows inserted into or removed from the source before the keys' rows are read again.
    void insertRows(int first, int count);
    void removeRows(int first, int count);
    // The rows from first to last changed.
    void forget(int first, int last);

private:
    struct Key
    {
        bool hasUpdate;
        // None where the collator compares the texts themselves: its keys would not ignore case.
        std::optional<QCollatorSortKey> title;
    };

    // The key of the record at that source row, made on first use.
    const Key &at(int row, const ItemData &record) const;

    const QCollator &collator;
    mutable std::vector<std::optional<Key>> keys;
};

#endif // ORVANE_ROWORDERKEYS_H
