#ifndef ORVANE_MAINWINDOW_H
#define ORVANE_MAINWINDOW_H

#include "settings/SettingsMap.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QModelIndex>
#include <QSettings>
#include <functional>

namespace Ui {
class MainWindow;
}

class ConfigDialog;
class QAction;
class QAddonListModel;
class QAddonProxyModel;
class QMenu;
class QLabel;
class QProgressBar;
class QPushButton;
class QUrl;
class QvObjectDelegate;
class TerminalWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    SettingsMap readSettings();

    // Test hooks: who receives the web pages the window opens (the desktop when unset),
    // and how long the description pane waits for an addon's details.
    static void setUrlOpener(std::function<void(const QUrl &)> opener);
    static void setDetailsTimeoutMs(int milliseconds);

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
    void createContextActions();
    void createProgressBar();
    void connectSignals(QvObjectDelegate *delegate);
    void selectFirstRowAfterFirstScan();
    void enableTopButtons();
    void setProgressValue(int value);
    void showProblems(int count);
    void showStepEnd();
    void operationsChanged();
    void showUpdateAllButton();
    void operationsEnded(bool cancelled);
    bool operationsRunning() const;
    void showAvailableAddons();
    void visitSelectedAddon();
    void openWebPage(const QUrl &url) const;
    QString fetchRemoteDescription(const QString &uid, const QString &title);
    void appendHeading(const QString &heading);
    void appendDescription(const QString &description);

    bool settingsAccepted;
    Ui::MainWindow *ui;
    QAddonListModel *model = nullptr;
    QAddonProxyModel *proxy = nullptr;
    ConfigDialog *configDialog = nullptr;
    TerminalWindow *terminalWindow = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *queueLabel = nullptr;
    QMenu *contextMenu = nullptr;
    QAction *backupAction = nullptr;
    QAction *restoreAction = nullptr;
    QAction *uninstallAction = nullptr;
    QAction *reinstallAction = nullptr;
    QAction *visitAction = nullptr;
    QSettings settings;
    SettingsMap defaults;
    QElapsedTimer progressPaintClock;
    // The problems reported since the queue of operations was last empty.
    int problemsInRun = 0;
};

#endif // ORVANE_MAINWINDOW_H
