// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/MainWindow.h"

#include "delegates/QvObjectDelegate.h"
#include "model/ItemData.h"
#include "model/LastRunNotice.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "model/StartupRecovery.h"
#include "settings/AddonFolderCheck.h"
#include "settings/AppSettings.h"
#include "settings/ServerSwitch.h"
#include "ui/AboutDialog.h"
#include "ui/ConfigDialog.h"
#include "ui/DescriptionPane.h"
#include "ui/GameFolderDialog.h"
#include "ui/ListSelection.h"
#include "ui/MessageBox.h"
#include "ui/StatusBarProgress.h"
#include "ui/TerminalWindow.h"
#include "ui/WindowOperationHost.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>

namespace {
const QLatin1String sortOrderKey("sortOrder");

std::function<void(const QUrl &)> &urlOpener()
{
    static std::function<void(const QUrl &)> opener;
    return opener;
}
} // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr)
    , settingsAccepted(false)
    , ui(new Ui::MainWindow)
    , configDialog(new ConfigDialog(this))
    , terminalWindow(new TerminalWindow(this))
    , defaults(defaultSettings())
{
    ui->setupUi(this);

    const SettingsMap stored = readSettings();
    // Before the first scan, which must not see an addon half swapped by a crash.
    const AppSettings typed = AppSettings::fromMap(stored);
    recoverProgramFolders(typed);

    proxy = new QAddonProxyModel(ui->addonTreeView);
    model = new QAddonListModel(stored, ui->addonTreeView);
    new WindowOperationHost(model, ui->addonTreeView);
    model->setHeaderTitle(tr("Installed Addons List"));
    descriptionPane = new DescriptionPane(ui->descriptionView, ui->addonTreeView, model);
    // Before the proxy is attached, so that the current row is read before the view gives it up.
    connect(model, &QAddonListModel::rowsAboutToBeRemoved, this, &MainWindow::keepCurrentRow);
    proxy->setSourceModel(model);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterRole(Qt::DisplayRole);
    ui->addonTreeView->setMouseTracking(true);
    ui->addonTreeView->setModel(proxy);

    fitIntoScreen();
    restoreSortOrder();
    createContextActions();
    statusProgress = new StatusBarProgress(ui->statusbar);
    connect(model, &QAddonListModel::addonsListChanged, statusProgress,
            [this] { statusProgress->showBlockedAddons(model->blockedAddonCount()); });
    auto *lastRun = new LastRunNotice(this);
    connect(lastRun, &LastRunNotice::found, statusProgress, &StatusBarProgress::showNotice);
    lastRun->start();

    auto *delegate = new QvObjectDelegate(ui->addonTreeView);
    ui->addonTreeView->setItemDelegate(delegate);

    connectSignals(delegate);
    createServerActions();
    enableRowButtons();

    selectFirstRowAfterFirstScan();
    model->refresh();
    ListSelection(ui->addonTreeView).selectFirstRow();
}

MainWindow::~MainWindow()
{
    delete librariesAction;
    delete visitAction;
    delete reinstallAction;
    delete uninstallAction;
    delete restoreAction;
    delete backupAction;
    delete configDialog;
    delete terminalWindow;
    delete model;
    delete proxy;
    delete contextMenu;
    delete ui;
}

void MainWindow::setUrlOpener(std::function<void(const QUrl &)> opener)
{
    urlOpener() = std::move(opener);
}

SettingsMap MainWindow::readSettings()
{
    return ::readSettings(settings, defaults);
}

void MainWindow::fitIntoScreen()
{
    // The form's size suits a large desktop; a small screen such as a handheld's gets what it has.
    const QRect available = screen()->availableGeometry();
    resize(size().boundedTo(available.size()));
    move(available.center() - rect().center());
}

void MainWindow::restoreSortOrder()
{
    QHeaderView *header = ui->addonTreeView->header();
    bool stored = false;
    const int order = settings.value(sortOrderKey).toInt(&stored);
    if (stored && (order == Qt::AscendingOrder || order == Qt::DescendingOrder)) {
        header->setSortIndicator(header->sortIndicatorSection(), static_cast<Qt::SortOrder>(order));
    }
    // Connected after the stored order is shown, so that only the player's own choice is written.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int, Qt::SortOrder chosen) {
        settings.setValue(sortOrderKey, static_cast<int>(chosen));
        settings.sync();
    });
}

