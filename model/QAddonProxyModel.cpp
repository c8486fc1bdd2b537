// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/QAddonProxyModel.h"

#include "model/QAddonListModel.h"

#include <algorithm>
#include <numeric>

namespace {
// Sorts and filters the rows of a flat source model, and tells its views of each change as
// removals, moves and insertions. Four arrays hold the state: sorted and accepted carry the order
// and the search's verdict over the source rows, shown is what the views see, and proxyRowOf is
// its inverse. A new sort or search ends in relayout(), while source rows that come, go or change
// pass through showRows(). A new source, a reset, a move or a layout change of the source starts
// over in rebuild(). Source rows serve as indexes throughout, so they are renumbered before
// anything looks them up.
bool hasUpdate(const QModelIndex &index)
{
    return index.data(QAddonListModel::HasUpdateRole).toBool();
}

// The catalogue's figures are texts; one that is no number counts as none.
qlonglong figure(const QModelIndex &index, QAddonProxyModel::SortKey key)
{
    // toLongLong() gives 0 for a text it cannot read whole, so "12.5" counts as 0 just as an empty
    // text does.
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
QList<QByteArray> asciiPieces(const QString &pattern)
{
    if (pattern.isEmpty()) {
        return {};
    }
    // There is one piece more than there are stars: "Foo*Bar" gives "foo" and "bar", and "*" gives
    // two empty pieces, which any title holds. The list is therefore empty only when the pattern
    // does not qualify, which is how matchesSearch() tells the cases apart.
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

// Taking the earliest place for each piece is enough, as it leaves the most text for the pieces
// after it. In "deadly boss mods" the pieces "de" and "mod" are found at 0 and 12.
bool holdsInOrder(const QByteArray &text, const QList<QByteArray> &pieces)
{
    int from = 0;
    for (const QByteArray &piece : pieces) {
        const int found = text.indexOf(piece, from);
        if (found < 0) {
            return false;
        }
        // The next search starts behind the piece, so two pieces never share characters: "aba"
        // does not hold "ab" and then "ba". An empty piece is found at once and moves nothing.
        from = found + piece.size();
    }
    return true;
}
} // namespace

// The collator is declared before rowKeys in the class and so is built first, which rowKeys needs
// as it is constructed from it.
QAddonProxyModel::QAddonProxyModel(QObject *parent)
    : QAbstractProxyModel(parent)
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
    // Only the order depends on the key, so the verdicts in accepted stay valid and the search is
    // not run again. While no column is sorted, the key is kept but the rows stay in the source's
    // order.
    key = sortKey;
    resort();
}

void QAddonProxyModel::sort(int column, Qt::SortOrder sortOrder)
{
    if (column == sortColumn && sortOrder == order) {
        return;
    }
    sortColumn = column;
    order = sortOrder;
    resort();
}

void QAddonProxyModel::setSearchText(const QString &text)
{
    const QRegExp next(text, Qt::CaseInsensitive, QRegExp::Wildcard);
    // Equal patterns compare equal here, so setting the same text again costs neither a filter run
    // nor a signal.
    if (next == search) {
        return;
    }
    search = next;
    // Both forms of the search must change together before refilter(), because matchesSearch()
    // picks one or the other for each row.
    asciiSearch = asciiPieces(text);
    refilter();
}

void QAddonProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // The reset encloses the whole exchange, so that views drop their indexes before the arrays
    // behind them change.
    beginResetModel();
    for (const QMetaObject::Connection &connection : qAsConst(sourceConnections)) {
        disconnect(connection);
    }
    sourceConnections.clear();
    // Null for a source of another class; the rows are then read through the model's roles instead
    // of its records.
    list = qobject_cast<const QAddonListModel *>(model);
    QAbstractProxyModel::setSourceModel(model);
    if (model) {
        watchSource(model);
    }
    // Must follow the base class's call, since sorting and filtering ask sourceModel() for the
    // rows. With no source it leaves all the arrays empty.
    rebuild();
    endResetModel();
}

