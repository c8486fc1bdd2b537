// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BACKUPCHOOSERDIALOG_H
#define ORVANE_BACKUPCHOOSERDIALOG_H

#include <QDialog>
#include <QStringList>

namespace Ui {
class BackupChooserDialog;
}

// The list of an addon's backups a restore starts from, newest first and selected, with the
// saved settings' tick box where it applies.
class BackupChooserDialog : public QDialog
{
    Q_OBJECT

public:
    // No tick box without an option.
    BackupChooserDialog(QWidget *parent, const QString &question, const QStringList &backups,
                        const QString &option);
    ~BackupChooserDialog() override;

    int chosenRow() const;
    bool isOptionTicked() const;

private:
    Ui::BackupChooserDialog *ui;
};

#endif // ORVANE_BACKUPCHOOSERDIALOG_H
