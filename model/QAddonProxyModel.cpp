// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/QAddonProxyModel.h"

#include "model/QAddonListModel.h"

namespace {
bool hasUpdate(const QModelIndex &index)
{
    return index.data(QAddonListModel::HasUpdateRole).toBool();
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

// The texts between the stars of a pattern of plain ASCII without another wildcard or a bracket,
// in lower case: a title matches it ignoring case exactly where its own ASCII lower case holds
// them in that order, as a star matches any run of characters. Empty for any other pattern.
QList<QByteArray> asciiPieces(const QString &pattern, Qt::CaseSensitivity sensitivity)
{
    if (sensitivity != Qt::CaseInsensitive || pattern.isEmpty()) {
        return {};
    }
    QList<QByteArray> pieces{QByteArray("")};
    for (const QChar character : pattern) {
        const ushort unit = character.unicode();
        if (unit >= 0x80 || unit == '?' || unit == '[' || unit == ']') {
            return {};
        }
        if (unit == '*') {
            pieces.append(QByteArray(""));
            continue;
        }
        pieces.last().append(static_cast<char>(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit));
    }
    return pieces;
}

bool holdsInOrder(const QByteArray &text, const QList<QByteArray> &pieces)
{
    int from = 0;
    for (const QByteArray &piece : pieces) {
        const int found = text.indexOf(piece, from);
        if (found < 0) {
            return false;
        }
        from = found + piece.size();
    }
    return true;
}
} // namespace

QAddonProxyModel::QAddonProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , titleCollator(QLocale())
    , rowKeys(titleCollator)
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

void QAddonProxyModel::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : qAsConst(sourceConnections)) {
        disconnect(connection);
    }
    sourceConnections.clear();
    rowKeys.clear();
    list = qobject_cast<const QAddonListModel *>(model);
    // Connected before the base class connects, so that the keys are put right before it sorts
    // the rows a change brings.
    if (model) {
        watchSource(model);
    }
    // The sort the base class makes at once compares whole numbers, and so do the searches' sorts.
    if (list) {
        rowKeys.rank(list->rows());
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void QAddonProxyModel::watchSource(QAbstractItemModel *model)
{
    const auto clear = [this] {
        rowKeys.clear();
    };
    sourceConnections = {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    rowKeys.insertRows(first, last - first + 1);
                }),
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    rowKeys.removeRows(first, last - first + 1);
                }),
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) {
                    rowKeys.forget(first.row(), last.row());
                }),
        connect(model, &QAbstractItemModel::rowsMoved, this, clear),
        connect(model, &QAbstractItemModel::layoutChanged, this, clear),
        connect(model, &QAbstractItemModel::modelReset, this, clear),
    };
}

void QAddonProxyModel::setSearchText(const QString &text)
{
    const QRegExp next(text, filterCaseSensitivity(), QRegExp::Wildcard);
    if (next == search) {
        return;
    }
    search = next;
    asciiSearch = asciiPieces(text, filterCaseSensitivity());
    // The base class's own filter change removes and inserts the rows range by range, each at the
    // cost of the whole mapping; built again at once, the rows are filtered in one pass and
    // sorted by their ranks.
    if (list) {
        rowKeys.rank(list->rows());
    }
    invalidate();
}

bool QAddonProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!search.isEmpty()
        && !matchesSearch(sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent))) {
        return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool QAddonProxyModel::matchesSearch(const QModelIndex &index) const
{
    const ItemData *record = filterRole() == Qt::DisplayRole ? recordAt(index) : nullptr;
    if (!record) {
        return index.data(filterRole()).toString().contains(search);
    }
    if (!asciiSearch.isEmpty()) {
        const QByteArray &ascii = rowKeys.asciiTitle(index.row(), *record);
        if (!ascii.isNull()) {
            return holdsInOrder(ascii, asciiSearch);
        }
    }
    return record->title.contains(search);
}

const ItemData *QAddonProxyModel::recordAt(const QModelIndex &index) const
{
    if (!list || index.model() != list || index.row() < 0 || index.row() >= list->rows().size()) {
        return nullptr;
    }
    return &list->rows().at(index.row());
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
    if (key == Name && rowKeys.isRanked() && left.model() == list && right.model() == list
        && qMax(left.row(), right.row()) < rowKeys.rankedRows()) {
        return rowKeys.rankedLessThan(left.row(), right.row());
    }
    if (const std::optional<bool> byKey = lessThanByKey(left, right)) {
        return *byKey;
    }
    // Sorting compares each row many times; the list model's records give the same texts as its
    // roles, and their kept keys order them as the collator orders the titles.
    const ItemData *leftRecord = recordAt(left);
    const ItemData *rightRecord = recordAt(right);
    if (leftRecord && rightRecord) {
        return rowKeys.lessThan(left.row(), *leftRecord, right.row(), *rightRecord);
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
