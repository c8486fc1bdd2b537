#include "ui/TerminalWindow.h"

#include "ui_TerminalWindow.h"

TerminalWindow::TerminalWindow(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TerminalWindow)
{
    ui->setupUi(this);
}

TerminalWindow::~TerminalWindow()
{
    delete ui;
}

void TerminalWindow::showCommandOutput(const QString &, const QString &) {}

QString TerminalWindow::text() const
{
    return {};
}
