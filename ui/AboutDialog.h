// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ABOUTDIALOG_H
#define ORVANE_ABOUTDIALOG_H

#include <QDialog>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);
    ~AboutDialog() override;

private:
    Ui::AboutDialog *ui;
};

#endif // ORVANE_ABOUTDIALOG_H