void MainWindow::createContextActions()
{
    contextMenu = new QMenu(ui->addonTreeView);
    ui->addonTreeView->setContextMenuPolicy(Qt::ActionsContextMenu);

    QIcon restoreIcon(QStringLiteral(":/images/restore_back.png"));
    restoreIcon.addFile(QStringLiteral(":/images/restore_back_disabled.png"), QSize(), QIcon::Disabled,
                        QIcon::Off);

    backupAction = new QAction(QIcon::fromTheme(QStringLiteral("folder")), tr("Backup"), contextMenu);
    restoreAction = new QAction(restoreIcon, tr("Restore"), contextMenu);
    reinstallAction = new QAction(QIcon::fromTheme(QStringLiteral("folder-sync")), tr("Reinstall Or Update"),
                                  contextMenu);
    uninstallAction = new QAction(QIcon::fromTheme(QStringLiteral("delete")), tr("Uninstall"), contextMenu);
    visitAction = new QAction(QIcon::fromTheme(QStringLiteral("gnumeric-link-url")), tr("Visit Web site"),
                              contextMenu);
    librariesAction = new QAction(QIcon::fromTheme(QStringLiteral("dialog-warning")),
                                  tr("Install Missing Libraries"), contextMenu);
    // Only a row that shows the mark has libraries to install.
    librariesAction->setVisible(false);

    ui->addonTreeView->addAction(backupAction);
    ui->addonTreeView->addAction(restoreAction);
    ui->addonTreeView->addAction(reinstallAction);
    ui->addonTreeView->addAction(librariesAction);
    ui->addonTreeView->addAction(visitAction);
    ui->addonTreeView->addAction(uninstallAction);
}

void MainWindow::showCatalogueState()
{
    statusProgress->showCatalogueState(model->catalogueState(), model->catalogueDate());
}

void MainWindow::connectSignals(QvObjectDelegate *delegate)
{
    // The operations on one addon take the selected row.
    const auto onSelected = [this](void (QAddonListModel::*slot)(const QModelIndex &)) {
        return [this, slot] {
            (model->*slot)(ListSelection(ui->addonTreeView).selectedRow());
        };
    };
    connect(delegate, &QvObjectDelegate::reinstallButtonClicked, model,
            onSelected(&QAddonListModel::reinstallAddonClicked));
    connect(backupAction, &QAction::triggered, model, onSelected(&QAddonListModel::backupAddonClicked));
    connect(restoreAction, &QAction::triggered, model, onSelected(&QAddonListModel::restoreAddonClicked));
    connect(reinstallAction, &QAction::triggered, model, onSelected(&QAddonListModel::reinstallAddonClicked));
    connect(uninstallAction, &QAction::triggered, model, onSelected(&QAddonListModel::uninstallAddonClicked));
    connect(visitAction, &QAction::triggered, model, [this] { visitSelectedAddon(); });
    connect(librariesAction, &QAction::triggered, model,
            onSelected(&QAddonListModel::installMissingLibrariesClicked));
    connect(ui->fixLibrariesButton, &QToolButton::clicked, model, &QAddonListModel::fixLibrariesClicked);
    connect(ui->addonTreeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::currentChanged);
    connect(ui->searchEdit, &QLineEdit::textChanged, proxy, &QAddonProxyModel::setFilterWildcard);
    connect(ui->actionAboutQt, &QAction::triggered, this, &MainWindow::aboutQtAction);
    connect(ui->actionAboutApp, &QAction::triggered, this, &MainWindow::aboutAppAction);
    connect(ui->showTerminalAction, &QAction::triggered, this, [this] { terminalWindow->exec(); });
    connect(ui->backupButton, &QToolButton::clicked, model, &QAddonListModel::backupAllClicked);
    connect(ui->updateAllButton, &QToolButton::clicked, model, &QAddonListModel::updateAllClicked);
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::showLibrariesAction);
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::allChanged);
    connect(model, &QAddonListModel::percent, this, &MainWindow::updateProgressPercent);
    connect(model, &QAddonListModel::finishedWithProblems, this, &MainWindow::showProblems);
    connect(model, &QAddonListModel::catalogueStateChanged, this, &MainWindow::showCatalogueState);
    connect(model, &QAddonListModel::catalogueStillUnavailable, statusProgress, &StatusBarProgress::showStep);
    // A newer catalogue may change what the pane says of the current row.
    connect(model, &QAddonListModel::catalogueRowsUpdated, this, [this] {
        enableRowButtons();
        currentChanged(ui->addonTreeView->currentIndex(), QModelIndex());
    });
    connect(model, &QAddonListModel::operationsChanged, this, &MainWindow::operationsChanged);
    connect(model, &QAddonListModel::operationsEnded, this, &MainWindow::operationsEnded);
    connect(statusProgress, &StatusBarProgress::cancelClicked, model, &QAddonListModel::cancelOperations);
    connect(model, &QAddonListModel::processFinished, this,
            [this](const QString &output, const QString &errors) {
                terminalWindow->showCommandOutput(output, errors);
            });
    connect(ui->refreshButton, &QToolButton::clicked, this, [this] { refreshListClicked(QString()); });
    connect(model, &QAddonListModel::backToInstalled, this,
            qOverload<QString>(&MainWindow::refreshListClicked));
    connect(model, &QAddonListModel::addonFolderNeeded, this, [this] { settingsClicked(true); });
    connect(ui->findMoreButton, &QToolButton::clicked, this, [this] { showAvailableAddons(); });
    connect(ui->actionSettings, &QAction::triggered, this, &MainWindow::settingsClicked);
    connect(ui->setupButton, &QToolButton::clicked, this, &MainWindow::settingsClicked);

    // Links inside the pane come from the catalogue, so they go through the same scheme check.
    connect(ui->descriptionView, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { openWebPage(url); });
}

