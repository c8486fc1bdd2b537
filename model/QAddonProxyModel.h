// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QADDONPROXYMODEL_H
#define ORVANE_QADDONPROXYMODEL_H

#include "model/RowKeys.h"

#include <QCollator>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <optional>

class QAddonListModel;

// Puts the addons that have an update first, each group by title.
class QAddonProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Name is the list's own order; the others put the catalogue's largest figures first.
    enum SortKey { Name, TotalDownloads, MonthlyDownloads, Favourites };

    explicit QAddonProxyModel(QObject *parent);
    ~QAddonProxyModel() override;

    SortKey sortKey() const { return key; }
    void setSortKey(SortKey sortKey);

    void setSourceModel(QAbstractItemModel *model) override;

    // The search box's text, a wildcard pattern matched anywhere in the titles as
    // setFilterWildcard() matches it, applied as one change of layout.
    void setSearchText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // By the key's figure, the largest first; none when the key leaves the order to the title.
    std::optional<bool> lessThanByKey(const QModelIndex &left, const QModelIndex &right) const;
    // Updates first, then the titles as a reader of the interface's language orders them.
    bool updatesFirstLessThan(bool leftUpdate, const QString &leftTitle, bool rightUpdate,
                              const QString &rightTitle) const;

    // The row's text holds the search box's pattern.
    bool matchesSearch(const QModelIndex &index) const;
    // The record at a source row, when the source is the list model and holds it.
    const ItemData *recordAt(const QModelIndex &index) const;
    void watchSource(QAbstractItemModel *model);

    SortKey key = Name;
    QCollator titleCollator;
    RowKeys rowKeys;
    const QAddonListModel *list = nullptr;
    QList<QMetaObject::Connection> sourceConnections;
    QRegExp search;
    // The search's texts between its stars, in lower case, where it is plain ASCII otherwise.
    QList<QByteArray> asciiSearch;
};

#endif // ORVANE_QADDONPROXYMODEL_H
