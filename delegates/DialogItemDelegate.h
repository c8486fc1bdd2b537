// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_DIALOGITEMDELEGATE_H
#define ORVANE_DIALOGITEMDELEGATE_H

#include <QItemDelegate>

// Highlights the whole cell of a settings page entry, not only its text.
class DialogItemDelegate : public QItemDelegate
{
public:
    explicit DialogItemDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif // ORVANE_DIALOGITEMDELEGATE_H
