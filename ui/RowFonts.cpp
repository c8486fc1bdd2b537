// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/RowFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The printable ASCII letters, which most titles, versions and counters are written in.
QString printableAscii()
{
    QString text;
    for (char letter = ' '; letter < '\x7f'; ++letter) {
        text.append(QLatin1Char(letter));
    }
    return text;
}

// The faces the row delegate sets: the title, the italic texts, the counters and the button's.
QVector<QFont> rowFonts(const QFont &base)
{
    QFont title = base;
    title.setWeight(QFont::Bold);
    title.setPixelSize(13);
    QFont italic = base;
    italic.setStyle(QFont::StyleItalic);
    italic.setPointSize(12);
    QFont counter = base;
    counter.setStyle(QFont::StyleItalic);
    counter.setPixelSize(12);
    return {title, italic, counter, QApplication::font()};
}
} // namespace

void readFontListSoon()
{
    QtConcurrent::run([] { QFontDatabase().families(); });
}

void prepareRowFonts(const QWidget *view)
{
    const QString text = printableAscii();
    // Wide enough for the whole line: glyphs outside the canvas might not be drawn at all.
    QImage canvas(1200, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (const QFont &font : rowFonts(view->font())) {
        painter.setFont(font);
        painter.drawText(0, 20, text);
    }
}