void QAddonProxyModel::watchSource(QAbstractItemModel *model)
{
    // The connections are kept so that setSourceModel() can cut exactly these and leave those of
    // the base class alone. Signals about rows below a valid parent are passed over for insertions
    // and removals, as the row numbers there do not refer to the flat list.
    sourceConnections = {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (!parent.isValid()) {
                        sourceRowsInserted(first, last);
                    }
                }),
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (!parent.isValid()) {
                        sourceRowsAboutToBeRemoved(first, last);
                    }
                }),
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (!parent.isValid()) {
                        sourceRowsRemoved(first, last);
                    }
                }),
        connect(model, &QAbstractItemModel::dataChanged, this, &QAddonProxyModel::sourceDataChanged),
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation orientation, int first, int last) {
                    if (orientation == Qt::Horizontal) {
                        emit headerDataChanged(orientation, first, last);
                    }
                }),
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &QAddonProxyModel::sourceLayoutAboutToBeChanged),
        connect(model, &QAbstractItemModel::layoutChanged, this, &QAddonProxyModel::sourceLayoutChanged),
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                &QAddonProxyModel::sourceLayoutAboutToBeChanged),
        connect(model, &QAbstractItemModel::rowsMoved, this, &QAddonProxyModel::sourceLayoutChanged),
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] {
                    rebuild();
                    endResetModel();
                }),
        // The base class lets go of a source that goes; the rows kept for it go with it.
        connect(model, &QObject::destroyed, this, [this] { setSourceModel(nullptr); }),
    };
}

QModelIndex QAddonProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    // Without a source columnCount() is 0, so no column passes and the index is invalid.
    if (parent.isValid() || row < 0 || row >= static_cast<int>(shown.size()) || column < 0
        || column >= columnCount()) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex QAddonProxyModel::parent(const QModelIndex &) const
{
    return {};
}

int QAddonProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown.size());
}

int QAddonProxyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool QAddonProxyModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && !shown.empty();
}

// The header's title stays when the search hides every row.
QVariant QAddonProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel()) {
        return sourceModel()->headerData(section, orientation, role);
    }
    return QAbstractProxyModel::headerData(section, orientation, role);
}

QModelIndex QAddonProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    // An index of another model is turned away, as its row would pick an unrelated entry of shown.
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !sourceModel()
        || proxyIndex.row() >= static_cast<int>(shown.size())) {
        return {};
    }
    return sourceModel()->index(shown[static_cast<size_t>(proxyIndex.row())], proxyIndex.column());
}

QModelIndex QAddonProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    // The source can already hold more rows than proxyRowOf while an insertion is being announced,
    // so the row is checked against the array and not against the source.
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid()
        || sourceIndex.row() >= static_cast<int>(proxyRowOf.size())) {
        return {};
    }
    const int row = proxyRowOf[static_cast<size_t>(sourceIndex.row())];
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

// Makes room for the new rows in every array before any of them is judged. With rows 2 to 3
// inserted, source row 5 becomes 7 and row 1 stays. The entries of proxyRowOf are only shifted, as
// the proxy rows they hold have not changed yet.
void QAddonProxyModel::sourceRowsInserted(int first, int last)
{
    const int count = last - first + 1;
    // The kept keys move first, because both the filter and the comparison below look them up by
    // the new row numbers.
    rowKeys.insertRows(first, count);
    for (int &row : sorted) {
        row += row >= first ? count : 0;
    }
    for (int &row : shown) {
        row += row >= first ? count : 0;
    }
    accepted.insert(accepted.begin() + first, static_cast<size_t>(count), 0);
    // The -1 marks the rows as not shown, by which showRows() knows them as rows to insert.
    proxyRowOf.insert(proxyRowOf.begin() + first, static_cast<size_t>(count), -1);
    std::vector<int> rows(static_cast<size_t>(count));
    std::iota(rows.begin(), rows.end(), first);
    for (const int row : rows) {
        accepted[static_cast<size_t>(row)] = filterAcceptsRow(row);
    }
    placeRows(std::move(rows));
    showRows(acceptedRows());
}