void MainWindow::selectFirstRowAfterFirstScan()
{
    // The first list only comes once the catalogue has been downloaded, after the constructor's
    // own selection found no rows.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(model, &QAddonListModel::addonsListChanged, this, [this, connection] {
        disconnect(*connection);
        ListSelection(ui->addonTreeView).selectFirstRow();
    });
}

void MainWindow::currentChanged(QModelIndex current, QModelIndex)
{
    descriptionPane->showAddon(current);
    showLibrariesAction();
    if (!current.isValid()) {
        return;
    }
    const QString uid = current.data(QAddonListModel::UidRole).toString();
    ItemData::ItemStatus status = ItemData::Installed;
    statusFromVariant(current.data(QAddonListModel::StatusRole), &status);
    restoreAction->setEnabled(status == ItemData::BackedUp);
    // Only the catalogue has an archive, a web page and a description for an addon.
    reinstallAction->setEnabled(!uid.isEmpty());
    visitAction->setEnabled(!uid.isEmpty());
}

// Every rescan empties the installed list first; the current row and the scroll position are
// taken before, to be put back once the list is filled again.
// A rescan removes only the rows that went; when the current row is among them, the row that
// takes its place is chosen once the scan's rows are all there.
void MainWindow::keepCurrentRow(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || !showingInstalled) {
        return;
    }
    const QModelIndex current = ui->addonTreeView->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const int sourceRow = proxy->mapToSource(current).row();
    if (sourceRow < first || sourceRow > last) {
        return;
    }
    keptManifestPath = current.data(QAddonListModel::ManifestPathRole).toString();
    keptRow = current.row();
    keptScroll = ui->addonTreeView->verticalScrollBar()->value();
}

// The same addon when it is still there, else the row nearest to where it was.
void MainWindow::restoreKeptRow()
{
    if (keptManifestPath.isEmpty()) {
        return;
    }
    const QString path = std::exchange(keptManifestPath, QString());
    const QModelIndexList found
        = proxy->match(proxy->index(0, 0), QAddonListModel::ManifestPathRole, path, 1, Qt::MatchExactly);
    const QModelIndex row
        = found.isEmpty() ? proxy->index(qMin(keptRow, proxy->rowCount() - 1), 0) : found.first();
    if (!row.isValid()) {
        return;
    }
    ui->addonTreeView->setCurrentIndex(row);
    ui->addonTreeView->doItemsLayout();
    ui->addonTreeView->verticalScrollBar()->setValue(keptScroll);
}

void MainWindow::aboutQtAction(bool)
{
    QMessageBox::aboutQt(this, QString());
}

void MainWindow::aboutAppAction(bool)
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::allChanged()
{
    showRowAfterScan();
    ui->setupButton->setEnabled(true);
    enableRowButtons();
    if (model->rowCount() > 0) {
        ui->searchEdit->setEnabled(true);
        return;
    }
    ui->searchEdit->setEnabled(false);
    if (settingsAccepted
        && isAddonFolderSet(readSettings().value(QStringLiteral("addonFolderPath")).toString())) {
        ui->findMoreButton->setEnabled(true);
        return;
    }
    ui->findMoreButton->setEnabled(settingsAccepted);
    offerFirstStart();
}

