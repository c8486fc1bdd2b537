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
class QAction;
class QActionGroup;
class QAddonListModel;
class QAddonProxyModel;
class QMenu;
class QUrl;
class QvObjectDelegate;
class StatusBarProgress;
class TerminalWindow;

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

private:
    bool startFirstScan(const SettingsMap &stored);
    void checkCatalogueWhenShown();
    // Built on first use: the start does not pay for windows the player may never open.
    ConfigDialog *settingsDialog();
    TerminalWindow *terminal();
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
    void showCatalogueState();
    void connectSignals(QvObjectDelegate *delegate);
    void selectFirstRowAfterFirstScan();
    void enableTopButtons();
    void enableRowButtons();
    void showProblems(int count);
    void showStepEnd();
    void operationsChanged();
    void showLibrariesAction();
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
    QActionGroup *serverGroup = nullptr;
    SettingsStore settings;
    SettingsMap defaults;
};

#endif // ORVANE_MAINWINDOW_H
