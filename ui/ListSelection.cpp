// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/ListSelection.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QTreeView>

ListSelection::ListSelection(QTreeView *view)
    : view(view)
{
}

QModelIndex ListSelection::selectedRow() const
{
    if (!view->selectionModel()) {
        return {};
    }
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.size() != 1 || !selected.first().isValid()) {
        return {};
    }
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(view->model());
    return proxy ? proxy->mapToSource(selected.first()) : selected.first();
}

void ListSelection::selectFirstRow() const
{
    if (!view->model()) {
        return;
    }
    const QModelIndex first = view->model()->index(0, 0);
    if (first.isValid()) {
        view->setCurrentIndex(first);
    }
}
