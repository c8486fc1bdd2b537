// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/ResourceFreeTextBrowser.h"

#include <QImage>

namespace {
QImage transparentPixel()
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    return pixel;
}
} // namespace

ResourceFreeTextBrowser::ResourceFreeTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
}

QVariant ResourceFreeTextBrowser::loadResource(int type, const QUrl &)
{
    if (type == QTextDocument::ImageResource) {
        static const QImage blank = transparentPixel();
        return blank;
    }
    // Empty, yet not null: style sheets and pages come to nothing as well.
    return QString(QLatin1String(""));
}
