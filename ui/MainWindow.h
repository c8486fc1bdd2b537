#ifndef ORVANE_MAINWINDOW_H
#define ORVANE_MAINWINDOW_H

#include "settings/SettingsMap.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QSettings>

namespace Ui {
class MainWindow;
}

class ConfigDialog;
class QAction;
class QAddonListModel;
class QAddonProxyModel;
class QMenu;
class QProgressBar;
class TerminalWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    SettingsMap readSettings();

public slots:
    void currentChanged(QModelIndex current, QModelIndex prev);
    void aboutQtAction(bool);
    void aboutAppAction(bool);
    void allChanged();
    void updateProgressPercent(int current, int total, QString msg);
    void settingsClicked(bool checked);
    void refreshListClicked(QString path);
    void refreshListClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool settingsAccepted;
    Ui::MainWindow *ui;
    QAddonListModel *model = nullptr;
    QAddonProxyModel *proxy = nullptr;
    ConfigDialog *configDialog = nullptr;
    TerminalWindow *terminalWindow = nullptr;
    QProgressBar *progressBar = nullptr;
    QMenu *contextMenu = nullptr;
    QAction *backupAction = nullptr;
    QAction *restoreAction = nullptr;
    QAction *uninstallAction = nullptr;
    QAction *reinstallAction = nullptr;
    QAction *visitAction = nullptr;
    QSettings settings;
    SettingsMap defaults;
};

#endif // ORVANE_MAINWINDOW_H
