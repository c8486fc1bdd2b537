// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QADDONPROXYMODEL_H
#define ORVANE_QADDONPROXYMODEL_H

#include "model/RowKeys.h"

#include <QAbstractProxyModel>
#include <QCollator>
#include <QPersistentModelIndex>
#include <QRegExp>
#include <optional>
#include <vector>

class QAddonListModel;

// Puts the addons that have an update first, each group by title, and shows the rows whose title
// holds the search box's pattern. Every row of the source is kept in that order, shown or not, so
// that a change of the search only picks rows from it and never sorts. The source is a flat list.
class QAddonProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    // Name is the list's own order; the others put the catalogue's largest figures first.
    enum SortKey { Name, TotalDownloads, MonthlyDownloads, Favourites };

    explicit QAddonProxyModel(QObject *parent);
    ~QAddonProxyModel() override;

    SortKey sortKey() const { return key; }
    void setSortKey(SortKey sortKey);
    Qt::SortOrder sortOrder() const { return order; }

    // The search box's text, a wildcard pattern matched anywhere in the titles, ignoring case,
    // as QRegExp's wildcards match, applied as one change of layout.
    void setSearchText(const QString &text);

    void setSourceModel(QAbstractItemModel *model) override;
    // A column below zero shows the source's own order.
    void sort(int column, Qt::SortOrder sortOrder = Qt::AscendingOrder) override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

private:
    bool filterAcceptsRow(int sourceRow) const;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const;
    // By the key's figure, the largest first; none when the key leaves the order to the title.
    std::optional<bool> lessThanByKey(const QModelIndex &left, const QModelIndex &right) const;
    // Updates first, then the titles as a reader of the interface's language orders them.
    bool updatesFirstLessThan(bool leftUpdate, const QString &leftTitle, bool rightUpdate,
                              const QString &rightTitle) const;
    // The row's text holds the search box's pattern.
    bool matchesSearch(const QModelIndex &index) const;
    // The record at a source row, when the source is the list model and holds it.
    const ItemData *recordAt(const QModelIndex &index) const;

    // Whether source row left is shown above source row right: by the sort, and the rows it
    // finds equal in the source's order, so that any two rows have one place.
    bool precedes(int left, int right) const;
    // Every source row sorted again, then the shown ones picked, as one change of layout.
    void resort();
    void sortAll();
    void sortByPlaces();
    // Puts the source rows, missing from the sorted rows, into their places there.
    void placeRows(std::vector<int> rows);
    // Takes the source rows from first to last out of the sorted rows.
    void dropSorted(int first, int last);
    void filterAll();
    // The accepted rows in the sorted order.
    std::vector<int> acceptedRows() const;
    // Every row sorted and filtered again, with no signal.
    void rebuild();
    // Turns the shown rows into the given ones: rows that go are removed, the rows that stay
    // are laid out again when their order changed, and rows that come are inserted.
    void showRows(const std::vector<int> &rows);
    void removeRowsNotIn(const std::vector<int> &rows);
    void insertRowsOf(const std::vector<int> &rows);
    // The shown rows replaced as one change of layout, the persistent indexes following their
    // rows; none when they are the same.
    void relayout(std::vector<int> rows);
    void refilter();
    // The proxy rows of the shown rows from that one on.
    void numberShownRows(int from);

    void watchSource(QAbstractItemModel *model);
    void sourceRowsInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved(int first, int last);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles);
    void emitDataChanged(std::vector<int> proxyRows, int firstColumn, int lastColumn,
                         const QVector<int> &roles);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();

    SortKey key = Name;
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    QCollator titleCollator;
    RowKeys rowKeys;
    const QAddonListModel *list = nullptr;
    QList<QMetaObject::Connection> sourceConnections;
    QRegExp search;
    // The search's texts between its stars, in lower case, where it is plain ASCII otherwise.
    QList<QByteArray> asciiSearch;

    // Every source row in the order they are shown.
    std::vector<int> sorted;
    // Whether each source row passes the search.
    std::vector<char> accepted;
    // The source row of each proxy row.
    std::vector<int> shown;
    // The proxy row of each source row, or -1 for one not shown.
    std::vector<int> proxyRowOf;
    // The persistent indexes across a change of the source's layout, with their source rows.
    QModelIndexList layoutIndexes;
    QList<QPersistentModelIndex> layoutSources;
};

#endif // ORVANE_QADDONPROXYMODEL_H
