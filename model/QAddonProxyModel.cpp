// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/QAddonProxyModel.h"

#include "model/QAddonListModel.h"

namespace {
bool hasUpdate(const QModelIndex &index)
{
    return index.data(QAddonListModel::HasUpdateRole).toBool();
}

bool holdsRecord(const QAddonListModel &list, const QModelIndex &index)
{
    return index.row() >= 0 && index.row() < list.rows().size();
}

// The catalogue's figures are texts; one that is no number counts as none.
qlonglong figure(const QModelIndex &index, QAddonProxyModel::SortKey key)
{
    switch (key) {
    case QAddonProxyModel::TotalDownloads:
        return index.data(QAddonListModel::DownloadTotalRole).toString().toLongLong();
    case QAddonProxyModel::MonthlyDownloads:
        return index.data(QAddonListModel::DownloadMonthlyRole).toString().toLongLong();
    case QAddonProxyModel::Favourites:
        return index.data(QAddonListModel::FavoriteTotalRole).toString().toLongLong();
    case QAddonProxyModel::Name:
        break;
    }
    return 0;
}

} // namespace

QAddonProxyModel::QAddonProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , titleCollator(QLocale())
{
    titleCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

QAddonProxyModel::~QAddonProxyModel() = default;

void QAddonProxyModel::setSortKey(SortKey sortKey)
{
    if (key == sortKey) {
        return;
    }
    key = sortKey;
    invalidate();
}

std::optional<bool> QAddonProxyModel::lessThanByKey(const QModelIndex &left, const QModelIndex &right) const
{
    if (key == Name) {
        return std::nullopt;
    }
    const qlonglong leftFigure = figure(left, key);
    const qlonglong rightFigure = figure(right, key);
    if (leftFigure == rightFigure) {
        return std::nullopt;
    }
    // The largest figures come first whichever way the header's arrow points: the key is the
    // player's choice of order.
    const bool largerFirst = leftFigure > rightFigure;
    return sortOrder() == Qt::AscendingOrder ? largerFirst : !largerFirst;
}

bool QAddonProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (const std::optional<bool> byKey = lessThanByKey(left, right)) {
        return *byKey;
    }
    // Sorting compares each row many times; the list model's records give the same texts as its
    // roles without a variant for every field.
    const auto *list = qobject_cast<const QAddonListModel *>(sourceModel());
    if (list && holdsRecord(*list, left) && holdsRecord(*list, right)) {
        const ItemData &leftRecord = list->rows().at(left.row());
        const ItemData &rightRecord = list->rows().at(right.row());
        return updatesFirstLessThan(leftRecord.hasUpdate(), leftRecord.title, rightRecord.hasUpdate(),
                                    rightRecord.title);
    }
    return updatesFirstLessThan(hasUpdate(left), left.data(Qt::DisplayRole).toString(), hasUpdate(right),
                                right.data(Qt::DisplayRole).toString());
}

bool QAddonProxyModel::updatesFirstLessThan(bool leftUpdate, const QString &leftTitle, bool rightUpdate,
                                            const QString &rightTitle) const
{
    if (leftUpdate != rightUpdate) {
        return leftUpdate;
    }
    return titleCollator.compare(leftTitle, rightTitle) < 0;
}
