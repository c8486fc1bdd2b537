// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QADDONPROXYMODEL_H
#define ORVANE_QADDONPROXYMODEL_H

#include <QCollator>
#include <QSortFilterProxyModel>
#include <optional>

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

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // By the key's figure, the largest first; none when the key leaves the order to the title.
    std::optional<bool> lessThanByKey(const QModelIndex &left, const QModelIndex &right) const;
    // Updates first, then the titles as a reader of the interface's language orders them.
    bool updatesFirstLessThan(bool leftUpdate, const QString &leftTitle, bool rightUpdate,
                              const QString &rightTitle) const;

    SortKey key = Name;
    QCollator titleCollator;
};

#endif // ORVANE_QADDONPROXYMODEL_H
