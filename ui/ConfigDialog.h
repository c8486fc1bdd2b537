// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CONFIGDIALOG_H
#define ORVANE_CONFIGDIALOG_H

#include "settings/GameFolders.h"
#include "settings/SettingsMap.h"

#include <QDialog>
#include <QModelIndex>
#include <optional>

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
    // The folder Detect found, while it is still the one in the addon folder's field.
    std::optional<GameFolders::Folder> detectedFolder() const;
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
    std::optional<GameFolders::Folder> detected;
};

#endif // ORVANE_CONFIGDIALOG_H
