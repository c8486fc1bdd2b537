// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/ConfigDialog.h"

#include "delegates/DialogItemDelegate.h"
#include "settings/AppSettings.h"
#include "settings/GameFolders.h"
#include "ui/FileDialog.h"
#include "ui/GameFolderDialog.h"
#include "ui/MessageBox.h"
#include "ui_ConfigDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {
// The game's folders sit in hidden prefixes (~/.steam, ~/.wine, ~/.var); a native chooser may
// ignore the request to show them.
const QFileDialog::Options folderOptions
    = QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog;

// The folder in the field when it exists; the home folder otherwise.
QString startFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QDir::homePath();
}
} // namespace

ConfigDialog::ConfigDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConfigDialog)
{
    ui->setupUi(this);

    // Only a click enables the field; load() sets its state itself.
    connect(ui->backupSaved, &QCheckBox::clicked, ui->savedVarsPath, &QLineEdit::setEnabled);

    ui->listWidget->setItemDelegate(new DialogItemDelegate(ui->listWidget));
    fitPageList();
    // The form's width suits a desktop; a handheld's screen, or a scaled one, gets what it has.
    if (const QScreen *shown = screen()) {
        resize(size().boundedTo(shown->availableGeometry().size()));
    }

    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->listWidget->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ConfigDialog::currentChanged);

    connect(ui->addonFolderPathButton, &QToolButton::clicked, this, &ConfigDialog::addonPathChoose);
    connect(ui->detectButton, &QPushButton::clicked, this, &ConfigDialog::detectClicked);
    connect(ui->backupPathButton, &QToolButton::clicked, this, &ConfigDialog::backupPathChoose);
    connect(ui->savedVarsPathButton, &QToolButton::clicked, this, &ConfigDialog::savedVarsPathChoose);

    // Switching buttons unchecks the old one first, so the new one's handler has the last word.
    connect(ui->doNotUse, &QRadioButton::toggled, this, [this](bool) {
        ui->tarCommand->setEnabled(false);
        ui->zipCommand->setEnabled(false);
    });
    connect(ui->useTar, &QRadioButton::toggled, this, [this](bool checked) {
        ui->tarCommand->setEnabled(checked);
        ui->zipCommand->setEnabled(!checked);
    });
    connect(ui->useZip, &QRadioButton::toggled, this, [this](bool checked) {
        ui->tarCommand->setEnabled(!checked);
        ui->zipCommand->setEnabled(checked);
    });
}

void ConfigDialog::fitPageList()
{
    // The entries are as wide as the longest page name in the language shown, and the list
    // as wide as they are, so that no name is cut.
    QListWidget *list = ui->listWidget;
    const int entry = list->sizeHintForIndex(list->model()->index(0, 0)).width();
    const int width = entry + 2 * list->frameWidth() + 2 * list->spacing() + 3;
    list->setMinimumWidth(qMax(list->minimumWidth(), width));
    list->setMaximumWidth(qMax(list->maximumWidth(), width));
}

ConfigDialog::~ConfigDialog()
{
    delete ui;
}

void ConfigDialog::load(const SettingsMap &values)
{
    const AppSettings settings = AppSettings::fromMap(values);
    ui->addonFolderPath->setText(settings.addonFolderPath);
    ui->backupPath->setText(settings.backupPath);

    // A checked auto-exclusive button ignores setChecked(false), so (true, true) ends on Zip
    // and the outcome does not depend on the button checked before.
    if (!settings.useTar && !settings.useZip) {
        ui->doNotUse->setChecked(true);
    }
    ui->useTar->setChecked(settings.useTar);
    ui->useZip->setChecked(settings.useZip);

    ui->tarCommand->setText(settings.tarCommand);
    ui->zipCommand->setText(settings.zipCommand);
    ui->tarExtractCommand->setText(settings.tarExtractCommand);
    ui->zipExtractCommand->setText(settings.zipExtractCommand);

    QString savedVars = settings.savedVarsPath;
    if (savedVars.isEmpty() && !ui->addonFolderPath->text().isEmpty()) {
        savedVars = savedVariablesPathFor(ui->addonFolderPath->text());
    }
    ui->savedVarsPath->setText(savedVars);

    ui->backupSaved->setChecked(settings.backupSaved);
    ui->savedVarsPath->setEnabled(ui->backupSaved->isChecked());
    ui->backupBeforeUpdate->setChecked(settings.backupBeforeUpdate);
    ui->backupHistory->setValue(settings.backupHistory);
}

