// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/RowOrderKeys.h"

#include "model/ItemData.h"

#include <algorithm>

// Orders source rows with updates first and then by title, from keys kept under each row's number.
// A comparison takes both keys through at(), which fills an empty slot from the record and
// afterwards no longer reads it. The source's changes must therefore be reported before the next
// comparison: insertRows() and removeRows() shift the slots with their rows, and forget() empties
// those of changed rows. The collator is held by reference, so it must outlive this object, and
// kept keys still follow its old settings until clear() is called.
RowOrderKeys::RowOrderKeys(const QCollator &collator)
    : collator(collator)
{
}

bool RowOrderKeys::lessThan(int leftRow, const ItemData &left, int rightRow, const ItemData &right) const
{
    const Key &leftKey = at(leftRow, left);
    const Key &rightKey = at(rightRow, right);
    if (leftKey.hasUpdate != rightKey.hasUpdate) {
        return leftKey.hasUpdate;
    }
    if (leftKey.title && rightKey.title) {
        return leftKey.title->compare(*rightKey.title) < 0;
    }
    // Taken in the C locale, where at() makes no sort keys.
    return collator.compare(left.title, right.title) < 0;
}

const RowOrderKeys::Key &RowOrderKeys::at(int row, const ItemData &record) const
{
    const auto index = static_cast<size_t>(row);
    if (index >= keys.size()) {
        keys.resize(index + 1);
    }
    std::optional<Key> &key = keys[index];
    if (!key) {
        // The C locale's collator compares the texts themselves, as cheaply as a key would.
        const bool collates = collator.locale().language() != QLocale::C;
        key.emplace(
            Key{record.hasUpdate(),
                collates ? std::optional<QCollatorSortKey>(collator.sortKey(record.title)) : std::nullopt});
    }
    return *key;
}

void RowOrderKeys::clear()
{
    keys.clear();
}

void RowOrderKeys::insertRows(int first, int count)
{
    const auto at = static_cast<size_t>(first);
    // Slots exist only up to the highest row asked for, so an insertion beyond them has nothing to
    // shift.
    if (at < keys.size()) {
        keys.insert(keys.begin() + first, static_cast<size_t>(count), std::nullopt);
    }
}

void RowOrderKeys::removeRows(int first, int count)
{
    const auto at = static_cast<size_t>(first);
    if (at < keys.size()) {
        keys.erase(keys.begin() + first,
                   keys.begin() + std::min(keys.size(), at + static_cast<size_t>(count)));
    }
}

void RowOrderKeys::forget(int first, int last)
{
    // With 4 slots, forgetting rows 2 to 9 stops at 4 and empties 2 and 3.
    const size_t end = std::min(keys.size(), static_cast<size_t>(last) + 1);
    for (size_t row = static_cast<size_t>(first); row < end; ++row) {
        keys[row].reset();
    }
}
