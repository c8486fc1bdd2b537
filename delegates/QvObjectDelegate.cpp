#include "delegates/QvObjectDelegate.h"

QvObjectDelegate::QvObjectDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QvObjectDelegate::~QvObjectDelegate() = default;

void QvObjectDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::paint(painter, option, index);
}

QSize QvObjectDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {-1, 80};
}

bool QvObjectDelegate::editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false;
}

QString QvObjectDelegate::buttonText(const QModelIndex &) const
{
    return {};
}

QPoint QvObjectDelegate::buttonOrigin(const QStyleOptionViewItem &) const
{
    return {};
}

void QvObjectDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &) const
{
    QItemDelegate::drawFocus(painter, option, option.rect);
}

void drawThemeIcon(QPainter *, const QString &) {}