void MainWindow::offerFirstStart()
{
    // Every change in the watched folder rescans: the player is asked once per start, and
    // never over a dialog that is open.
    if (firstStartOffered || QApplication::activeModalWidget()) {
        return;
    }
    firstStartOffered = true;
    const std::optional<GameFolders::Folder> found = GameFolderDialog::offer(this, GameFolders::find());
    if (found) {
        useGameFolder(*found);
        return;
    }
    const auto answer = MessageBox::question(this, tr("Information"),
                                             tr("Unable to locate addons. Do you want to open the settings "
                                                "dialog and choose the path to the addons folder yourself?"),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        settingsClicked(true);
    }
}

void MainWindow::useGameFolder(const GameFolders::Folder &folder)
{
    SettingsMap values = useFirstGameFolder(settings, readSettings(), folder);
    values.insert(QStringLiteral("backupSaved"), true);
    applyFolderSettings(values);
}

void MainWindow::createServerActions()
{
    const QVector<GameFolders::Folder> folders = GameFolders::find();
    if (folders.size() < 2) {
        return;
    }
    ui->menuSettings->addSeparator();
    serverGroup = new QActionGroup(this);
    for (const GameFolders::Folder &folder : folders) {
        auto *action = new QAction(tr("%1 (%2)").arg(folder.server, folder.source), serverGroup);
        action->setCheckable(true);
        action->setData(folder.addonFolder);
        ui->menuSettings->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, folder] { applyFolderSettings(switchGameFolder(settings, readSettings(), folder)); });
    }
    checkCurrentServer();
}

void MainWindow::checkCurrentServer()
{
    if (!serverGroup) {
        return;
    }
    const QString current = readSettings().value(QStringLiteral("addonFolderPath")).toString();
    for (QAction *action : serverGroup->actions()) {
        action->setChecked(isSameFolder(action->data().toString(), current));
    }
}

void MainWindow::applyFolderSettings(const SettingsMap &values)
{
    settingsAccepted = true;
    writeSettings(settings, values);
    // A rescan still due for the old folders is dropped; the refresh watches the new ones.
    model->stopWatching();
    model->applySettings(values);
    refreshListClicked(QString());
    ListSelection(ui->addonTreeView).selectFirstRow();
    checkCurrentServer();
}

void MainWindow::updateProgressPercent(int current, int total, QString msg)
{
    const bool stepEnded = statusProgress->showPercent(current, total, msg);
    // Operations queue while others run, so their progress leaves the buttons as they are.
    if (!operationsRunning()) {
        for (QToolButton *button :
             {ui->backupButton, ui->refreshButton, ui->findMoreButton, ui->setupButton}) {
            if (button->isEnabled()) {
                button->setEnabled(false);
            }
        }
    }
    if (stepEnded) {
        showStepEnd();
    }
}

void MainWindow::showStepEnd()
{
    enableTopButtons();
    statusProgress->showStepEnd(model->waitingOperationCount() > 0);
}

void MainWindow::showProblems(int count)
{
    enableTopButtons();
    statusProgress->addProblems(count, model->waitingOperationCount() > 0);
}

void MainWindow::enableTopButtons()
{
    enableRowButtons();
    ui->refreshButton->setEnabled(true);
    ui->setupButton->setEnabled(!operationsRunning());
    ui->findMoreButton->setEnabled(true);
}

// The buttons that act on every installed addon stay in place in both modes, usable while there
// is something for them to do.
void MainWindow::enableRowButtons()
{
    ui->backupButton->setEnabled(model->hasInstalledAddons());
    ui->updateAllButton->setEnabled(model->hasUpdates());
    ui->fixLibrariesButton->setEnabled(model->blockedAddonCount() > 0);
}

bool MainWindow::operationsRunning() const
{
    return model->operationCount() > 0;
}

// Settings stay closed while operations run: each job works with the settings it was queued with.
void MainWindow::operationsChanged()
{
    const bool running = operationsRunning();
    statusProgress->showOperations(running, model->waitingOperationCount());
    ui->setupButton->setEnabled(!running);
    ui->actionSettings->setEnabled(!running);
}

void MainWindow::showLibrariesAction()
{
    const QModelIndex current = ui->addonTreeView->currentIndex();
    librariesAction->setVisible(current.isValid()
                                && current.data(QAddonListModel::LibraryProblemRole).toBool());
}

void MainWindow::operationsEnded(bool cancelled)
{
    statusProgress->showRunEnd(cancelled);
    operationsChanged();
    if (cancelled) {
        enableTopButtons();
    }
}