// The rows go from the view while the source still holds them, so that it can read them.
void QAddonProxyModel::sourceRowsAboutToBeRemoved(int first, int last)
{
    // Marking the rows as not accepted is enough to take them out of shown. They stay in sorted,
    // under their old numbers, until the source has removed them.
    std::fill(accepted.begin() + first, accepted.begin() + last + 1, 0);
    showRows(acceptedRows());
}

void QAddonProxyModel::sourceRowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    rowKeys.removeRows(first, count);
    // Has to come before the renumbering: with rows 2 to 3 removed, row 4 becomes 2 and would
    // otherwise be dropped as one of those gone. shown needs no such step, as the rows left it
    // before the removal.
    dropSorted(first, last);
    for (int &row : sorted) {
        row -= row > last ? count : 0;
    }
    for (int &row : shown) {
        row -= row > last ? count : 0;
    }
    accepted.erase(accepted.begin() + first, accepted.begin() + last + 1);
    proxyRowOf.erase(proxyRowOf.begin() + first, proxyRowOf.begin() + last + 1);
}

void QAddonProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QVector<int> &roles)
{
    if (!topLeft.isValid() || topLeft.parent().isValid()) {
        return;
    }
    const int first = topLeft.row();
    const int last = bottomRight.row();
    // The old keys go first, or the rows would be filtered and placed by the titles they had
    // before the change.
    rowKeys.forget(first, last);
    std::vector<int> rows(static_cast<size_t>(last - first + 1));
    std::iota(rows.begin(), rows.end(), first);
    for (const int row : rows) {
        accepted[static_cast<size_t>(row)] = filterAcceptsRow(row);
    }
    // The changed rows are taken out before they are placed again, since the binary search in
    // placeRows() relies on the remaining rows being in order, which a new title or figure may
    // have upset.
    dropSorted(first, last);
    placeRows(rows);
    showRows(acceptedRows());
    // Collected after showRows(), so that the signals carry the rows' final places. Rows the
    // search hides have none and are left out.
    std::vector<int> changed;
    for (const int row : rows) {
        if (proxyRowOf[static_cast<size_t>(row)] >= 0) {
            changed.push_back(proxyRowOf[static_cast<size_t>(row)]);
        }
    }
    emitDataChanged(std::move(changed), topLeft.column(), bottomRight.column(), roles);
}

// One signal for each run of neighbouring proxy rows.
void QAddonProxyModel::emitDataChanged(std::vector<int> proxyRows, int firstColumn, int lastColumn,
                                       const QVector<int> &roles)
{
    // Neighbours in the source may lie apart here, so the runs are found among sorted proxy rows:
    // 7, 3 and 4 give one signal for 3 to 4 and another for 7.
    std::sort(proxyRows.begin(), proxyRows.end());
    for (size_t start = 0; start < proxyRows.size();) {
        size_t end = start;
        while (end + 1 < proxyRows.size() && proxyRows[end + 1] == proxyRows[end] + 1) {
            ++end;
        }
        emit dataChanged(index(proxyRows[start], firstColumn), index(proxyRows[end], lastColumn), roles);
        start = end + 1;
    }
}

void QAddonProxyModel::dropSorted(int first, int last)
{
    sorted.erase(std::remove_if(sorted.begin(), sorted.end(),
                                [first, last](int row) { return row >= first && row <= last; }),
                 sorted.end());
}

