// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FIRSTPAINT_H
#define ORVANE_FIRSTPAINT_H

#include <QObject>
#include <functional>

class QWidget;

// Work that what the player sees first does not need, held until it is on screen.
class FirstPaint : public QObject
{
    Q_OBJECT

public:
    // Calls then on the turn of the event loop after the widget's next paint, or on the next turn
    // when the widget is not shown.
    static void call(QWidget *widget, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstPaint(QWidget *widget, std::function<void()> then);

    std::function<void()> then;
};

#endif // ORVANE_FIRSTPAINT_H
