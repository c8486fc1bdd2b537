// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ROWKEYS_H
#define ORVANE_ROWKEYS_H

#include <QByteArray>
#include <QCollator>
#include <QList>
#include <optional>
#include <vector>

class ItemData;

// What the list sorts and searches its rows by, kept for each row of the source: whether the row
// has an update, its title's collation key, and a plain ASCII title in lower case. A sort then
// compares bytes instead of collating texts, and a row's keys are made again only when the source
// says that row changed. Once every row is ranked, a sort compares whole numbers.
class RowKeys
{
public:
    explicit RowKeys(const QCollator &collator);

    // Every row is ranked; then the rows' places order any two of them as lessThan() does.
    bool isRanked() const { return !places.empty(); }
    int place(int row) const { return places[static_cast<size_t>(row)]; }
    int rankedRows() const { return static_cast<int>(places.size()); }
    // Updates first, then the titles as the collator orders them.
    bool lessThan(int leftRow, const ItemData &left, int rightRow, const ItemData &right) const;
    // Ranks every row by its title, for the sorts that follow until the source changes.
    void rank(const QList<ItemData> &records) const;
    // The record's title in lower case when it is plain ASCII; null otherwise.
    const QByteArray &asciiTitle(int row, const ItemData &record) const;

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
        std::optional<QCollatorSortKey> collated;
        QByteArray ascii;
    };

    // The key of the record at that source row, made on first use.
    const Key &at(int row, const ItemData &record) const;
    // The titles' order without the ranks: negative, zero or positive as the collator's.
    int compareTitles(const Key &leftKey, const ItemData &left, const Key &rightKey,
                      const ItemData &right) const;

    const QCollator &collator;
    mutable std::vector<std::optional<Key>> keys;
    // Each row's place among the titles, equal for titles the collator finds equal; empty unless
    // every row is ranked.
    mutable std::vector<int> ranks;
    // The rows' ranks with the rows that have an update before all others.
    mutable std::vector<int> places;
};

#endif // ORVANE_ROWKEYS_H
