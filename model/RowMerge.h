// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ROWMERGE_H
#define ORVANE_ROWMERGE_H

#include "model/ItemData.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVector>
#include <functional>

// Brings the rows a list shows to the rows it should show a step at a time, so that a model can
// spread the work over several event-loop turns and signal only what differs. Rows are told apart
// by their folder and by whether they are installed; rows of both lists in one order keep their
// place, the others are removed or inserted where they belong, and a row whose data differs is
// changed in place.
class RowMerge
{
public:
    struct Step
    {
        enum Kind {
            // The shown rows are the target rows.
            Finished,
            // Rows were looked at and found equal; nothing to signal.
            Pending,
            // Replace shown rows first..first+count-1 with the target rows of the same indexes.
            Change,
            // Remove shown rows first..first+count-1.
            Remove,
            // Insert the target rows first..first+count-1 before shown row first.
            Insert,
        };
        Kind kind = Finished;
        int first = 0;
        int count = 0;
        // How many rows this step looked at.
        int cost = 0;
    };
    // Completes a target row just before it is first compared, e.g. from the catalogue.
    using Prepare = std::function<void(ItemData &)>;

    void start(QVector<ItemData> rows, const QList<ItemData> &shown, Prepare prepare);
    // Looks at every row again from the top, prepared anew.
    void restart(const QList<ItemData> &shown);
    void clear();
    bool isActive() const { return active; }
    // The target rows the shown ones already match.
    int position() const { return at; }
    int total() const { return target.size(); }
    const ItemData &row(int index) const { return target.at(index); }

    // The next step, of at most limit rows; the caller carries it out on the shown rows before it
    // asks for the next one.
    Step next(const QList<ItemData> &shown, int limit);

private:
    using Key = QPair<QString, bool>;
    static Key keyOf(const ItemData &item);
    void countAhead(const QList<ItemData> &shown);
    void prepareUpTo(int index);
    bool sameKeyAt(const QList<ItemData> &shown, int index) const;
    bool isAhead(const ItemData &item) const { return ahead.value(keyOf(item)) > 0; }
    void passed(const ItemData &item);
    Step changeRun(const QList<ItemData> &shown, int limit);
    Step removeRun(const QList<ItemData> &shown, int limit);
    Step insertRun(int limit);

    QVector<ItemData> target;
    Prepare prepareRow;
    // How often each key occurs among the shown rows from position on.
    QHash<Key, int> ahead;
    int at = 0;
    int prepared = 0;
    bool active = false;
};

#endif // ORVANE_ROWMERGE_H
