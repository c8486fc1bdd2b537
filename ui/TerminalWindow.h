// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TERMINALWINDOW_H
#define ORVANE_TERMINALWINDOW_H

#include <QDialog>

namespace Ui {
class TerminalWindow;
}

// Shows what the last external command wrote.
class TerminalWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TerminalWindow(QWidget *parent);
    ~TerminalWindow() override;

    void showCommandOutput(const QString &output, const QString &errors);
    QString text() const;

private:
    void appendPlainParagraph(const QString &text);

    Ui::TerminalWindow *ui;
};

#endif // ORVANE_TERMINALWINDOW_H