// Ties each persistent index to its source row while shown still describes the old layout. The
// source then updates its own persistent indexes as it moves rows, which carries the link across
// the change. Moves of rows in the source take the same path.
void QAddonProxyModel::sourceLayoutAboutToBeChanged()
{
    emit layoutAboutToBeChanged();
    layoutIndexes = persistentIndexList();
    layoutSources.clear();
    for (const QModelIndex &index : qAsConst(layoutIndexes)) {
        layoutSources.append(QPersistentModelIndex(mapToSource(index)));
    }
}

void QAddonProxyModel::sourceLayoutChanged()
{
    // The arrays must be new before mapFromSource() reads them. A source row that is gone or
    // hidden maps to an invalid index, which also makes the view's persistent index invalid.
    rebuild();
    QModelIndexList after;
    for (const QPersistentModelIndex &source : qAsConst(layoutSources)) {
        after.append(mapFromSource(source));
    }
    changePersistentIndexList(layoutIndexes, after);
    layoutIndexes.clear();
    layoutSources.clear();
    emit layoutChanged();
}

// The steps build on each other: sortAll() sets the number of rows, filterAll() takes it from
// sorted, and acceptedRows() needs both. As nothing is signalled here, the callers enclose it in a
// model reset or a layout change.
void QAddonProxyModel::rebuild()
{
    rowKeys.clear();
    sortAll();
    filterAll();
    shown = acceptedRows();
    proxyRowOf.assign(sorted.size(), -1);
    numberShownRows(0);
}

void QAddonProxyModel::resort()
{
    sortAll();
    relayout(acceptedRows());
}

void QAddonProxyModel::refilter()
{
    filterAll();
    relayout(acceptedRows());
}

void QAddonProxyModel::sortAll()
{
    sorted.resize(sourceModel() ? static_cast<size_t>(sourceModel()->rowCount()) : 0);
    std::iota(sorted.begin(), sorted.end(), 0);
    // The plain count from zero is the source's order already, and precedes() gives the same order
    // when no column is sorted.
    if (sortColumn < 0) {
        return;
    }
    if (list) {
        rowKeys.rank(list->rows());
    }
    // The places are used only if they cover as many rows as are being sorted, and only for Name,
    // as they know nothing of the figures. Otherwise the rows are compared one by one.
    if (key == Name && rowKeys.isRanked() && static_cast<size_t>(rowKeys.rankedRows()) == sorted.size()) {
        sortByPlaces();
        return;
    }
    std::sort(sorted.begin(), sorted.end(), [this](int left, int right) { return precedes(left, right); });
}

// Ranked, the rows sort as whole numbers, each its place above its row, the order precedes() gives.
void QAddonProxyModel::sortByPlaces()
{
    const bool ascending = order == Qt::AscendingOrder;
    std::vector<quint64> keyed(sorted.size());
    for (size_t row = 0; row < keyed.size(); ++row) {
        const auto place = static_cast<quint32>(rowKeys.place(static_cast<int>(row)));
        // Inverting the place turns the order round while the row below it still counts upwards.
        // Places 1 and 4 become 4294967294 and 4294967291, so place 4 comes first, and rows of
        // equal place keep the source's order in both directions.
        keyed[row] = static_cast<quint64>(ascending ? place : ~place) << 32 | row;
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t at = 0; at < keyed.size(); ++at) {
        sorted[at] = static_cast<int>(keyed[at] & 0xffffffffU);
    }
}

// Merges the rows into sorted without sorting it again. The rows are sorted among themselves
// first, so each search can start where the one before ended. With sorted as 4, 0, 2 and row 1
// belonging after 0, the result is 4, 0, 1, 2.
void QAddonProxyModel::placeRows(std::vector<int> rows)
{
    const auto precede = [this](int left, int right) {
        return precedes(left, right);
    };
    std::sort(rows.begin(), rows.end(), precede);
    std::vector<int> merged;
    merged.reserve(sorted.size() + rows.size());
    auto from = sorted.cbegin();
    for (const int row : rows) {
        const auto place = std::upper_bound(from, sorted.cend(), row, precede);
        merged.insert(merged.end(), from, place);
        merged.push_back(row);
        from = place;
    }
    merged.insert(merged.end(), from, sorted.cend());
    sorted = std::move(merged);
}

