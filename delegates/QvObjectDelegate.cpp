// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "delegates/QvObjectDelegate.h"

#include "model/ItemData.h"
#include "model/QAddonListModel.h"

#include <QApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeView>

namespace {
constexpr int rowHeight = 80;
constexpr int markSize = 20;
constexpr int markOverlap = 14;

// The mark of an addon the game will not load for want of a library, over the status icon's
// lower right corner; the painter stands at the icon's top-left.
void drawLibraryMark(QPainter *painter, int iconWidth, int iconHeight)
{
    QStyle *style = QApplication::style();
    if (!style) {
        return;
    }
    const QPixmap mark = style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(markSize, markSize);
    painter->drawPixmap(qMax(0, iconWidth - markOverlap), qMax(0, iconHeight - markOverlap), mark);
}

// The mark of an addon held at its version, over the status icon's upper right corner; the
// model's tooltip says why.
void drawHoldMark(QPainter *painter, int iconWidth)
{
    QStyle *style = QApplication::style();
    const QIcon fallback = style ? style->standardIcon(QStyle::SP_BrowserStop) : QIcon();
    const QPixmap mark
        = QIcon::fromTheme(QStringLiteral("object-locked"), fallback).pixmap(markSize, markSize);
    painter->drawPixmap(qMax(0, iconWidth - markOverlap), -markSize + markOverlap, mark);
}

// Draws text with its top-left at the painter's origin; returns the box it measured.
QRect drawTextAtOrigin(QPainter *painter, const QString &text)
{
    const QRect box = QFontMetrics(painter->font()).boundingRect(text);
    // Hinted glyphs can end a pixel past the measured box; clipping there would cut the last letter.
    painter->drawText(QRect(0, 0, box.width(), box.height()), Qt::AlignTop | Qt::TextDontClip, text);
    return box;
}

bool isSelected(const QObject *parent, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QTreeView *>(parent);
    if (!view || !view->selectionModel()) {
        return false;
    }
    return view->selectionModel()->selectedIndexes().contains(index);
}
} // namespace

QvObjectDelegate::QvObjectDelegate(QObject *parent)
    : QItemDelegate(parent)
    , installText(tr("Install"))
    , updateText(tr("Update Available"))
{
    // One size for both labels, measured once in the application font.
    const QRect box = QFontMetrics(QApplication::font()).boundingRect(updateText);
    buttonRect = QRect(0, 0, box.width() + 30, box.height() + 20);
}

QvObjectDelegate::~QvObjectDelegate() = default;

void QvObjectDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QRect &r = option.rect;
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(r, option.palette.brush(QPalette::Highlight));
    } else if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(r, option.palette.brush(QPalette::Midlight));
    }
    painter->setClipRect(r, Qt::ReplaceClip);
    painter->translate(r.topLeft());

    const QPixmap pixmap = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
    const int ph = pixmap.height();
    const int pw = pixmap.width();
    painter->translate(16, (rowHeight - ph) / 2);
    painter->drawPixmap(0, 0, pixmap);
    if (index.data(QAddonListModel::LibraryProblemRole).toBool()) {
        drawLibraryMark(painter, pw, ph);
    }
    if (!index.data(QAddonListModel::HoldRole).toString().isEmpty()) {
        drawHoldMark(painter, pw);
    }

    QFont titleFont = option.font;
    titleFont.setWeight(75);
    titleFont.setPixelSize(13);
    painter->setFont(titleFont);
    painter->translate(pw + 16, ph / 16);
    const QRect titleBox = drawTextAtOrigin(painter, index.data(Qt::DisplayRole).toString());

    painter->translate(0, titleBox.height() + 4);
    QFont italicFont = option.font;
    italicFont.setStyle(QFont::StyleItalic);
    italicFont.setPointSize(12);
    painter->setFont(italicFont);
    const QRect versionBox = drawTextAtOrigin(
        painter, tr("Version: %1").arg(index.data(QAddonListModel::VersionRole).toString()));
    painter->translate(versionBox.width() + 4, 0);
    drawTextAtOrigin(painter, tr("Created by: %1").arg(index.data(QAddonListModel::AuthorRole).toString()));

    const QString label = buttonText(index);
    if (!label.isEmpty()) {
        const bool selected = isSelected(parent(), index);
        painter->resetTransform();
        painter->translate(buttonOrigin(option));
        QStyleOptionButton button;
        button.rect = buttonRect;
        button.text = label;
        if (selected) {
            button.state = QStyle::State_Enabled | QStyle::State_Active;
            if (pressedPos && buttonRect.contains(*pressedPos)) {
                button.state |= QStyle::State_Sunken;
            }
        }
        // The button was sized in the application font; the italic text font would overflow it.
        painter->setFont(QApplication::font());
        if (QStyle *style = QApplication::style()) {
            style->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);
        }
    }

    painter->resetTransform();
    QFont counterFont = option.font;
    counterFont.setStyle(QFont::StyleItalic);
    counterFont.setPixelSize(12);
    painter->setFont(counterFont);
    painter->translate(r.right(), r.top());
    painter->translate(-55, (r.height() - ph) / 2 - ph / 8);
    drawThemeIcon(painter, QStringLiteral("download"));
    QRect counterBox = drawTextAtOrigin(painter, index.data(QAddonListModel::DownloadTotalRole).toString());
    painter->translate(0, counterBox.height() + 4);
    drawThemeIcon(painter, QStringLiteral("view-calendar-month"));
    counterBox = drawTextAtOrigin(painter, index.data(QAddonListModel::DownloadMonthlyRole).toString());
    painter->translate(0, counterBox.height() + 4);
    drawThemeIcon(painter, QStringLiteral("favorite"));
    drawTextAtOrigin(painter, index.data(QAddonListModel::FavoriteTotalRole).toString());

    painter->resetTransform();
    painter->setPen(QColor(42, 42, 42));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize QvObjectDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {-1, rowHeight};
}

bool QvObjectDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (!isSelected(parent(), index)) {
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return false;
    }
    if (buttonText(index).isEmpty()) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        pressedPos.reset();
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint local = mouse->pos() - buttonOrigin(option);
    if (!buttonRect.contains(local)) {
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        pressedPos = local;
        return true;
    }
    emit reinstallButtonClicked();
    return true;
}

QString QvObjectDelegate::buttonText(const QModelIndex &index) const
{
    // Only the catalogue offers archives: an addon it does not know, or any addon before a
    // catalogue has come, has nothing to update from.
    if (index.data(QAddonListModel::NotInCatalogueRole).toBool()) {
        return {};
    }
    ItemData::ItemStatus status = ItemData::Installed;
    if (statusFromVariant(index.data(QAddonListModel::StatusRole), &status)
        && status == ItemData::NotInstalled) {
        return installText;
    }
    if (!index.data(QAddonListModel::HasUpdateRole).toBool()) {
        return {};
    }
    return updateText;
}

QPoint QvObjectDelegate::buttonOrigin(const QStyleOptionViewItem &option) const
{
    const QRect &r = option.rect;
    return {r.right() - buttonRect.width() - 88, r.bottom() - (r.height() + buttonRect.height()) / 2};
}

void QvObjectDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &) const
{
    QItemDelegate::drawFocus(painter, option, option.rect);
}

void drawThemeIcon(QPainter *painter, const QString &name)
{
    painter->translate(-16, 0);
    painter->drawPixmap(0, 0, QIcon::fromTheme(name).pixmap(QSize(14, 14), QIcon::Normal, QIcon::Off));
    painter->translate(16, 0);
}
