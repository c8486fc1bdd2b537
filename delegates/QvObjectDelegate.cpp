// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "delegates/QvObjectDelegate.h"

#include "model/ItemData.h"
#include "model/QAddonListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>

namespace {
// The status icons are drawn at this size; their upper right corner stays free for a mark.
constexpr int iconSide = 48;
constexpr int markSize = 20;
// Marks start this far inside the icon's edge and so jut out by 20 - 14 = 6 pixels. For an icon at
// x 10 to 57, the mark starts at 57 + 1 - 14 = 44 and covers 44 to 63.
constexpr int markOverlap = 14;
// The counters' column holds seven digits, with a digit's room to spare for the hinting of
// another screen, before a number is elided.
const QLatin1String widestNumber("00000000");
// A row narrower than this many characters of title beside its counters leaves them out.
constexpr int minimumTitleCharacters = 12;

// The mark of an addon the game will not load for want of a library, over the status icon's
// lower right corner.
void drawLibraryMark(QPainter *painter, const QRect &icon)
{
    QStyle *style = QApplication::style();
    if (!style) {
        return;
    }
    const QPixmap mark = style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(markSize, markSize);
    painter->drawPixmap(icon.right() + 1 - markOverlap, icon.bottom() + 1 - markOverlap, mark);
}

// A grey padlock, for a theme without a lock: the style's stop sign would read as an error.
void drawPadlock(QPainter *painter, const QRectF &box)
{
    // The lock is laid out on a grid ten units wide, so a 20 pixel box gives units of 2 pixels: a
    // shackle of 8 by 12 and a body of 14 by 10. The body is drawn second because it has to cover
    // the shackle's lower end.
    const qreal unit = box.width() / 10;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(70, 70, 70), 1.5 * unit));
    painter->drawRoundedRect(QRectF(box.left() + 3 * unit, box.top() + unit, 4 * unit, 6 * unit), 2 * unit,
                             2 * unit);
    painter->setPen(QPen(QColor(250, 250, 250), unit / 2));
    painter->setBrush(QColor(90, 90, 90));
    painter->drawRoundedRect(QRectF(box.left() + 1.5 * unit, box.top() + 4.5 * unit, 7 * unit, 5 * unit),
                             unit, unit);
    painter->restore();
}

// The mark of an addon held at its version, over the status icon's upper right corner; the
// model's tooltip says why.
void drawHoldMark(QPainter *painter, const QRect &icon)
{
    const QRect box(icon.right() + 1 - markOverlap, icon.top(), markSize, markSize);
    const QIcon themed = QIcon::fromTheme(QStringLiteral("object-locked"));
    if (themed.isNull()) {
        drawPadlock(painter, box);
        return;
    }
    painter->drawPixmap(box.topLeft(), themed.pixmap(markSize, markSize));
}

// Asks the view's selection model, not the style option, because editorEvent() and paintButton()
// must agree on which rows have a live button. Without a QTreeView as the delegate's parent the
// answer is false, and no button reacts.
bool isSelected(const QObject *parent, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QTreeView *>(parent);
    if (!view || !view->selectionModel()) {
        return false;
    }
    return view->selectionModel()->selectedIndexes().contains(index);
}

// A font sized in pixels reports a point size of -1, so the scaling follows whichever unit is set:
// 10 pt becomes 13 pt, and 15 px becomes 19.5, rounded to 20.
QFont titleFontOf(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF() * 1.3);
    } else {
        font.setPixelSize(qRound(base.pixelSize() * 1.3));
    }
    return font;
}

// Room around and between the row's parts, from the row's font so that it grows with it.
int paddingOf(const QFontMetrics &metrics)
{
    // A font 17 pixels high gives a padding of 8 here and a gap of 4 below; the minimums keep tiny
    // fonts from closing the spaces.
    return qMax(4, metrics.height() / 2);
}

int gapOf(const QFontMetrics &metrics)
{
    return qMax(2, metrics.height() / 4);
}

// A line of text elided to the room it has, in a box as wide as what is drawn; empty when nothing fits.
QRect lineBox(const QFontMetrics &metrics, QString *text, const QPoint &topLeft, int room)
{
    // A narrow row can leave zero or negative room. The text is emptied along with the box, so
    // that both say the line is not shown.
    if (room <= 0) {
        text->clear();
        return {};
    }
    *text = metrics.elidedText(*text, Qt::ElideRight, room);
    if (text->isEmpty()) {
        return {};
    }
    // The box hugs the text: 60 pixels of text in a room of 100 give a box 60 wide, which keeps
    // tooltips off the blank space beside it.
    return {topLeft, QSize(qMin(room, metrics.horizontalAdvance(*text)), metrics.height())};
}