void QAddonProxyModel::filterAll()
{
    // The size comes from sorted, so sortAll() must have run since the source's row count last
    // changed.
    accepted.resize(sorted.size());
    for (size_t row = 0; row < accepted.size(); ++row) {
        accepted[row] = filterAcceptsRow(static_cast<int>(row));
    }
}

std::vector<int> QAddonProxyModel::acceptedRows() const
{
    std::vector<int> rows;
    rows.reserve(sorted.size());
    for (const int row : sorted) {
        if (accepted[static_cast<size_t>(row)]) {
            rows.push_back(row);
        }
    }
    return rows;
}

void QAddonProxyModel::showRows(const std::vector<int> &rows)
{
    // Three steps, each leaving a consistent model with its own signals. From shown rows 4, 0, 2
    // to wanted rows 2, 4, 1: row 0 is removed, the remaining 4, 2 are laid out as 2, 4, and row 1
    // is inserted at the end.
    removeRowsNotIn(rows);
    std::vector<int> kept;
    kept.reserve(shown.size());
    for (const int row : rows) {
        if (proxyRowOf[static_cast<size_t>(row)] >= 0) {
            kept.push_back(row);
        }
    }
    // After the removal every shown row is among the wanted ones, so kept holds the same rows as
    // shown, at most in another order, and the layout change loses none.
    relayout(std::move(kept));
    insertRowsOf(rows);
}

// From the bottom up, so that the rows above keep their numbers.
void QAddonProxyModel::removeRowsNotIn(const std::vector<int> &rows)
{
    std::vector<char> staying(proxyRowOf.size(), 0);
    for (const int row : rows) {
        staying[static_cast<size_t>(row)] = 1;
    }
    const auto stays = [&](int proxyRow) {
        return staying[static_cast<size_t>(shown[static_cast<size_t>(proxyRow)])];
    };
    for (int end = static_cast<int>(shown.size()) - 1; end >= 0;) {
        if (stays(end)) {
            --end;
            continue;
        }
        // Neighbouring rows that go are removed under one signal: of shown rows 5, 1, 3, 0 with 5
        // and 0 staying, proxy rows 1 to 2 go together.
        int start = end;
        while (start > 0 && !stays(start - 1)) {
            --start;
        }
        beginRemoveRows(QModelIndex(), start, end);
        // The entries are cleared while shown still tells which source rows they belong to; after
        // the erase that is lost.
        for (int row = start; row <= end; ++row) {
            proxyRowOf[static_cast<size_t>(shown[static_cast<size_t>(row)])] = -1;
        }
        shown.erase(shown.begin() + start, shown.begin() + end + 1);
        numberShownRows(start);
        endRemoveRows();
        end = start - 1;
    }
}

// From the top down: the rows above each run are then those the finished list has there.
void QAddonProxyModel::insertRowsOf(const std::vector<int> &rows)
{
    // Relies on the shown rows already standing in the same order as in the given list, which
    // relayout() has seen to. With 2 and 7 shown and 2, 4, 1, 7 wanted, rows 4 and 1 go in
    // together at 1 to 2.
    const int count = static_cast<int>(rows.size());
    const auto isShown = [&](int at) {
        return proxyRowOf[static_cast<size_t>(rows[static_cast<size_t>(at)])] >= 0;
    };
    for (int start = 0; start < count;) {
        if (isShown(start)) {
            ++start;
            continue;
        }
        int end = start;
        while (end + 1 < count && !isShown(end + 1)) {
            ++end;
        }
        beginInsertRows(QModelIndex(), start, end);
        shown.insert(shown.begin() + start, rows.begin() + start, rows.begin() + end + 1);
        // Done before the insertion is announced as finished, as listeners may map indexes at once
        // and the rows below the run have moved down.
        numberShownRows(start);
        endInsertRows();
        start = end + 1;
    }
}

