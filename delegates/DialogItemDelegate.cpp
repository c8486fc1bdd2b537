#include "delegates/DialogItemDelegate.h"

#include <QPainter>

DialogItemDelegate::DialogItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void DialogItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    } else if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(option.rect, option.palette.brush(QPalette::Midlight));
    }
    painter->restore();
    QItemDelegate::paint(painter, option, index);
}

QSize DialogItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {110, 72};
}