QString versionText(const QModelIndex &index)
{
    const QString version = index.data(QAddonListModel::VersionRole).toString();
    if (!index.data(QAddonListModel::HasUpdateRole).toBool()) {
        return version;
    }
    const QString remote = index.data(QAddonListModel::RemoteVersionRole).toString();
    // With an update, both versions are shown, as in "1.2 → 1.3"; if the remote one is empty, the
    // arrow is left out too.
    return remote.isEmpty() ? version : QStringLiteral("%1 \u2192 %2").arg(version, remote);
}

QColor textColour(const QStyleOptionViewItem &option, bool secondary)
{
    QColor colour = option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text);
    // Secondary text is the row's own colour made partly transparent, so it stays softer on both
    // the plain and the highlighted background.
    if (secondary) {
        colour.setAlphaF(0.75);
    }
    return colour;
}
} // namespace

QvObjectDelegate::QvObjectDelegate(QObject *parent)
    : QItemDelegate(parent)
    , installText(tr("Install"))
    , updateText(tr("Update Available"))
{
}

QvObjectDelegate::~QvObjectDelegate() = default;

// The width of -1 gives no width hint. For a detail font 17 high and a title 22 high, the text
// needs 22 + 4 + 34 = 60, more than the counters' 51 or the icon's 48, so the row is 60 + 2 * 8 =
// 76 high.
QSize QvObjectDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics detail(option.font);
    const QFontMetrics title(titleFontOf(option.font));
    const int gap = gapOf(detail);
    const int text = title.height() + gap + 2 * detail.height();
    const int counters = 3 * detail.height();
    return {-1, std::max({text, counters, iconSide}) + 2 * paddingOf(detail)};
}

// The wider of the two labels decides, so buttons have the same width whatever they say and line
// up from row to row.
int QvObjectDelegate::buttonWidth(const QFontMetrics &metrics) const
{
    return qMax(metrics.horizontalAdvance(installText), metrics.horizontalAdvance(updateText))
        + 2 * paddingOf(metrics);
}

// The counters' column, or an empty one at the row's right end when the row is too narrow for it
// beside a readable title: the title and the button come first.
QRect QvObjectDelegate::countersRectangle(const QStyleOptionViewItem &option) const
{
    const QFontMetrics metrics(option.font);
    const int padding = paddingOf(metrics);
    int labels = 0;
    for (const QString &label : {tr("Total"), tr("Month"), tr("Fav.")}) {
        labels = qMax(labels, metrics.horizontalAdvance(label));
    }
    const QRect &r = option.rect;
    const int width = labels + gapOf(metrics) + metrics.horizontalAdvance(widestNumber);
    const int height = 3 * metrics.height();
    // The five paddings lie before the icon, between icon and text, text and button, button and
    // counters, and after the counters. With padding 8, button 130 and counters 100, a row of 600
    // leaves 282 for text, while one of 400 leaves 82. At 7 pixels per character the minimum is
    // 84, so the second row drops its counters.
    const int textRoom = r.width() - 5 * padding - iconSide - buttonWidth(metrics) - width;
    if (textRoom < minimumTitleCharacters * metrics.averageCharWidth()) {
        // Placed one pixel past the row's last, so that buttonRectangle(), which measures
        // leftwards from here, puts the button one padding from the row's right edge.
        return {r.right() + 1, r.top(), 0, 0};
    }
    return {r.right() + 1 - padding - width, r.top() + (r.height() - height) / 2, width, height};
}

// Depends on the option alone, not on the row's data, so editorEvent() can test a click without a
// full layout and still hit the place where the button is painted.
QRect QvObjectDelegate::buttonRectangle(const QStyleOptionViewItem &option) const
{
    const QFontMetrics metrics(option.font);
    const int padding = paddingOf(metrics);
    const int width = buttonWidth(metrics);
    const int height = metrics.height() + padding;
    const QRect counters = countersRectangle(option);
    const QRect &r = option.rect;
    return {counters.left() - padding - width, r.top() + (r.height() - height) / 2, width, height};
}

