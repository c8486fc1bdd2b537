// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/TerminalWindow.h"

#include "ui_TerminalWindow.h"

#include <QTextCursor>
#include <QTextDocument>

TerminalWindow::TerminalWindow(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TerminalWindow)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &QDialog::accept);
}

TerminalWindow::~TerminalWindow()
{
    delete ui;
}

void TerminalWindow::showCommandOutput(const QString &output, const QString &errors)
{
    // Only the latest command stays. The output names the archive's files, so none of it is
    // ever taken for markup.
    ui->terminalResult->setPlainText(output);
    appendPlainParagraph(QStringLiteral("\n"));
    appendPlainParagraph(errors);
}

void TerminalWindow::appendPlainParagraph(const QString &text)
{
    // As QTextEdit::append does, without its guess whether the text is markup.
    QTextDocument *document = ui->terminalResult->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!document->isEmpty()) {
        cursor.insertBlock();
    }
    cursor.insertText(text);
}

QString TerminalWindow::text() const
{
    return ui->terminalResult->toPlainText();
}