void QAddonProxyModel::relayout(std::vector<int> rows)
{
    if (rows == shown) {
        return;
    }
    // The signal comes before the list is read, because views may create persistent indexes in
    // answer to it, and those have to be carried over too.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sources;
    sources.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex &index : before) {
        // Each index is remembered by its source row, read before shown is replaced. An index at
        // proxy row 0 showing source row 4 moves to proxy row 1 when the new rows are 2, 4.
        sources.push_back(shown[static_cast<size_t>(index.row())]);
    }
    // Cleared first, since numbering the new rows does not touch those that fall out. They would
    // keep their old places and their persistent indexes would point at other rows.
    for (const int row : shown) {
        proxyRowOf[static_cast<size_t>(row)] = -1;
    }
    shown = std::move(rows);
    numberShownRows(0);
    QModelIndexList after;
    after.reserve(before.size());
    for (int k = 0; k < before.size(); ++k) {
        const int row = proxyRowOf[static_cast<size_t>(sources[static_cast<size_t>(k)])];
        after.append(row < 0 ? QModelIndex() : index(row, before.at(k).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// Writes only the entries of rows that are shown; a caller that takes rows out has to set theirs
// to -1 itself.
void QAddonProxyModel::numberShownRows(int from)
{
    for (size_t row = static_cast<size_t>(from); row < shown.size(); ++row) {
        proxyRowOf[static_cast<size_t>(shown[row])] = static_cast<int>(row);
    }
}

bool QAddonProxyModel::precedes(int left, int right) const
{
    if (sortColumn >= 0) {
        const bool ascending = order == Qt::AscendingOrder;
        // Descending order swaps the two sides instead of negating the result. Negated, two equal
        // rows would each come before the other, which std::sort does not allow.
        const QModelIndex first = sourceModel()->index(ascending ? left : right, sortColumn);
        const QModelIndex second = sourceModel()->index(ascending ? right : left, sortColumn);
        if (lessThan(first, second)) {
            return true;
        }
        if (lessThan(second, first)) {
            return false;
        }
    }
    // Rows 3 and 8 with equal titles stand in that order whichever way the sort runs. With no ties
    // left, std::sort gives one result though it is not stable, and placeRows() finds the same
    // places as a full sort.
    return left < right;
}

bool QAddonProxyModel::filterAcceptsRow(int sourceRow) const
{
    return search.isEmpty() || matchesSearch(sourceModel()->index(sourceRow, 0));
}

bool QAddonProxyModel::matchesSearch(const QModelIndex &index) const
{
    const ItemData *record = recordAt(index);
    if (!record) {
        return index.data().toString().contains(search);
    }
    if (!asciiSearch.isEmpty()) {
        const QByteArray &ascii = rowKeys.asciiTitle(index.row(), *record);
        // A null title means that there is no ASCII form to search, and the pattern itself
        // decides. An empty one that is not null is still matched by its pieces.
        if (!ascii.isNull()) {
            return holdsInOrder(ascii, asciiSearch);
        }
    }
    return record->title.contains(search);
}

const ItemData *QAddonProxyModel::recordAt(const QModelIndex &index) const
{
    // The row is checked against the records as well, so an index beyond them falls back to the
    // model's roles. The pointer leads into the list's own rows and is used only within the call
    // that asked for it.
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
    // With figures 900 and 100, ascending order asks whether 900 is less than 100 and gets true.
    // In descending order precedes() swaps the sides, asks about 100 and 900, and gets true again,
    // so 900 stays on top.
    return order == Qt::AscendingOrder ? largerFirst : !largerFirst;
}

bool QAddonProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The condition tests whether the key gave an answer at all, not what it was; a false is
    // returned as it is. Equal figures give none and go on to the comparison by update and title.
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
