// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QADDONPROXYMODEL_H
#define ORVANE_QADDONPROXYMODEL_H

#include <QCollator>
#include <QSortFilterProxyModel>

// Puts the addons that have an update first, each group by title.
class QAddonProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QAddonProxyModel(QObject *parent);
    ~QAddonProxyModel() override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Updates first, then the titles as a reader of the interface's language orders them.
    bool updatesFirstLessThan(bool leftUpdate, const QString &leftTitle, bool rightUpdate,
                              const QString &rightTitle) const;

    QCollator titleCollator;
};

#endif // ORVANE_QADDONPROXYMODEL_H
