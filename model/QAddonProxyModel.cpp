// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/QAddonProxyModel.h"

#include "model/QAddonListModel.h"

namespace {
bool hasUpdate(const QModelIndex &index)
{
    return index.data(QAddonListModel::HasUpdateRole).toBool();
}

bool lessThanByRoles(const QModelIndex &left, const QModelIndex &right)
{
    const bool leftUpdate = hasUpdate(left);
    if (leftUpdate != hasUpdate(right)) {
        return leftUpdate;
    }
    return left.data(Qt::DisplayRole).toString() < right.data(Qt::DisplayRole).toString();
}

bool lessThanByRecords(const ItemData &left, const ItemData &right)
{
    const bool leftUpdate = left.hasUpdate();
    if (leftUpdate != right.hasUpdate()) {
        return leftUpdate;
    }
    return left.title < right.title;
}

bool holdsRecord(const QAddonListModel &list, const QModelIndex &index)
{
    return index.row() >= 0 && index.row() < list.rows().size();
}
} // namespace

QAddonProxyModel::QAddonProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QAddonProxyModel::~QAddonProxyModel() = default;

bool QAddonProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Sorting compares each row many times; the list model's records give the same texts as its
    // roles without a variant for every field.
    const auto *list = qobject_cast<const QAddonListModel *>(sourceModel());
    if (list && holdsRecord(*list, left) && holdsRecord(*list, right)) {
        return lessThanByRecords(list->rows().at(left.row()), list->rows().at(right.row()));
    }
    return lessThanByRoles(left, right);
}
