// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_MESSAGEBOX_H
#define ORVANE_MESSAGEBOX_H

#include <QList>
#include <QMessageBox>
#include <QString>

// Every box the program shows goes through here, so that a test can answer a box
// without a modal loop blocking it, and can read back what the user would have seen.
class MessageBox
{
public:
    struct Record
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton answer;
        QString detailedText;
        QString option;
        bool optionChosen;
        // The button Enter presses; NoButton leaves the choice to the style.
        QMessageBox::StandardButton defaultButton;
    };

    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton
                                               = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton
                                                = QMessageBox::NoButton);
    static QMessageBox::StandardButton
    question(QWidget *parent, const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton
                                                   = QMessageBox::NoButton);

    // A warning with Yes and No and a check box for the option, which starts ticked or not;
    // optionChosen is true only when it was ticked and the answer was Yes.
    static QMessageBox::StandardButton
    warningWithOption(QWidget *parent, const QString &title, const QString &text, const QString &option,
                      bool ticked, bool *optionChosen,
                      QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The option's text broken into lines that keep a box beside parent on its screen: a check
    // box's text never wraps by itself.
    static QString wrappedOption(const QString &option, const QWidget *checkBox, const QWidget *parent);
    // A box with only OK whose detailed text, shown on request, holds what does not fit the text.
    static void withDetails(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                            const QString &text, const QString &detailedText);

    // Test hooks: queued answers are given, in order, instead of showing a box. Without
    // optionChosen, a check box stays as it starts.
    static void setNextAnswer(QMessageBox::StandardButton button);
    static void setNextAnswer(QMessageBox::StandardButton button, bool optionChosen);
    static void clearNextAnswers();
    static const QList<Record> &history();
    static void clearHistory();

private:
    static QMessageBox::StandardButton show(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton,
                                            const QString &detailedText = QString(),
                                            const QString &option = QString(), bool ticked = false,
                                            bool *optionChosen = nullptr);
};

#endif // ORVANE_MESSAGEBOX_H
