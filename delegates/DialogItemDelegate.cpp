// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "delegates/DialogItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
// Room beside the text, so that it never touches the highlighted cell's edges.
constexpr int textAllowance = 8;
} // namespace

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

QSize DialogItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every entry is as wide as the widest name, so that a longer translation is never cut short.
    int widest = 0;
    const QAbstractItemModel *model = index.model();
    const int rows = model ? model->rowCount(index.parent()) : 0;
    for (int row = 0; row < rows; ++row) {
        const QString text = model->index(row, index.column(), index.parent()).data().toString();
        widest = qMax(widest, option.fontMetrics.horizontalAdvance(text));
    }
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1);
    return {qMax(110, widest + margins + textAllowance), 72};
}
