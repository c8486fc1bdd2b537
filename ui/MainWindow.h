// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_MAINWINDOW_H
#define ORVANE_MAINWINDOW_H

#include "settings/GameFolders.h"
#include "settings/SettingsMap.h"
#include "settings/SettingsStore.h"

#include <QMainWindow>
#include <QModelIndex>
#include <functional>

namespace Ui {
class MainWindow;
}

class ConfigDialog;
class DescriptionPane;
class GameFolderPrompt;
class QAction;
class QActionGroup;
class QComboBox;
class QAddonListModel;
class QAddonProxyModel;
class QMenu;
class QUrl;
class QvObjectDelegate;
class StatusBarProgress;
class TerminalWindow;
class WindowOperationHost;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    SettingsMap readSettings();

    // Test hook: who receives the web pages the window opens (the desktop when unset).
    static void setUrlOpener(std::function<void(const QUrl &)> opener);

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
    void resizeEvent(QResizeEvent *event) override;

private:
    // The model, its first scan started, and whether its rows come from the kept catalogue.
    struct StartedList
    {
        QAddonListModel *model;
        bool fromKeptCopy;
    };

    explicit MainWindow(StartedList started);
    static StartedList startFirstScan();
    void checkCatalogueWhenShown();
    // Built on first use: the start does not pay for windows the player may never open.
    ConfigDialog *settingsDialog();
    TerminalWindow *terminal();
    void fitIntoScreen();
    // Below a desktop's width the pane goes under the list and the top bar shows only icons.
    void arrangeForWidth(int width);
    void setTopButtonStyle(Qt::ToolButtonStyle style);
    void prepareTopButtons();
    void createKeyboardShortcuts();
    void makeViewButtonsExclusive();
    // The list's order as the player last chose it, kept in the settings file.
    void restoreSortOrder();
    void createContextActions();
    // At the first turn of the event loop, before the catalogue can answer, when there is no
    // addon folder yet to list.
    void offerFirstStartSoon();
    bool isFirstStart() const;
    void offerFirstStart();
    void detectGameFolder();
    void chooseGameFolder();
    void useGameFolder(const GameFolders::Folder &folder);
    void applyFolderSettings(const SettingsMap &values);
    // In place of an empty installed list while the addon folder is not set or not there.
    void createFolderPrompt();
    void showFolderPrompt();
    // The known folders of the game as choices in the Settings menu and in the top bar, when
    // there are several.
    void createServerActions();
    void createServerSelector();
    void removeServerActions();
    void addServerActions();
    void fillServerSelector();
    void checkCurrentServer();
    void showServerInTitle(const QString &server);
    // The available list's orders, in the top bar beside the search while it is shown.
    void createSortBox();
    void showSortBox();
    void addonInstalled(const QString &manifestPath);
    void enableFixLibraries();
    void showCatalogueState();
    void connectSignals(QvObjectDelegate *delegate);
    void selectFirstRowAfterFirstScan();
    void enableTopButtons();
    void enableRowButtons();
    void showProblems(int count);
    void showStepEnd();
    void operationsChanged();
    void showLibrariesAction();
    // Roll Back, Hold at This Version and Allow Updates as the current row allows them.
    void showHoldActions();
    void operationsEnded(bool cancelled);
    bool operationsRunning() const;
    void showAvailableAddons();
    void visitSelectedAddon();
    void openWebPage(const QUrl &url) const;
    void keepCurrentRow(const QModelIndex &parent, int first, int last);
    void restoreKeptRow();
    bool selectInstalledRow(const QString &manifestPath);
    void showRowAfterScan();

    bool settingsAccepted;
    bool firstStartOffered = false;
    Ui::MainWindow *ui;
    QAddonListModel *model = nullptr;
    QAddonProxyModel *proxy = nullptr;
    DescriptionPane *descriptionPane = nullptr;
    bool showingInstalled = true;
    int topBarTextWidth = 0;
    // The installed list's current row and scroll position across a rescan.
    QString keptManifestPath;
    int keptRow = -1;
    int keptScroll = 0;
    // What becomes current once the scan asked for has applied its rows.
    QString rowAfterScan;
    bool firstRowAfterScan = false;
    // The first row's pane text waits until the filled list has been painted.
    bool paneAfterPaint = false;
    ConfigDialog *configDialog = nullptr;
    TerminalWindow *terminalWindow = nullptr;
    StatusBarProgress *statusProgress = nullptr;
    QMenu *contextMenu = nullptr;
    QAction *backupAction = nullptr;
    QAction *restoreAction = nullptr;
    QAction *uninstallAction = nullptr;
    QAction *reinstallAction = nullptr;
    QAction *visitAction = nullptr;
    QAction *librariesAction = nullptr;
    QAction *rollBackAction = nullptr;
    QAction *holdAction = nullptr;
    QAction *allowUpdatesAction = nullptr;
    QActionGroup *serverGroup = nullptr;
    QAction *serverSeparator = nullptr;
    // The folders the menu's and the selector's entries stand for, in their order.
    QVector<GameFolders::Folder> serverFolders;
    QComboBox *serverBox = nullptr;
    QComboBox *sortBox = nullptr;
    GameFolderPrompt *folderPrompt = nullptr;
    WindowOperationHost *operationHost = nullptr;
    QString formTitle;
    SettingsStore settings;
    SettingsMap defaults;
};

#endif // ORVANE_MAINWINDOW_H
