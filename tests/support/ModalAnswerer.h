// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_MODALANSWERER_H
#define ORVANE_TEST_MODALANSWERER_H

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Answers the next real modal dialog once it is on screen: for tests that need the box
// itself, not the MessageBox shortcut.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    // Calls act on the first active modal widget, polling until one appears.
    explicit ModalAnswerer(std::function<void(QWidget *)> act, int timeoutMs = 10000);

    // Clicks the given standard button of the next QMessageBox and remembers its title and text.
    static ModalAnswerer *clickMessageBox(QMessageBox::StandardButton button, QObject *parent = nullptr);
    // Presses the given button of the next dialog that has a QDialogButtonBox (Ok, Cancel).
    static ModalAnswerer *clickDialogButton(QDialogButtonBox::StandardButton button,
                                            QObject *parent = nullptr);

    bool answered() const { return done; }
    QString title;
    QString text;

private:
    void poll();

    std::function<void(QWidget *)> act;
    QTimer timer;
    int remainingMs;
    bool done = false;
};

#endif // ORVANE_TEST_MODALANSWERER_H
