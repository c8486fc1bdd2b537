#include "model/QAddonProxyModel.h"

QAddonProxyModel::QAddonProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QAddonProxyModel::~QAddonProxyModel() = default;

bool QAddonProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}
