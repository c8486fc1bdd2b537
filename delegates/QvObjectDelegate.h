// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QVOBJECTDELEGATE_H
#define ORVANE_QVOBJECTDELEGATE_H

#include <QItemDelegate>
#include <QPoint>
#include <QRect>
#include <optional>

// Paints an addon row and handles its button without a widget. Painting and mouse handling both
// take the label from buttonText and the place from buttonOrigin, so the drawn button and the
// clickable area agree.
class QvObjectDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // The parent must be the tree view the delegate paints.
    explicit QvObjectDelegate(QObject *parent);
    ~QvObjectDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QString buttonText(const QModelIndex &index) const;
    QPoint buttonOrigin(const QStyleOptionViewItem &option) const;
    QRect buttonRectangle() const { return buttonRect; }

signals:
    // Sent for the install and the update label alike, and without an index, so a receiver must
    // find the row itself.
    void reinstallButtonClicked();

protected:
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;

private:
    QRect buttonRect;
    // Where the left button went down, relative to the button's corner; empty while no press is
    // held.
    std::optional<QPoint> pressedPos;
    QString installText;
    QString updateText;
};

void drawThemeIcon(QPainter *painter, const QString &name);

#endif // ORVANE_QVOBJECTDELEGATE_H
