// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CONFIGDIALOG_H
#define ORVANE_CONFIGDIALOG_H

#include "settings/SettingsMap.h"

#include <QDialog>
#include <QModelIndex>

namespace Ui {
class ConfigDialog;
}

class ConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ConfigDialog(QWidget *parent);
    ~ConfigDialog() override;

    void load(const SettingsMap &values);
    SettingsMap values() const;
    // Shows the first page, as every opening does.
    void showFirstPage();

private slots:
    void currentChanged(QModelIndex current, QModelIndex previous);
    void addonPathChoose();
    void detectClicked();
    void backupPathChoose();
    void savedVarsPathChoose();

private:
    void fitPageList();

    Ui::ConfigDialog *ui;
};

#endif // ORVANE_CONFIGDIALOG_H
