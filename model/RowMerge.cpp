// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/RowMerge.h"

// Walks the target and the shown rows from one common position and turns each difference into a
// run to change, remove or insert. After start has loaded the target and counted the shown keys,
// next is called until it returns Finished. The caller must carry out each run on the shown rows
// before the following call, because the position and the counts already assume it.
RowMerge::Key RowMerge::keyOf(const ItemData &item)
{
    return {item.folderName, item.status != ItemData::NotInstalled};
}

void RowMerge::start(QVector<ItemData> rows, const QList<ItemData> &shown, Prepare prepare)
{
    target = std::move(rows);
    prepareRow = std::move(prepare);
    active = true;
    restart(shown);
}

void RowMerge::restart(const QList<ItemData> &shown)
{
    at = 0;
    // The prepare function runs again on rows it has already completed, so it must cope with
    // filled ones.
    prepared = 0;
    countAhead(shown);
}

void RowMerge::clear()
{
    target.clear();
    prepareRow = nullptr;
    ahead.clear();
    at = 0;
    prepared = 0;
    active = false;
}

void RowMerge::countAhead(const QList<ItemData> &shown)
{
    ahead.clear();
    ahead.reserve(shown.size());
    for (const ItemData &item : shown) {
        // A count rather than a set, so a duplicate key stays ahead until its last row is passed.
        ++ahead[keyOf(item)];
    }
}

void RowMerge::prepareUpTo(int index)
{
    for (; prepared <= index; ++prepared) {
        if (prepareRow) {
            prepareRow(target[prepared]);
        }
    }
}

bool RowMerge::sameKeyAt(const QList<ItemData> &shown, int index) const
{
    return index < shown.size() && keyOf(shown.at(index)) == keyOf(target.at(index));
}

void RowMerge::passed(const ItemData &item)
{
    const auto found = ahead.find(keyOf(item));
    if (found != ahead.end() && --*found == 0) {
        ahead.erase(found);
    }
}

RowMerge::Step RowMerge::next(const QList<ItemData> &shown, int limit)
{
    int cost = 0;
    while (at < target.size() && cost < limit) {
        prepareUpTo(at);
        if (!sameKeyAt(shown, at)) {
            // With shown A B and target B A, B is ahead, so A is removed; B then matches, and A,
            // no longer ahead, is inserted after it.
            Step step = isAhead(target.at(at)) ? removeRun(shown, limit - cost) : insertRun(limit - cost);
            step.cost += cost;
            return step;
        }
        if (!(shown.at(at) == target.at(at))) {
            Step step = changeRun(shown, limit - cost);
            step.cost += cost;
            return step;
        }
        passed(shown.at(at));
        ++at;
        ++cost;
    }
    if (at < target.size()) {
        return {Step::Pending, at, 0, cost};
    }
    // Rows past the target's end are the ones no longer there.
    const int left = static_cast<int>(shown.size()) - at;
    if (left > 0) {
        // Equal rows may have used up the limit: with limit 5 and cost 5, one row is still
        // removed, so the call makes progress.
        const int count = qMin(left, qMax(limit - cost, 1));
        for (int k = 0; k < count; ++k) {
            passed(shown.at(at + k));
        }
        return {Step::Remove, at, count, cost + count};
    }
    active = false;
    return {Step::Finished, at, 0, cost};
}

// Rows of one key in both lists whose data differs.
RowMerge::Step RowMerge::changeRun(const QList<ItemData> &shown, int limit)
{
    const int first = at;
    int count = 0;
    do {
        passed(shown.at(at));
        ++at;
        ++count;
        if (at >= target.size() || count >= limit) {
            break;
        }
        prepareUpTo(at);
    } while (sameKeyAt(shown, at) && !(shown.at(at) == target.at(at)));
    return {Step::Change, first, count, count};
}

// Shown rows before the one the target row at position is: gone, or out of the target's order.
RowMerge::Step RowMerge::removeRun(const QList<ItemData> &shown, int limit)
{
    const Key wanted = keyOf(target.at(at));
    int count = 0;
    while (at + count < shown.size() && count < qMax(limit, 1) && !(keyOf(shown.at(at + count)) == wanted)) {
        passed(shown.at(at + count));
        ++count;
    }
    // The position stays, since the rows behind move up to it once these are removed.
    return {Step::Remove, at, count, count};
}

// Target rows that no shown row from position on is.
RowMerge::Step RowMerge::insertRun(int limit)
{
    const int first = at;
    int count = 0;
    do {
        // Inserted rows are not passed, because ahead counts only rows that were already shown.
        ++at;
        ++count;
        if (at >= target.size() || count >= limit) {
            break;
        }
        prepareUpTo(at);
    } while (!isAhead(target.at(at)));
    return {Step::Insert, first, count, count};
}
