#ifndef ORVANE_MAINWINDOW_H
#define ORVANE_MAINWINDOW_H

#include "settings/GameFolders.h"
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
class QActionGroup;
class QAddonListModel;
class QAddonProxyModel;
class QMenu;
class QProgressBar;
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
    void fitIntoScreen();
    // The list's order as the player last chose it, kept in the settings file.
    void restoreSortOrder();
    void createContextActions();
    void offerFirstStart();
    void useGameFolder(const GameFolders::Folder &folder);
    void applyFolderSettings(const SettingsMap &values);
    // The detected folders of the game as choices in the Settings menu, when there are several.
    void createServerActions();
    void checkCurrentServer();
    void createProgressBar();
    void connectSignals(QvObjectDelegate *delegate);
    void selectFirstRowAfterFirstScan();
    void enableTopButtons();
    void setProgressValue(int value);
    void showProblems(int count);
    void showStep(const QString &text);
    void showStepAgain(const QString &shown);
    void showAvailableAddons();
    void visitSelectedAddon();
    void openWebPage(const QUrl &url) const;
    QString fetchRemoteDescription(const QString &uid, const QString &title);
    void appendHeading(const QString &heading);
    void appendDescription(const QString &description);

    bool settingsAccepted;
    bool firstStartOffered = false;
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
    QActionGroup *serverGroup = nullptr;
    QSettings settings;
    SettingsMap defaults;
    QElapsedTimer progressPaintClock;
    // What the status bar says the program is doing, shown again after a status tip.
    QString step;
};

#endif // ORVANE_MAINWINDOW_H
