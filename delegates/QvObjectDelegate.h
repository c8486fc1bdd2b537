// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QVOBJECTDELEGATE_H
#define ORVANE_QVOBJECTDELEGATE_H

#include <QFont>
#include <QItemDelegate>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <optional>

// Paints an addon's row, laid out from the row's font: the status icon, the title, the version and
// the author on the left, the row's button and the three labelled counters on the right.
class QvObjectDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // What a row draws, by name ("icon", "title", "version", "author", "button", "downloads",
    // "month", "favourites"), in the view's coordinates; only what the row shows.
    using Elements = QList<QPair<QString, QRect>>;

    // The parent must be the tree view the delegate paints.
    explicit QvObjectDelegate(QObject *parent);
    ~QvObjectDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    QString buttonText(const QModelIndex &index) const;
    // The button's place in a row, kept whether the row shows a button or not.
    QRect buttonRectangle(const QStyleOptionViewItem &option) const;
    Elements elementRects(const QStyleOptionViewItem &option, const QModelIndex &index) const;

signals:
    // Sent for the install and the update label alike, and without an index, so a receiver must
    // find the row itself.
    void reinstallButtonClicked();

protected:
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;

private:
    struct Line
    {
        QString text;
        QRect rect;
    };
    struct Counter
    {
        QString name;
        QString label;
        QString number;
        QString toolTip;
        QRect labelRect;
        QRect numberRect;
    };
    struct RowLayout
    {
        QFont titleFont;
        QFont detailFont;
        QRect icon;
        Line title;
        Line version;
        Line author;
        QRect button;
        QString buttonLabel;
        QList<Counter> counters;
    };

    RowLayout layout(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    int buttonWidth(const QFontMetrics &metrics) const;
    QRect countersRectangle(const QStyleOptionViewItem &option) const;
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                     const RowLayout &row) const;
    void paintCounters(QPainter *painter, const QStyleOptionViewItem &option, const RowLayout &row) const;

    // Where the left button went down, relative to the button's corner; empty while no press is
    // held.
    std::optional<QPoint> pressedPos;
    QString installText;
    QString updateText;
};

#endif // ORVANE_QVOBJECTDELEGATE_H
