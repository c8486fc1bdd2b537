#include "model/QAddonProxyModel.h"

#include "model/QAddonListModel.h"

namespace {
bool hasUpdate(const QModelIndex &index)
{
    return index.data(QAddonListModel::VersionRole).toString()
        != index.data(QAddonListModel::RemoteVersionRole).toString();
}
} // namespace

QAddonProxyModel::QAddonProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QAddonProxyModel::~QAddonProxyModel() = default;

bool QAddonProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftUpdate = hasUpdate(left);
    if (leftUpdate != hasUpdate(right)) {
        return leftUpdate;
    }
    return left.data(Qt::DisplayRole).toString() < right.data(Qt::DisplayRole).toString();
}
