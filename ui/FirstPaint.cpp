// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void FirstPaint::call(QWidget *widget, std::function<void()> then)
{
    if (!widget->isVisible()) {
        QTimer::singleShot(0, widget, std::move(then));
        return;
    }
    // Deletes itself after the paint.
    new FirstPaint(widget, std::move(then));
}

FirstPaint::FirstPaint(QWidget *widget, std::function<void()> then)
    : QObject(widget)
    , then(std::move(then))
{
    widget->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // A timer started now fires once the paint is over.
        QTimer::singleShot(0, parent(), std::move(then));
        deleteLater();
    }
    return false;
}
