// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/MessageBox.h"

namespace {
// Opens the program's modal message boxes and records each one, and lets answers be queued so that
// no box appears. The four kinds of box and withDetails all end in show, which takes the oldest
// queued answer if there is one and otherwise runs a real QMessageBox. Both lists are
// function-local statics shared by the whole process, without a lock, so a queued answer goes to
// whichever box is asked for next.
QList<QMessageBox::StandardButton> &nextAnswers()
{
    static QList<QMessageBox::StandardButton> answers;
    return answers;
}

QList<MessageBox::Record> &records()
{
    static QList<MessageBox::Record> shown;
    return shown;
}
} // namespace

QMessageBox::StandardButton MessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::information(QWidget *parent, const QString &title,
                                                    const QString &text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

void MessageBox::withDetails(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                             const QString &text, const QString &detailedText)
{
    show(icon, parent, title, text, QMessageBox::Ok, QMessageBox::Ok, detailedText);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button)
{
    nextAnswers().append(button);
}

void MessageBox::clearNextAnswers()
{
    nextAnswers().clear();
}

// The reference is to the live list: later boxes lengthen it and clearHistory empties it, so copy
// it to keep a state.
const QList<MessageBox::Record> &MessageBox::history()
{
    return records();
}

void MessageBox::clearHistory()
{
    records().clear();
}

QMessageBox::StandardButton MessageBox::show(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                             const QString &text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton,
                                             const QString &detailedText)
{
    QMessageBox::StandardButton answer;
    if (!nextAnswers().isEmpty()) {
        // First in, first out: with Yes and then No queued, the first box gets Yes, the second No,
        // and the third is really shown.
        answer = nextAnswers().takeFirst();
    } else {
        QMessageBox box(icon, title, text, buttons, parent);
        // Texts hold addon titles, file names and server answers: markup in them is shown as it is.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(defaultButton);
        box.setDetailedText(detailedText);
        // exec runs its own event loop until the box closes, so other slots, and even further
        // boxes, can run before it returns.
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
        // Escape or the close box end the box without one of its buttons.
        if (!buttons.testFlag(answer)) {
            // With Yes | No offered, a result of Cancel is not in the set and becomes NoButton.
            answer = QMessageBox::NoButton;
        }
    }
    // Recorded only once answered, so a box opened while another waits comes before it in the
    // history.
    records().append({icon, title, text, buttons, answer, detailedText});
    return answer;
}
