#include "delegates/DialogItemDelegate.h"

DialogItemDelegate::DialogItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void DialogItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::paint(painter, option, index);
}

QSize DialogItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {110, 72};
}
