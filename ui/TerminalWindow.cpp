#include "ui/TerminalWindow.h"

#include "ui_TerminalWindow.h"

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
    // Only the latest command stays; the browser tells plain from rich text for each part.
    ui->terminalResult->setText(output);
    ui->terminalResult->append(QStringLiteral("\n"));
    ui->terminalResult->append(errors);
}

QString TerminalWindow::text() const
{
    return ui->terminalResult->toPlainText();
}
