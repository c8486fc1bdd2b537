// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/RowKeys.h"

#include "model/ItemData.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
// The title in lower case, when every character is ASCII: then ignoring case is folding A to Z,
// whichever way a collator or a search would fold the rest.
QByteArray asciiLowered(const QString &title)
{
    // Letter by letter, so "Bags-2" becomes "bags-2". An empty title gives an empty array that is
    // not null, and compareTitles() tests for null, so such a title still counts as ASCII.
    QByteArray bytes(title.size(), Qt::Uninitialized);
    for (int k = 0; k < title.size(); ++k) {
        const ushort unit = title.at(k).unicode();
        if (unit >= 0x80) {
            // One character beyond ASCII gives up the whole title; null then tells compareTitles()
            // to leave the pair to the collator.
            return QByteArray();
        }
        bytes[k] = static_cast<char>(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
    }
    return bytes;
}

int compareBytes(const QByteArray &left, const QByteArray &right)
{
    // The shorter length bounds memcmp, which would otherwise read past one array. When that part
    // is equal the shorter title comes first: "bag" against "bags" compares 3 bytes, finds 0 and
    // returns 3 - 4 = -1.
    const int common = qMin(left.size(), right.size());
    const int order = std::memcmp(left.constData(), right.constData(), static_cast<size_t>(common));
    if (order != 0) {
        return order;
    }
    return left.size() - right.size();
}
} // namespace

RowKeys::RowKeys(const QCollator &collator)
    : collator(collator)
{
}

bool RowKeys::lessThan(int leftRow, const ItemData &left, int rightRow, const ItemData &right) const
{
    const Key &leftKey = at(leftRow, left);
    const Key &rightKey = at(rightRow, right);
    if (leftKey.hasUpdate != rightKey.hasUpdate) {
        return leftKey.hasUpdate;
    }
    // Ranks are indexed by source row, not by sorted position. Equal ranks give false both ways
    // round, as a sort's comparison must for equal rows.
    if (!ranks.empty()) {
        return ranks[static_cast<size_t>(leftRow)] < ranks[static_cast<size_t>(rightRow)];
    }
    return compareTitles(leftKey, left, rightKey, right) < 0;
}

void RowKeys::rank(const QList<ItemData> &records) const
{
    // A matching size is enough to call the ranks current, because every method that reports a
    // change in the source empties them first.
    if (!ranks.empty() && ranks.size() == static_cast<size_t>(records.size())) {
        return;
    }
    ranks.clear();
    std::vector<int> order(static_cast<size_t>(records.size()));
    std::iota(order.begin(), order.end(), 0);
    // Makes every key before the sort, since the comparison below dereferences keys without
    // looking whether they are there.
    for (const int row : order) {
        at(row, records.at(row));
    }
    const auto compare = [&](int left, int right) {
        return compareTitles(*keys[static_cast<size_t>(left)], records.at(left),
                             *keys[static_cast<size_t>(right)], records.at(right));
    };
    std::sort(order.begin(), order.end(), [&](int left, int right) { return compare(left, right) < 0; });
    std::vector<int> placed(order.size());
    int place = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        // Only a title that differs from the one before it moves the place on, so equal titles
        // share a rank. Sorted titles a, a, b get 0, 0, 1, and it doesn't matter in which order
        // the sort left the equal ones.
        if (k > 0 && compare(order[k - 1], order[k]) != 0) {
            ++place;
        }
        placed[static_cast<size_t>(order[k])] = place;
    }
    ranks = std::move(placed);
    places.resize(ranks.size());
    // Ranks stay below the number of rows, so adding that number puts a row without an update
    // behind all that have one. With ranks 1, 0, 0 and an update for row 0 only, the places are 1,
    // 3, 3.
    const int updateFirst = static_cast<int>(ranks.size());
    for (size_t row = 0; row < ranks.size(); ++row) {
        places[row] = ranks[row] + (keys[row]->hasUpdate ? 0 : updateFirst);
    }
}

const QByteArray &RowKeys::asciiTitle(int row, const ItemData &record) const
{
    // The reference points into the kept keys, so use it before the next call that adds, shifts or
    // clears them.
    return at(row, record).ascii;
}

int RowKeys::compareTitles(const Key &leftKey, const ItemData &left, const Key &rightKey,
                           const ItemData &right) const
{
    if (leftKey.collated && rightKey.collated) {
        return leftKey.collated->compare(*rightKey.collated);
    }
    // Without a locale the collator compares the folded texts unit by unit, as this does.
    if (!leftKey.collated && !rightKey.collated && !leftKey.ascii.isNull() && !rightKey.ascii.isNull()) {
        return compareBytes(leftKey.ascii, rightKey.ascii);
    }
    // Reached in the C locale when at least one of the titles is not plain ASCII.
    return collator.compare(left.title, right.title);
}

const RowKeys::Key &RowKeys::at(int row, const ItemData &record) const
{
    const auto index = static_cast<size_t>(row);
    if (index >= keys.size()) {
        keys.resize(index + 1);
    }
    std::optional<Key> &key = keys[index];
    // The record is read only while its slot is empty, so a changed title or update state goes
    // unseen until forget() empties the slot.
    if (!key) {
        // The C locale's collator compares the texts themselves, ignoring case as the ASCII key does.
        const bool collates = collator.locale().language() != QLocale::C;
        key.emplace(
            Key{record.hasUpdate(),
                collates ? std::optional<QCollatorSortKey>(collator.sortKey(record.title)) : std::nullopt,
                asciiLowered(record.title)});
    }
    return *key;
}

void RowKeys::clear()
{
    keys.clear();
    ranks.clear();
    places.clear();
}

void RowKeys::insertRows(int first, int count)
{
    ranks.clear();
    places.clear();
    const auto at = static_cast<size_t>(first);
    // Rows past the end have no keys yet, and at() makes them on demand. Otherwise the later keys
    // move along with their rows: with 5 keys, inserting 3 rows at 2 moves the key of row 2 to 5
    // and leaves 2 to 4 empty.
    if (at < keys.size()) {
        keys.insert(keys.begin() + first, static_cast<size_t>(count), std::nullopt);
    }
}

void RowKeys::removeRows(int first, int count)
{
    ranks.clear();
    places.clear();
    const auto at = static_cast<size_t>(first);
    if (at < keys.size()) {
        // The keys may end before the removed rows do: with 5 keys, removing 4 rows from 3 erases
        // only 3 and 4.
        keys.erase(keys.begin() + first,
                   keys.begin() + std::min(keys.size(), at + static_cast<size_t>(count)));
    }
}

void RowKeys::forget(int first, int last)
{
    ranks.clear();
    places.clear();
    // last is itself a changed row, hence the 1 added; rows without a slot have nothing to forget.
    const size_t end = std::min(keys.size(), static_cast<size_t>(last) + 1);
    for (size_t row = static_cast<size_t>(first); row < end; ++row) {
        keys[row].reset();
    }
}
