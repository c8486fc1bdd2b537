// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LISTSELECTION_H
#define ORVANE_LISTSELECTION_H

#include <QModelIndex>

class QTreeView;

// The addon list's selection as the window reads it: the tree view shows the list model
// through a proxy, and the list's operations take the list model's own row.
class ListSelection
{
public:
    explicit ListSelection(QTreeView *view);

    // The one selected row, in the list model's rows; invalid when none or several are.
    QModelIndex selectedRow() const;
    // Makes the first row in the view's order the current one, when there is one.
    void selectFirstRow() const;

private:
    QTreeView *const view;
};

#endif // ORVANE_LISTSELECTION_H