// Command templates are stored trimmed: a blank typed at either end is never meant.
SettingsMap ConfigDialog::values() const
{
    AppSettings settings;
    settings.addonFolderPath = ui->addonFolderPath->text();
    settings.backupPath = ui->backupPath->text();
    settings.useTar = ui->useTar->isChecked();
    settings.useZip = ui->useZip->isChecked();
    settings.tarCommand = ui->tarCommand->text().trimmed();
    settings.zipCommand = ui->zipCommand->text().trimmed();
    settings.tarExtractCommand = ui->tarExtractCommand->text().trimmed();
    settings.zipExtractCommand = ui->zipExtractCommand->text().trimmed();
    settings.savedVarsPath = ui->savedVarsPath->text();
    settings.backupSaved = ui->backupSaved->isChecked();
    settings.backupBeforeUpdate = ui->backupBeforeUpdate->isChecked();
    settings.backupHistory = ui->backupHistory->value();
    return settings.toMap();
}

void ConfigDialog::showFirstPage()
{
    ui->listWidget->setCurrentRow(0);
    ui->stackedWidget->setCurrentIndex(0);
}

void ConfigDialog::currentChanged(QModelIndex current, QModelIndex)
{
    ui->stackedWidget->setCurrentIndex(current.row());
}

void ConfigDialog::addonPathChoose()
{
    const QString folder = FileDialog::getExistingDirectory(
        this, tr("Choose ESO Adddons Directory"), startFolder(ui->addonFolderPath->text()), folderOptions);
    if (folder.isEmpty()) {
        return;
    }
    ui->addonFolderPath->setText(folder);
    ui->savedVarsPath->setText(savedVariablesPathFor(ui->addonFolderPath->text()));
}

void ConfigDialog::detectClicked()
{
    const QVector<GameFolders::Folder> folders = GameFolders::find();
    if (folders.isEmpty()) {
        MessageBox::information(this, tr("Information"),
                                tr("The game's addon folder was not found where Steam, Lutris, Bottles, "
                                   "Heroic or WINE keep it. Choose it with the \"...\" button."));
        return;
    }
    const std::optional<GameFolders::Folder> chosen = GameFolderDialog::offer(this, folders);
    if (!chosen) {
        return;
    }
    detected = chosen;
    ui->addonFolderPath->setText(chosen->addonFolder);
    ui->savedVarsPath->setText(chosen->savedVariablesFolder);
}

std::optional<GameFolders::Folder> ConfigDialog::detectedFolder() const
{
    if (!detected || detected->addonFolder != ui->addonFolderPath->text()) {
        return std::nullopt;
    }
    return detected;
}

void ConfigDialog::backupPathChoose()
{
    const QString folder = FileDialog::getExistingDirectory(
        this, tr("Choose Backup Directory"), startFolder(ui->backupPath->text()), folderOptions);
    if (folder.isEmpty()) {
        return;
    }
    ui->backupPath->setText(folder);
}

void ConfigDialog::savedVarsPathChoose()
{
    const QString folder = FileDialog::getExistingDirectory(
        this, tr("Choose Saved Vars Directory"), startFolder(ui->savedVarsPath->text()), folderOptions);
    if (folder.isEmpty()) {
        return;
    }
    ui->savedVarsPath->setText(folder);
}