// The single source of a row's geometry: paint(), helpEvent() and elementRects() all take it from
// here, so what is drawn, hovered and reported stays in agreement. A change of position belongs
// here or in the two rectangle helpers.
QvObjectDelegate::RowLayout QvObjectDelegate::layout(const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    RowLayout row;
    row.titleFont = titleFontOf(option.font);
    row.detailFont = option.font;
    const QFontMetrics title(row.titleFont);
    const QFontMetrics detail(row.detailFont);
    const int padding = paddingOf(detail);
    const int gap = gapOf(detail);
    const QRect &r = option.rect;

    row.icon = QRect(r.left() + padding, r.top() + (r.height() - iconSide) / 2, iconSide, iconSide);
    row.button = buttonRectangle(option);
    // An empty label is how the other methods learn that the row has no button; the rectangle is
    // set regardless.
    row.buttonLabel = buttonText(index);

    // The text stops before the button's place, whether the row has a button or not, so that the
    // columns line up.
    const int left = row.icon.right() + 1 + padding;
    const int room = row.button.left() - padding - left;
    const int blockHeight = title.height() + gap + 2 * detail.height();
    // The three lines are centred as one block: in a row of 76, a block of 60 starts 8 pixels
    // down.
    int top = r.top() + (r.height() - blockHeight) / 2;
    row.title.text = index.data(Qt::DisplayRole).toString();
    row.title.rect = lineBox(title, &row.title.text, QPoint(left, top), room);
    top += title.height() + gap;
    row.version.text = tr("Version: %1").arg(versionText(index));
    row.version.rect = lineBox(detail, &row.version.text, QPoint(left, top), room);
    top += detail.height();
    row.author.text = tr("Created by: %1").arg(index.data(QAddonListModel::AuthorRole).toString());
    row.author.rect = lineBox(detail, &row.author.text, QPoint(left, top), room);

    const QRect counters = countersRectangle(option);
    // Must be the same measure countersRectangle() used, or the labels below would not get exactly
    // the width of the widest one.
    const int numberWidth = detail.horizontalAdvance(widestNumber);
    const QList<Counter> shown{
        {QStringLiteral("downloads"),
         tr("Total"),
         index.data(QAddonListModel::DownloadTotalRole).toString(),
         tr("Downloads"),
         {},
         {}},
        {QStringLiteral("month"),
         tr("Month"),
         index.data(QAddonListModel::DownloadMonthlyRole).toString(),
         tr("Downloads this month"),
         {},
         {}},
        {QStringLiteral("favourites"),
         tr("Fav."),
         index.data(QAddonListModel::FavoriteTotalRole).toString(),
         tr("Favourites"),
         {},
         {}},
    };
    // The row was too narrow for the column. The counter list stays empty, so painting and
    // tooltips have nothing to loop over.
    if (counters.isEmpty()) {
        return row;
    }
    int line = counters.top();
    // Taken by value because the list is constant; the copy receives its rectangles and is then
    // stored.
    for (Counter counter : shown) {
        counter.labelRect
            = QRect(counters.left(), line, counters.width() - numberWidth - gap, detail.height());
        counter.numberRect = QRect(counters.right() + 1 - numberWidth, line, numberWidth, detail.height());
        counter.number = detail.elidedText(counter.number, Qt::ElideRight, numberWidth);
        row.counters.append(counter);
        line += detail.height();
    }
    return row;
}

// Names the parts a row really shows, with their rectangles: lines without room and a missing
// button are left out, and a counter's label and number count as one part.
QvObjectDelegate::Elements QvObjectDelegate::elementRects(const QStyleOptionViewItem &option,
                                                          const QModelIndex &index) const
{
    const RowLayout row = layout(option, index);
    Elements elements{{QStringLiteral("icon"), row.icon}};
    for (const auto &[name, line] :
         {qMakePair(QStringLiteral("title"), row.title), qMakePair(QStringLiteral("version"), row.version),
          qMakePair(QStringLiteral("author"), row.author)}) {
        if (!line.rect.isEmpty()) {
            elements.append({name, line.rect});
        }
    }
    if (!row.buttonLabel.isEmpty()) {
        elements.append({QStringLiteral("button"), row.button});
    }
    for (const Counter &counter : row.counters) {
        elements.append({counter.name, counter.labelRect | counter.numberRect});
    }
    return elements;
}

