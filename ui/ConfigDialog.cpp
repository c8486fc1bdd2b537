#include "ui/ConfigDialog.h"

#include "delegates/DialogItemDelegate.h"
#include "settings/AppSettings.h"
#include "ui/FileDialog.h"
#include "ui_ConfigDialog.h"

#include <QPushButton>

namespace {
const QFileDialog::Options folderOptions = QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks;
} // namespace

ConfigDialog::ConfigDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConfigDialog)
{
    ui->setupUi(this);

    // Only a click enables the field; load() sets its state itself.
    connect(ui->backupSaved, &QCheckBox::clicked, ui->savedVarsPath, &QLineEdit::setEnabled);

    ui->listWidget->setItemDelegate(new DialogItemDelegate(ui->listWidget));

    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->listWidget->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ConfigDialog::currentChanged);

    connect(ui->addonFolderPathButton, &QToolButton::clicked, this, &ConfigDialog::addonPathChoose);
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
    const QString folder = FileDialog::getExistingDirectory(this, tr("Choose ESO Adddons Directory"),
                                                            ui->addonFolderPath->text(), folderOptions);
    if (folder.isEmpty()) {
        return;
    }
    ui->addonFolderPath->setText(folder);
    ui->savedVarsPath->setText(savedVariablesPathFor(ui->addonFolderPath->text()));
}

void ConfigDialog::backupPathChoose()
{
    const QString folder = FileDialog::getExistingDirectory(this, tr("Choose Backup Directory"),
                                                            ui->backupPath->text(), folderOptions);
    if (folder.isEmpty()) {
        return;
    }
    ui->backupPath->setText(folder);
}

void ConfigDialog::savedVarsPathChoose()
{
    const QString folder = FileDialog::getExistingDirectory(this, tr("Choose Saved Vars Directory"),
                                                            ui->savedVarsPath->text(), folderOptions);
    if (folder.isEmpty()) {
        return;
    }
    ui->savedVarsPath->setText(folder);
}