void MainWindow::settingsClicked(bool)
{
    configDialog->load(readSettings());
    configDialog->showFirstPage();
    configDialog->setModal(true);
    if (configDialog->exec() != QDialog::Accepted) {
        return;
    }
    applyFolderSettings(
        acceptFolderSettings(settings, configDialog->values(), configDialog->detectedFolder()));
}

void MainWindow::refreshListClicked(QString path)
{
    model->setHeaderTitle(tr("Installed Addons List"));
    backupAction->setEnabled(true);
    uninstallAction->setEnabled(true);
    reinstallAction->setText(tr("Reinstall Or Update"));
    // Back from Find More the list starts at the top; a rescan keeps the current row. Either
    // waits for the scan's rows.
    if (!showingInstalled) {
        ui->addonTreeView->selectionModel()->clearCurrentIndex();
        firstRowAfterScan = true;
    }
    rowAfterScan = path;
    showingInstalled = true;
    enableRowButtons();
    model->startWatching();
    model->refresh();
}

// The installed row of that manifest, or the first row when the filter hides it; false when the
// list has no such row.
bool MainWindow::selectInstalledRow(const QString &manifestPath)
{
    const QModelIndex source = model->rowOf(manifestPath);
    if (!source.isValid()) {
        return false;
    }
    const QModelIndex mapped = proxy->mapFromSource(source);
    if (!mapped.isValid()) {
        ListSelection(ui->addonTreeView).selectFirstRow();
        return true;
    }
    ui->addonTreeView->setCurrentIndex(mapped);
    return true;
}

// After a scan: the row asked for, else the first one when back from Find More, else the row
// that was current.
void MainWindow::showRowAfterScan()
{
    const QString path = std::exchange(rowAfterScan, QString());
    const bool first = std::exchange(firstRowAfterScan, false);
    if (!path.isEmpty() && selectInstalledRow(path)) {
        keptManifestPath.clear();
        return;
    }
    if (first) {
        keptManifestPath.clear();
        ListSelection(ui->addonTreeView).selectFirstRow();
        return;
    }
    if (!keptManifestPath.isEmpty()) {
        restoreKeptRow();
        return;
    }
    // The current row stayed; what the pane and the actions say of it may have changed.
    const QModelIndex current = ui->addonTreeView->currentIndex();
    if (current.isValid()) {
        currentChanged(current, QModelIndex());
    }
}

void MainWindow::refreshListClicked()
{
    refreshListClicked(QString());
}

void MainWindow::showAvailableAddons()
{
    showingInstalled = false;
    model->setHeaderTitle(tr("Addons available"));
    backupAction->setEnabled(false);
    uninstallAction->setEnabled(false);
    reinstallAction->setText(tr("Install"));
    model->stopWatching();
    // Emptying the list takes the current row away, which clears the description pane; the
    // proxy's reset below would do so without a word, so the row is given up first.
    ui->addonTreeView->selectionModel()->clearCurrentIndex();
    // Attached, the proxy sorts every inserted row into place on its own; detached, it sorts the
    // whole list once when it gets its source back, keeping its filter and order.
    proxy->setSourceModel(nullptr);
    model->listAvailableAddons();
    proxy->setSourceModel(model);
    // A player with nothing installed yet searches the catalogue here first.
    ui->searchEdit->setEnabled(model->rowCount() > 0);
    enableRowButtons();
    ListSelection(ui->addonTreeView).selectFirstRow();
}

void MainWindow::visitSelectedAddon()
{
    const QModelIndexList selected = ui->addonTreeView->selectionModel()->selectedIndexes();
    if (selected.size() != 1 || !selected.first().isValid()) {
        return;
    }
    const QString address = selected.first().data(QAddonListModel::FileInfoUrlRole).toString();
    openWebPage(QUrl(address, QUrl::TolerantMode));
}

void MainWindow::openWebPage(const QUrl &url) const
{
    // Catalogue addresses are not ours: only web pages go to the desktop, never files or custom handlers.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        return;
    }
    if (urlOpener()) {
        urlOpener()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const int running = model->operationCount();
    if (running > 0) {
        const auto answer
            = MessageBox::warning(this, tr("Info"), tr("Stop %n operation(s) and quit?", nullptr, running),
                                  QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        model->cancelOperations();
    }
    writeMissingSettings(settings, defaults);
    QMainWindow::closeEvent(event);
}
