// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/BackupChooserDialog.h"

#include "ui/MessageBox.h"
#include "ui_BackupChooserDialog.h"

#include <QPushButton>

BackupChooserDialog::BackupChooserDialog(QWidget *parent, const QString &question, const QStringList &backups,
                                         const QString &option)
    : QDialog(parent)
    , ui(new Ui::BackupChooserDialog)
{
    ui->setupUi(this);
    // File names and versions come from addon authors: shown as they are.
    ui->questionLabel->setTextFormat(Qt::PlainText);
    ui->questionLabel->setText(question);
    ui->backupList->addItems(backups);
    ui->backupList->setCurrentRow(0);
    ui->savedSettings->setText(MessageBox::wrappedOption(option, ui->savedSettings, parent));
    ui->savedSettings->setVisible(!option.isEmpty());
    // A restore replaces the addon's files: Enter keeps them, as on every such question.
    QPushButton *const ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setAutoDefault(false);
    ok->setDefault(false);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(ui->backupList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(ui->backupList, &QListWidget::currentRowChanged, this,
            [this](int row) { ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
}

BackupChooserDialog::~BackupChooserDialog()
{
    delete ui;
}

int BackupChooserDialog::chosenRow() const
{
    return ui->backupList->currentRow();
}

bool BackupChooserDialog::isOptionTicked() const
{
    return ui->savedSettings->isVisible() && ui->savedSettings->isChecked();
}
