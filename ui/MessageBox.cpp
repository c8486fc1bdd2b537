// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPair>
#include <QScreen>
#include <QWidget>

namespace {
// The tick: 1 ticked, 0 unticked, -1 as the box starts.
using Answer = QPair<QMessageBox::StandardButton, int>;

// Answers wait here until show() takes them from the front, one for each box. The list has no
// lock, so queue them on the thread that shows the boxes.
QList<Answer> &nextAnswers()
{
    static QList<Answer> answers;
    return answers;
}

// Gains one record at the end of each show(), whether a user or a queued answer ended the box, and
// grows until clearHistory().
QList<MessageBox::Record> &records()
{
    static QList<MessageBox::Record> shown;
    return shown;
}

// A box grows to about the screen's width less room for its icon and margins, and a check
// box's text never wraps by itself: it is broken into lines of that width.
int optionWidth(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1280;
    // A 1280 wide screen gives 800 - 120 = 680. One of 1920 gives 1000 - 120 = 880, cut to 700,
    // and one of 800 gives 320 - 120 = 200, just the lower bound.
    return qBound(200, qMin(screenWidth - 480, 1000) - 120, 700);
}

// Fills each line with as many words as fit and breaks only at spaces, so a single word wider than
// width gets a line of its own and still sticks out.
QString wrapToWidth(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Without the test for an empty line, a first word that is too wide would put an empty
        // line before itself.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
            continue;
        }
        line = longer;
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

QString MessageBox::wrappedOption(const QString &option, const QWidget *checkBox, const QWidget *parent)
{
    return wrapToWidth(option, checkBox->fontMetrics(), optionWidth(parent));
}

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

// The buttons are fixed to Yes and No because show() counts the tick only along with Yes.
// optionChosen may be null.
QMessageBox::StandardButton MessageBox::warningWithOption(QWidget *parent, const QString &title,
                                                          const QString &text, const QString &option,
                                                          bool ticked, bool *optionChosen,
                                                          QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Warning, parent, title, text, QMessageBox::Yes | QMessageBox::No, defaultButton,
                QString(), option, ticked, optionChosen);
}

void MessageBox::withDetails(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                             const QString &text, const QString &detailedText)
{
    show(icon, parent, title, text, QMessageBox::Ok, QMessageBox::Ok, detailedText);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button)
{
    nextAnswers().append({button, -1});
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button, bool optionChosen)
{
    nextAnswers().append({button, optionChosen ? 1 : 0});
}

// Answers that no box took would otherwise go to the next boxes, whichever code shows them.
void MessageBox::clearNextAnswers()
{
    nextAnswers().clear();
}

// Refers to the live list, not a copy: later boxes add to it and clearHistory() empties it under
// whoever holds it.
const QList<MessageBox::Record> &MessageBox::history()
{
    return records();
}

void MessageBox::clearHistory()
{
    records().clear();
}

// Takes a queued answer if there is one, else builds a box and blocks in exec() until it closes.
// Both ways then meet to work out the tick, fill optionChosen and add the record.
QMessageBox::StandardButton MessageBox::show(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                             const QString &text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton,
                                             const QString &detailedText, const QString &option,
                                             bool tickedAtFirst, bool *optionChosen)
{
    QMessageBox::StandardButton answer;
    bool ticked = tickedAtFirst;
    if (!nextAnswers().isEmpty()) {
        const Answer next = nextAnswers().takeFirst();
        answer = next.first;
        // With tickedAtFirst true, -1 gives true and 0 gives false; 1 gives true however the box
        // starts.
        ticked = next.second < 0 ? tickedAtFirst : next.second > 0;
    } else {
        QMessageBox box(icon, title, text, buttons, parent);
        // Texts hold addon titles, file names and server answers: markup in them is shown as it is.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(defaultButton);
        box.setDetailedText(detailedText);
        if (!option.isEmpty()) {
            auto *const check = new QCheckBox(&box);
            check->setText(wrappedOption(option, check, parent));
            check->setChecked(tickedAtFirst);
            box.setCheckBox(check);
        }
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
        // Escape or the close box end the box without one of its buttons.
        if (!buttons.testFlag(answer)) {
            answer = QMessageBox::NoButton;
        }
        // Without an option no check box was set, so checkBox() is null and the tick counts as
        // false.
        ticked = box.checkBox() && box.checkBox()->isChecked();
    }
    // A tick along with No or a closed box is not a choice, nor is a queued tick when there is no
    // option.
    const bool chosen = !option.isEmpty() && ticked && answer == QMessageBox::Yes;
    if (optionChosen) {
        *optionChosen = chosen;
    }
    // The values follow the order of Record's fields. detailedText and option are both strings, so
    // swapping them would still compile.
    records().append({icon, title, text, buttons, answer, detailedText, option, chosen, defaultButton});
    return answer;
}
