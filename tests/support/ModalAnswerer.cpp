// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

// Polls every 20 ms for an active modal widget and hands the first one found to a callback, once.
// The two factories supply callbacks that click a button and keep what the dialog showed. Polling
// needs a running event loop, which the dialog's own modal loop can provide.
ModalAnswerer::ModalAnswerer(std::function<void(QWidget *)> act, int timeoutMs)
    : act(std::move(act))
    , remainingMs(timeoutMs)
{
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start(20);
}

void ModalAnswerer::poll()
{
    remainingMs -= 20;
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        if (remainingMs <= 0) {
            timer.stop();
        }
        return;
    }
    // Stopped before the callback runs, because a click may open another event loop in which the
    // timer would otherwise fire again.
    timer.stop();
    done = true;
    act(modal);
}

ModalAnswerer *ModalAnswerer::clickMessageBox(QMessageBox::StandardButton button, QObject *parent)
{
    // The callback needs the object's pointer, so it is set afterwards; no poll can come before
    // control returns to the event loop.
    auto *answerer = new ModalAnswerer(nullptr);
    answerer->setParent(parent);
    answerer->act = [answerer, button](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // Another kind of modal is left open, yet answered() is already true.
        if (!box) {
            return;
        }
        answerer->title = box->windowTitle();
        answerer->text = box->text();
        if (QAbstractButton *target = box->button(button)) {
            target->click();
        }
    };
    return answerer;
}

ModalAnswerer *ModalAnswerer::clickDialogButton(QDialogButtonBox::StandardButton button, QObject *parent)
{
    auto *answerer = new ModalAnswerer(nullptr);
    answerer->setParent(parent);
    answerer->act = [answerer, button](QWidget *widget) {
        answerer->title = widget->windowTitle();
        const auto boxes = widget->findChildren<QDialogButtonBox *>();
        for (QDialogButtonBox *box : boxes) {
            if (QPushButton *target = box->button(button)) {
                target->click();
                return;
            }
        }
    };
    return answerer;
}