// Draws the whole row itself without calling the base class. Order matters: background first, then
// the icon with its marks over it, then text, button and counters, and the separator last. save()
// and restore() keep the clip, pens and fonts from leaking into the next row.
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

    const RowLayout row = layout(option, index);
    const QPixmap pixmap = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
    if (!pixmap.isNull()) {
        // Each side is limited separately: a 64 by 64 picture is shrunk to 48 by 48, while a 32 by
        // 32 one keeps its size at the icon's upper left corner.
        const QSize size = pixmap.size().boundedTo(row.icon.size());
        painter->drawPixmap(QRect(row.icon.topLeft(), size), pixmap);
    }
    if (index.data(QAddonListModel::LibraryProblemRole).toBool()) {
        drawLibraryMark(painter, row.icon);
    }
    if (!index.data(QAddonListModel::HoldRole).toString().isEmpty()) {
        drawHoldMark(painter, row.icon);
    }

    painter->setPen(textColour(option, false));
    painter->setFont(row.titleFont);
    painter->drawText(row.title.rect, Qt::AlignLeft | Qt::AlignVCenter, row.title.text);
    painter->setPen(textColour(option, true));
    painter->setFont(row.detailFont);
    painter->drawText(row.version.rect, Qt::AlignLeft | Qt::AlignVCenter, row.version.text);
    painter->drawText(row.author.rect, Qt::AlignLeft | Qt::AlignVCenter, row.author.text);

    paintButton(painter, option, index, row);
    paintCounters(painter, option, row);

    painter->setPen(QColor(42, 42, 42));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

void QvObjectDelegate::paintButton(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index, const RowLayout &row) const
{
    if (row.buttonLabel.isEmpty()) {
        return;
    }
    QStyleOptionButton button;
    button.rect = row.button;
    button.text = row.buttonLabel;
    button.fontMetrics = QFontMetrics(option.font);
    // Only a selected row's button gets the enabled state, matching editorEvent(), which ignores
    // clicks on other rows; the rest are drawn as disabled.
    if (isSelected(parent(), index)) {
        button.state = QStyle::State_Enabled | QStyle::State_Active;
        // With several rows selected, only the button that holds the pressed point is drawn
        // sunken.
        if (pressedPos && row.button.contains(*pressedPos)) {
            button.state |= QStyle::State_Sunken;
        }
    }
    painter->setFont(option.font);
    if (QStyle *style = QApplication::style()) {
        style->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);
    }
}

void QvObjectDelegate::paintCounters(QPainter *painter, const QStyleOptionViewItem &option,
                                     const RowLayout &row) const
{
    painter->setFont(row.detailFont);
    for (const Counter &counter : row.counters) {
        painter->setPen(textColour(option, true));
        painter->drawText(counter.labelRect, Qt::AlignLeft | Qt::AlignVCenter, counter.label);
        // Numbers take the full text colour and align right, so their last digits stand under each
        // other.
        painter->setPen(textColour(option, false));
        painter->drawText(counter.numberRect, Qt::AlignRight | Qt::AlignVCenter, counter.number);
    }
}

bool QvObjectDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QItemDelegate::helpEvent(event, view, option, index);
    }
    const RowLayout row = layout(option, index);
    // A title cut short before the button shows whole over it.
    const QString title = index.data(Qt::DisplayRole).toString();
    // The layout holds the elided title, so a difference from the model's text means it was cut; a
    // title shown whole falls through to the tooltips below.
    if (row.title.rect.contains(event->pos()) && row.title.text != title) {
        QToolTip::showText(event->globalPos(), title, view, row.title.rect);
        return true;
    }
    for (const Counter &counter : row.counters) {
        if ((counter.labelRect | counter.numberRect).contains(event->pos())) {
            // The rectangle lets Qt hide the tooltip once the mouse leaves the counter.
            QToolTip::showText(event->globalPos(), counter.toolTip, view,
                               counter.labelRect | counter.numberRect);
            return true;
        }
    }
    // Anywhere else the base class shows the model's own tooltip for the row.
    return QItemDelegate::helpEvent(event, view, option, index);
}

// Returning false leaves the event to the view's normal handling; true claims it for the button.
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
    // Cleared before the button and position checks, so that letting go beside the button does not
    // leave it drawn sunken.
    if (type == QEvent::MouseButtonRelease) {
        pressedPos.reset();
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Qt reports no button for move events, so they end here, and only a left press or release
    // gets further.
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    if (!buttonRectangle(option).contains(mouse->pos())) {
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        pressedPos = mouse->pos();
        return true;
    }
    // Only a left release over the button comes this far. The signal names no row, so its receiver
    // has to find that out elsewhere, for example from the selection.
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
    // The starting value stands when the status cannot be read, so such a row is never offered for
    // installation.
    ItemData::ItemStatus status = ItemData::Installed;
    // Tested before the update flag, because an addon that is not installed gets its button
    // without any update being reported.
    if (statusFromVariant(index.data(QAddonListModel::StatusRole), &status)
        && status == ItemData::NotInstalled) {
        return installText;
    }
    // Installed and up to date: the empty text means no button is drawn and clicks are ignored.
    if (!index.data(QAddonListModel::HasUpdateRole).toBool()) {
        return {};
    }
    return updateText;
}

void QvObjectDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &) const
{
    QItemDelegate::drawFocus(painter, option, option.rect);
}
