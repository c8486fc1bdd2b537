#include "ui/ConfigDialog.h"

#include "ui_ConfigDialog.h"

ConfigDialog::ConfigDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConfigDialog)
{
    ui->setupUi(this);
}

ConfigDialog::~ConfigDialog()
{
    delete ui;
}

void ConfigDialog::load(const SettingsMap &) {}

SettingsMap ConfigDialog::values() const
{
    return {};
}

void ConfigDialog::showFirstPage() {}
void ConfigDialog::currentChanged(QModelIndex, QModelIndex) {}
void ConfigDialog::addonPathChoose() {}
void ConfigDialog::backupPathChoose() {}
void ConfigDialog::savedVarsPathChoose() {}
