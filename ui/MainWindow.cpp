#include "ui/MainWindow.h"

#include "app/Constants.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>

MainWindow::MainWindow()
    : QMainWindow(nullptr)
    , settingsAccepted(false)
    , ui(new Ui::MainWindow)
    , settings(QSettings::NativeFormat, QSettings::UserScope, settingsOrganization, settingsApplication)
    , defaults(defaultSettings())
{
    ui->setupUi(this);
}

MainWindow::~MainWindow()
{
    delete ui;
}

SettingsMap MainWindow::readSettings()
{
    return ::readSettings(settings, defaults);
}

void MainWindow::currentChanged(QModelIndex, QModelIndex) {}
void MainWindow::aboutQtAction(bool) {}
void MainWindow::aboutAppAction(bool) {}
void MainWindow::allChanged() {}
void MainWindow::updateProgressPercent(int, int, QString) {}
void MainWindow::settingsClicked(bool) {}
void MainWindow::refreshListClicked(QString) {}

void MainWindow::refreshListClicked()
{
    refreshListClicked(QString());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    writeMissingSettings(settings, defaults);
    QMainWindow::closeEvent(event);
}
