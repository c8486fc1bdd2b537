// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// Draws the program's artwork. Run with the images folder as the only argument.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {
// Paints a fixed set of icons in code and writes them as PNG files below the folder given on the
// command line. Each drawing function starts from a transparent canvas(), paints on it with
// antialiasing and returns the finished image, which main() passes on to save(). The drawings
// share no state, so one can change without touching another. Shapes are laid down back to front,
// so the order of the draw calls decides what stays visible.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    // A QImage made from a size starts with uninitialised pixels, so without this fill the
    // unpainted parts would show garbage.
    image.fill(Qt::transparent);
    return image;
}

QPainterPath checkMark(const QRectF &box)
{
    // The corners are fractions of the box, so the mark stretches with it. For the box 6, 4, 46 x
    // 40 the stroke starts at (11.52, 26), turns at (24.4, 36.8) and ends at (47.4, 11.2).
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.12, box.top() + box.height() * 0.55);
    path.lineTo(box.left() + box.width() * 0.40, box.top() + box.height() * 0.82);
    path.lineTo(box.left() + box.width() * 0.90, box.top() + box.height() * 0.18);
    return path;
}

void strokeCheck(QPainter &painter, const QRectF &box, const QColor &color, qreal width)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(checkMark(box));
}

// Drawn on a 64-pixel grid and scaled, so every size of the desktop icon shows the same picture.
QImage appIcon(int size)
{
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with the coordinates: at size 48 the factor is 0.75, and the 3-unit
    // rim becomes 2.25 pixels wide.
    painter.scale(size / 64.0, size / 64.0);
    QRadialGradient glow(QPointF(26, 22), 40);
    glow.setColorAt(0, QColor(92, 140, 214));
    glow.setColorAt(1, QColor(28, 44, 88));
    painter.setPen(QPen(QColor(214, 180, 92), 3));
    painter.setBrush(glow);
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    // a stylised rune "O" with a puzzle-piece notch: addons plugging into the game
    painter.setPen(QPen(QColor(240, 226, 180), 6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 60 to 360 degrees and leaves the upper right open for the dot drawn below.
    painter.drawArc(QRectF(18, 18, 28, 28), 60 * 16, 300 * 16);
    painter.setBrush(QColor(240, 226, 180));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(39, 13, 9, 9));
    return image;
}

QImage restoreArrow(bool enabled)
{
    QImage image = canvas(22, 22);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = enabled ? QColor(70, 150, 230) : QColor(140, 140, 140, 160);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The negative span runs clockwise: from the top, over the right and the bottom, to nine
    // o'clock. The head below sits at the starting end and points left, which makes the arrow read
    // as "back".
    painter.drawArc(QRectF(4, 4, 14, 14), 90 * 16, -270 * 16);
    QPainterPath head;
    head.moveTo(11, 1);
    head.lineTo(5, 4.5);
    head.lineTo(11, 8);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(head);
    return image;
}

QImage installedBox()
{
    QImage image = canvas(48, 48);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wood(0, 8, 0, 44);
    wood.setColorAt(0, QColor(196, 150, 92));
    wood.setColorAt(1, QColor(128, 88, 44));
    painter.setPen(QPen(QColor(80, 52, 24), 2));
    painter.setBrush(wood);
    painter.drawRoundedRect(QRectF(6, 14, 36, 28), 4, 4);
    // The lid comes after the body and overlaps it from y 14 to 16, hiding the body's rounded top
    // edge.
    painter.drawRect(QRectF(4, 8, 40, 8));
    painter.setPen(QPen(QColor(230, 200, 120), 3));
    painter.drawLine(QPointF(24, 8), QPointF(24, 42));
    return image;
}

QImage greenCheck()
{
    QImage image = canvas(57, 48);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide dark stroke has to come first: the 7-pixel one on the same path then leaves a dark
    // border of 2 pixels on either side.
    strokeCheck(painter, QRectF(6, 4, 46, 40), QColor(30, 90, 20), 11);
    strokeCheck(painter, QRectF(6, 4, 46, 40), QColor(90, 200, 60), 7);
    return image;
}

// A grey ring with an arrow into a tray: in the catalogue, ready to install. Neutral, since an
// addon one has not installed is nothing wrong.
QImage availableAddon()
{
    QImage image = canvas(48, 48);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 104, 112), 3));
    painter.setBrush(QColor(200, 206, 212));
    painter.drawEllipse(QRectF(5, 5, 38, 38));
    painter.setPen(QPen(QColor(60, 66, 72), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow head is an open path, which drawPath() would fill as a triangle if the ring's
    // brush were still set.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(24, 13), QPointF(24, 28));
    QPainterPath head;
    head.moveTo(17, 22);
    head.lineTo(24, 29);
    head.lineTo(31, 22);
    painter.drawPath(head);
    painter.drawLine(QPointF(16, 34), QPointF(32, 34));
    return image;
}

// A question mark in a ring: installed, but the catalogue does not know it.
QImage unknownAddon()
{
    QImage image = canvas(48, 48);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 130), 4));
    painter.setBrush(QColor(120, 160, 220));
    painter.drawEllipse(QRectF(4, 4, 40, 40));
    QPainterPath mark;
    mark.moveTo(17, 19);
    mark.cubicTo(17, 9, 32, 9, 32, 18);
    mark.cubicTo(32, 24, 24, 24, 24, 31);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The dot spans y 34.5 to 40.5. The stroke above ends at 31 plus 2.5 for its round cap, so a
    // gap of one pixel remains.
    painter.drawEllipse(QPointF(24, 37.5), 3, 3);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    // QImage::save() creates no folders. The result of mkpath() can be ignored, since a missing
    // folder makes the save itself fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG");
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s IMAGES_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = true;
    for (const int size : {48, 64, 128, 256}) {
        // Once a save has failed, the short circuit skips the remaining images, while those
        // already written stay. arg() replaces both %1, giving "desktop/48x48/orvane.png" for 48.
        ok = ok && save(appIcon(size), folder + QStringLiteral("desktop/%1x%1/orvane.png").arg(size));
    }
    ok = ok && save(restoreArrow(true), folder + "restore_back.png")
        && save(restoreArrow(false), folder + "restore_back_disabled.png")
        && save(installedBox(), folder + "installed.png") && save(greenCheck(), folder + "green_check.png")
        && save(availableAddon(), folder + "available.png")
        && save(unknownAddon(), folder + "not_in_catalogue.png");
    return ok ? 0 : 1;
}
