// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/MainWindow.h"

#include "delegates/QvObjectDelegate.h"
#include "model/ItemData.h"
#include "model/LastRunNotice.h"
#include "model/MissingLibraries.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "settings/AddonFolderCheck.h"
#include "settings/AppSettings.h"
#include "settings/KnownGameFolders.h"
#include "settings/ServerSwitch.h"
#include "ui/AboutDialog.h"
#include "ui/AddonListActions.h"
#include "ui/ConfigDialog.h"
#include "ui/DescriptionPane.h"
#include "ui/FileDialog.h"
#include "ui/FirstPaint.h"
#include "ui/GameFolderDialog.h"
#include "ui/GameFolderPrompt.h"
#include "ui/ListSelection.h"
#include "ui/MessageBox.h"
#include "ui/OrphanedSettingsDialog.h"
#include "ui/RowFonts.h"
#include "ui/StatusBarProgress.h"
#include "ui/TerminalWindow.h"
#include "ui/WindowOperationHost.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>

namespace {
const QLatin1String sortOrderKey("sortOrder");
const QLatin1String findMoreSortKey("findMoreSort");
const QLatin1String addonFolderKey("addonFolderPath");
// A tooltip names this many libraries at most and counts the rest.
constexpr int toolTipLibraries = 20;

// The available list's orders as the settings file keeps them.
const QList<QPair<QLatin1String, QAddonProxyModel::SortKey>> &sortTokens()
{
    static const QList<QPair<QLatin1String, QAddonProxyModel::SortKey>> tokens{
        {QLatin1String("name"), QAddonProxyModel::Name},
        {QLatin1String("downloads"), QAddonProxyModel::TotalDownloads},
        {QLatin1String("monthly"), QAddonProxyModel::MonthlyDownloads},
        {QLatin1String("favourites"), QAddonProxyModel::Favourites},
    };
    return tokens;
}

bool haveSamePaths(const QVector<GameFolders::Folder> &a, const QVector<GameFolders::Folder> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const GameFolders::Folder &x, const GameFolders::Folder &y) {
                          return x.addonFolder == y.addonFolder;
                      });
}
// Narrower than this, the description pane goes under the list.
constexpr int sideBySideWidth = 1000;
// Where a top-bar button keeps the tool tip the form gives it while it shows its text.
const char *const formToolTip = "formToolTip";

std::function<void(const QUrl &)> &urlOpener()
{
    static std::function<void(const QUrl &)> opener;
    return opener;
}
} // namespace

MainWindow::MainWindow()
    : MainWindow(startFirstScan())
{
}

MainWindow::MainWindow(StartedList started)
    : QMainWindow(nullptr)
    , settingsAccepted(false)
    , ui(new Ui::MainWindow)
    , model(started.model)
    , defaults(defaultSettings())
{
    // The scan's worker reads the folders while this thread builds the window.
    const bool fromKeptCopy = started.fromKeptCopy;
    model->setParent(this);
    ui->setupUi(this);

    proxy = new QAddonProxyModel(ui->addonTreeView);
    operationHost = new WindowOperationHost(model, ui->addonTreeView);
    model->setHeaderTitle(tr("Installed Addons List"));
    descriptionPane = new DescriptionPane(ui->descriptionView, ui->addonTreeView, model);
    // Before the proxy is attached, so that the current row is read before the view gives it up.
    connect(model, &QAddonListModel::rowsAboutToBeRemoved, this, &MainWindow::keepCurrentRow);
    proxy->setSourceModel(model);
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
    // Rows from the kept catalogue come before this thread is done building the window, so
    // preparing the fonts first would only delay them; the others wait for the service.
    if (!fromKeptCopy) {
        FirstPaint::call(ui->addonTreeView->viewport(), [this] { prepareRowFonts(ui->addonTreeView); });
    }

    connectSignals(delegate);
    createSortBox();
    createServerSelector();
    createFolderPrompt();
    createKeyboardShortcuts();
    makeViewButtonsExclusive();
    // Looking for the game's other folders reads the home folder: the first paint does not wait.
    FirstPaint::call(ui->addonTreeView->viewport(), [this] { createServerActions(); });
    enableRowButtons();

    selectFirstRowAfterFirstScan();
    if (fromKeptCopy) {
        QTimer::singleShot(0, this, [this] { checkCatalogueWhenShown(); });
    } else {
        model->refresh();
    }
    ListSelection(ui->addonTreeView).selectFirstRow();
    offerFirstStartSoon();
}

// The model comes before anything of the window, even before its first widget loads the fonts,
// which a worker reads meanwhile: the first scan and the cached catalogue's read need nothing of
// it. Swaps a crash cut short are put right first, on a worker the scans wait for.
MainWindow::StartedList MainWindow::startFirstScan()
{
    readFontListSoon();
    auto *const started = new QAddonListModel(::readSettings(SettingsStore(), defaultSettings()), nullptr);
    started->recoverFolders();
    return {started, started->startFromKeptCopy()};
}

// The rows do not wait for the service's answer, and the list is painted before the network is
// made ready to ask it.
void MainWindow::checkCatalogueWhenShown()
{
    FirstPaint::call(ui->addonTreeView->viewport(), [this] { model->checkCatalogue(); });
}

ConfigDialog *MainWindow::settingsDialog()
{
    if (!configDialog) {
        configDialog = new ConfigDialog(this);
    }
    return configDialog;
}

TerminalWindow *MainWindow::terminal()
{
    if (!terminalWindow) {
        terminalWindow = new TerminalWindow(this);
    }
    return terminalWindow;
}

MainWindow::~MainWindow()
{
    delete allowUpdatesAction;
    delete holdAction;
    delete rollBackAction;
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
    prepareTopButtons();
    arrangeForWidth(qMin(width(), available.width()));
    resize(size().boundedTo(available.size()));
    move(available.center() - rect().center());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    arrangeForWidth(width());
}

void MainWindow::arrangeForWidth(int width)
{
    const Qt::Orientation orientation = width < sideBySideWidth ? Qt::Vertical : Qt::Horizontal;
    if (ui->splitter->orientation() != orientation) {
        ui->splitter->setOrientation(orientation);
        // Before the first show the splitter has no size yet; only the parts' weights count.
        const int length = orientation == Qt::Vertical ? height() : this->width();
        ui->splitter->setSizes({length * 2 / 3, length / 3});
    }
    // The texts only where all of them fit beside the search box. The bar's width with the texts
    // is measured while they are shown, so that a resize does not switch the buttons back and forth.
    if (ui->setupButton->toolButtonStyle() != Qt::ToolButtonIconOnly) {
        topBarTextWidth = ui->TopFrame->minimumSizeHint().width();
    }
    setTopButtonStyle(width < topBarTextWidth ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void MainWindow::setTopButtonStyle(Qt::ToolButtonStyle style)
{
    for (QToolButton *button : ui->TopFrame->findChildren<QToolButton *>()) {
        if (button->toolButtonStyle() == style) {
            continue;
        }
        button->setToolButtonStyle(style);
        // Shown as an icon only, a button says what it is in its tool tip.
        button->setToolTip(style == Qt::ToolButtonIconOnly ? button->text()
                                                           : button->property(formToolTip).toString());
    }
}

// Without an icon theme the buttons take the style's own icons, so that an icon-only bar still
// shows what each does.
void MainWindow::prepareTopButtons()
{
    const QStyle *style = this->style();
    const QList<QPair<QToolButton *, QStyle::StandardPixmap>> fallbacks{
        {ui->backupButton, QStyle::SP_DialogSaveButton},
        {ui->updateAllButton, QStyle::SP_BrowserReload},
        {ui->fixLibrariesButton, QStyle::SP_MessageBoxWarning},
        {ui->refreshButton, QStyle::SP_DirHomeIcon},
        {ui->findMoreButton, QStyle::SP_FileDialogContentsView},
        {ui->setupButton, QStyle::SP_FileDialogDetailedView},
    };
    for (const auto &[button, fallback] : fallbacks) {
        if (button->icon().isNull()) {
            button->setIcon(style->standardIcon(fallback));
        }
        button->setProperty(formToolTip, button->toolTip());
    }
}

void MainWindow::createKeyboardShortcuts()
{
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        ui->searchEdit->setFocus(Qt::ShortcutFocusReason);
        ui->searchEdit->selectAll();
    });
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, ui->searchEdit, &QLineEdit::clear);
    // On the list only, so that Enter in the search box or Delete in its text stay theirs.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(key, ui->addonTreeView, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            if (reinstallAction->isEnabled()) {
                reinstallAction->trigger();
            }
        });
    }
    auto *remove
        = new QShortcut(QKeySequence::Delete, ui->addonTreeView, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        if (uninstallAction->isEnabled()) {
            uninstallAction->trigger();
        }
    });
}

// Pressed, a view button says which list is shown.
void MainWindow::makeViewButtonsExclusive()
{
    auto *views = new QButtonGroup(this);
    views->setExclusive(true);
    views->addButton(ui->refreshButton);
    views->addButton(ui->findMoreButton);
}

void MainWindow::restoreSortOrder()
{
    QHeaderView *header = ui->addonTreeView->header();
    bool stored = false;
    const int order = settings.value(sortOrderKey).toInt(&stored);
    // A new player's list starts with the updates at the top, the rest from A to Z.
    Qt::SortOrder shown = Qt::AscendingOrder;
    if (stored && (order == Qt::AscendingOrder || order == Qt::DescendingOrder)) {
        shown = static_cast<Qt::SortOrder>(order);
    }
    header->setSortIndicator(0, shown);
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
    rollBackAction = new QAction(restoreIcon, QString(), contextMenu);
    holdAction = new QAction(QIcon::fromTheme(QStringLiteral("object-locked")), tr("Hold at This Version"),
                             contextMenu);
    allowUpdatesAction
        = new QAction(QIcon::fromTheme(QStringLiteral("object-unlocked")), tr("Allow Updates"), contextMenu);
    rollBackAction->setVisible(false);
    holdAction->setVisible(false);
    allowUpdatesAction->setVisible(false);

    ui->addonTreeView->addAction(backupAction);
    ui->addonTreeView->addAction(restoreAction);
    ui->addonTreeView->addAction(reinstallAction);
    ui->addonTreeView->addAction(rollBackAction);
    ui->addonTreeView->addAction(holdAction);
    ui->addonTreeView->addAction(allowUpdatesAction);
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
    connect(rollBackAction, &QAction::triggered, model, onSelected(&QAddonListModel::rollBackAddonClicked));
    connect(holdAction, &QAction::triggered, model, onSelected(&QAddonListModel::holdAddonClicked));
    connect(allowUpdatesAction, &QAction::triggered, model,
            onSelected(&QAddonListModel::allowUpdatesClicked));
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::showHoldActions);
    connect(librariesAction, &QAction::triggered, model,
            onSelected(&QAddonListModel::installMissingLibrariesClicked));
    connect(ui->fixLibrariesButton, &QToolButton::clicked, model, &QAddonListModel::fixLibrariesClicked);
    connect(ui->addonTreeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::currentChanged);
    connect(ui->searchEdit, &QLineEdit::textChanged, proxy, &QAddonProxyModel::setSearchText);
    connect(ui->actionAboutQt, &QAction::triggered, this, &MainWindow::aboutQtAction);
    connect(ui->actionAboutApp, &QAction::triggered, this, &MainWindow::aboutAppAction);
    connect(ui->showTerminalAction, &QAction::triggered, this, [this] { terminal()->exec(); });
    auto *const listActions = new AddonListActions(model, this);
    connect(ui->exportListAction, &QAction::triggered, listActions, &AddonListActions::exportList);
    connect(ui->importListAction, &QAction::triggered, listActions, &AddonListActions::importList);
    connect(ui->orphanedSettingsAction, &QAction::triggered, this, [this] {
        OrphanedSettingsDialog dialog(model->settings(), this);
        dialog.exec();
    });
    connect(ui->backupButton, &QToolButton::clicked, model, &QAddonListModel::backupAllClicked);
    connect(ui->updateAllButton, &QToolButton::clicked, model, &QAddonListModel::updateAllClicked);
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::showLibrariesAction);
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::allChanged);
    connect(model, &QAddonListModel::percent, this, &MainWindow::updateProgressPercent);
    connect(model, &QAddonListModel::finishedWithProblems, this, &MainWindow::showProblems);
    connect(model, &QAddonListModel::catalogueStateChanged, this, &MainWindow::showCatalogueState);
    connect(model, &QAddonListModel::catalogueUnavailable, statusProgress,
            &StatusBarProgress::showCatalogueFailure);
    connect(model, &QAddonListModel::catalogueStillUnavailable, statusProgress,
            &StatusBarProgress::showCatalogueFailure);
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
                terminal()->showCommandOutput(output, errors);
            });
    connect(ui->refreshButton, &QToolButton::clicked, this, [this] { refreshListClicked(QString()); });
    connect(model, &QAddonListModel::backToInstalled, this, &MainWindow::addonInstalled);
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
        paneAfterPaint = true;
        ListSelection(ui->addonTreeView).selectFirstRow();
        paneAfterPaint = false;
    });
}

void MainWindow::currentChanged(QModelIndex current, QModelIndex)
{
    if (paneAfterPaint) {
        descriptionPane->showCurrentAddonLater();
    } else {
        descriptionPane->showAddon(current);
    }
    showLibrariesAction();
    showHoldActions();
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

void MainWindow::showHoldActions()
{
    const QModelIndex row = proxy->mapToSource(ui->addonTreeView->currentIndex());
    ItemData::ItemStatus status = ItemData::NotInstalled;
    // Not in Find More, as Backup and Uninstall are not: changing the record rescans the installed
    // list, which would take the catalogue's place.
    const bool installed = showingInstalled && row.isValid()
        && statusFromVariant(row.data(QAddonListModel::StatusRole), &status)
        && status != ItemData::NotInstalled;
    const bool heldByPlayer = installed && row.data(QAddonListModel::HeldByPlayerRole).toBool();
    const bool workingCopy
        = installed && !heldByPlayer && !row.data(QAddonListModel::HoldRole).toString().isEmpty();
    holdAction->setVisible(installed && !heldByPlayer && !workingCopy);
    allowUpdatesAction->setVisible(heldByPlayer);
    const std::optional<QString> version = installed ? model->rollBackOffer(row) : std::nullopt;
    rollBackAction->setVisible(version.has_value());
    rollBackAction->setText(tr("Roll Back to %1").arg(version.value_or(QString())));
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
    showFolderPrompt();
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

void MainWindow::offerFirstStartSoon()
{
    QTimer::singleShot(0, this, [this] {
        if (isFirstStart()) {
            offerFirstStart();
        }
    });
}

// Looking for the game is local work: it need not wait for the catalogue nor for the first scan.
bool MainWindow::isFirstStart() const
{
    const QString folder = model->settings().addonFolderPath;
    return !isAddonFolderSet(folder) || QDir(folder).isEmpty(QDir::Dirs | QDir::NoDotAndDotDot);
}

void MainWindow::offerFirstStart()
{
    // Every change in the watched folder rescans: the player is asked once per start, and
    // never over a dialog that is open.
    if (firstStartOffered || QApplication::activeModalWidget()) {
        return;
    }
    firstStartOffered = true;
    operationHost->holdCatalogueFailure(true);
    detectGameFolder();
    operationHost->holdCatalogueFailure(false);
}

void MainWindow::detectGameFolder()
{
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

void MainWindow::chooseGameFolder()
{
    // The game's folders sit in hidden prefixes, which a native chooser may not show.
    const QString folder = FileDialog::getExistingDirectory(
        this, tr("Choose the game's AddOns folder"), QDir::homePath(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty()) {
        return;
    }
    SettingsMap values = readSettings();
    values.insert(addonFolderKey, folder);
    values.insert(QStringLiteral("savedVarsPath"), savedVariablesPathFor(folder));
    applyFolderSettings(values);
}

void MainWindow::createFolderPrompt()
{
    folderPrompt = new GameFolderPrompt(ui->addonTreeView);
    folderPrompt->setObjectName(QStringLiteral("folderPrompt"));
    connect(folderPrompt, &GameFolderPrompt::detectClicked, this, &MainWindow::detectGameFolder);
    connect(folderPrompt, &GameFolderPrompt::chooseClicked, this, &MainWindow::chooseGameFolder);
    showFolderPrompt();
}

void MainWindow::showFolderPrompt()
{
    const QString folder = model->settings().addonFolderPath;
    folderPrompt->setVisible(showingInstalled && !(isAddonFolderSet(folder) && QFileInfo(folder).isDir()));
}

void MainWindow::useGameFolder(const GameFolders::Folder &folder)
{
    SettingsMap values = useFirstGameFolder(settings, readSettings(), folder);
    values.insert(QStringLiteral("backupSaved"), true);
    applyFolderSettings(values);
}

void MainWindow::createServerSelector()
{
    formTitle = windowTitle();
    serverBox = new QComboBox(ui->TopFrame);
    serverBox->setObjectName(QStringLiteral("serverBox"));
    serverBox->setToolTip(tr("The game's server and launcher whose addons are listed"));
    serverBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    serverBox->hide();
    ui->horizontalLayout->addWidget(serverBox);
    connect(serverBox, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (row >= 0 && row < serverFolders.size()) {
            applyFolderSettings(switchGameFolder(settings, readSettings(), serverFolders.at(row)));
        }
    });
}

// Built again only when the folders changed, never from a choice among them.
void MainWindow::createServerActions()
{
    const QVector<GameFolders::Folder> folders = knownGameFolders(settings, readSettings());
    if (!haveSamePaths(folders, serverFolders)) {
        serverFolders = folders;
        removeServerActions();
        if (folders.size() > 1) {
            addServerActions();
        }
        fillServerSelector();
    }
    checkCurrentServer();
}

// A choice among the old entries may be what changed the folders: its action is still busy.
void MainWindow::removeServerActions()
{
    if (!serverGroup) {
        return;
    }
    for (QAction *action : serverGroup->actions()) {
        ui->menuSettings->removeAction(action);
    }
    serverGroup->deleteLater();
    serverGroup = nullptr;
    serverSeparator->setVisible(false);
}

void MainWindow::addServerActions()
{
    if (!serverSeparator) {
        serverSeparator = ui->menuSettings->addSeparator();
    }
    serverSeparator->setVisible(true);
    serverGroup = new QActionGroup(this);
    for (const GameFolders::Folder &folder : qAsConst(serverFolders)) {
        auto *action = new QAction(tr("%1 (%2)").arg(folder.server, folder.source), serverGroup);
        action->setCheckable(true);
        action->setData(folder.addonFolder);
        ui->menuSettings->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, folder] { applyFolderSettings(switchGameFolder(settings, readSettings(), folder)); });
    }
}

void MainWindow::fillServerSelector()
{
    const QSignalBlocker blocker(serverBox);
    serverBox->clear();
    for (const GameFolders::Folder &folder : qAsConst(serverFolders)) {
        serverBox->addItem(tr("%1 (%2)").arg(folder.server, folder.source));
        serverBox->setItemData(serverBox->count() - 1, folder.addonFolder, Qt::ToolTipRole);
    }
    serverBox->setVisible(serverFolders.size() > 1);
}

void MainWindow::checkCurrentServer()
{
    const QString current = readSettings().value(addonFolderKey).toString();
    if (serverGroup) {
        for (QAction *action : serverGroup->actions()) {
            action->setChecked(isSameFolder(action->data().toString(), current));
        }
    }
    const auto found = std::find_if(
        serverFolders.cbegin(), serverFolders.cend(),
        [&current](const GameFolders::Folder &folder) { return isSameFolder(folder.addonFolder, current); });
    const QSignalBlocker blocker(serverBox);
    serverBox->setCurrentIndex(
        found == serverFolders.cend() ? -1 : static_cast<int>(found - serverFolders.cbegin()));
    showServerInTitle(found != serverFolders.cend() && isServerName(found->server) ? serverBox->currentText()
                                                                                   : QString());
}

void MainWindow::showServerInTitle(const QString &server)
{
    setWindowTitle(server.isEmpty() ? formTitle : tr("%1 - %2").arg(formTitle, server));
}

void MainWindow::createSortBox()
{
    sortBox = new QComboBox(ui->TopFrame);
    sortBox->setObjectName(QStringLiteral("sortBox"));
    sortBox->setToolTip(tr("The order of the catalogue's addons"));
    sortBox->addItem(tr("Name"), QAddonProxyModel::Name);
    sortBox->addItem(tr("Total downloads"), QAddonProxyModel::TotalDownloads);
    sortBox->addItem(tr("Downloads this month"), QAddonProxyModel::MonthlyDownloads);
    sortBox->addItem(tr("Favourites"), QAddonProxyModel::Favourites);
    const QString stored = settings.value(findMoreSortKey).toString();
    for (const auto &token : sortTokens()) {
        if (token.first == stored) {
            sortBox->setCurrentIndex(sortBox->findData(token.second));
        }
    }
    sortBox->hide();
    ui->horizontalLayout->insertWidget(ui->horizontalLayout->indexOf(ui->searchEdit) + 1, sortBox);
    // Connected after the stored order is shown, so that only the player's own choice is written.
    connect(sortBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        const int key = sortBox->currentData().toInt();
        for (const auto &token : sortTokens()) {
            if (token.second == key) {
                settings.setValue(findMoreSortKey, token.first);
            }
        }
        settings.sync();
        showSortBox();
    });
}

// The installed list keeps its own order.
void MainWindow::showSortBox()
{
    sortBox->setVisible(!showingInstalled);
    proxy->setSortKey(showingInstalled
                          ? QAddonProxyModel::Name
                          : static_cast<QAddonProxyModel::SortKey>(sortBox->currentData().toInt()));
}

// In the available list the player goes on where they were: the row stays, shown installed.
void MainWindow::addonInstalled(const QString &manifestPath)
{
    if (showingInstalled) {
        refreshListClicked(manifestPath);
        return;
    }
    model->showInstalledInPlace(manifestPath);
    currentChanged(ui->addonTreeView->currentIndex(), QModelIndex());
}

void MainWindow::enableFixLibraries()
{
    const MissingLibraries missing = model->missingLibraries();
    ui->fixLibrariesButton->setEnabled(!missing.inCatalogue.isEmpty());
    QString tip = tr("Install the missing or too old libraries of the listed addons");
    if (model->isCatalogueLoaded() && !missing.notInCatalogue.isEmpty()) {
        QStringList names = missing.notInCatalogue.mid(0, toolTipLibraries);
        if (missing.notInCatalogue.size() > toolTipLibraries) {
            names.append(tr("and %n more", nullptr, missing.notInCatalogue.size() - toolTipLibraries));
        }
        tip += QLatin1Char('\n')
            + tr("Not in the catalogue: %1. Install these by hand, or find the addon that bundles them "
                 "(see Troubleshooting in the README).")
                  .arg(names.join(QStringLiteral(", ")));
    }
    ui->fixLibrariesButton->setToolTip(tip);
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
    createServerActions();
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
    enableFixLibraries();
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
    ConfigDialog *const dialog = settingsDialog();
    dialog->load(readSettings());
    dialog->showFirstPage();
    dialog->setModal(true);
    if (dialog->exec() != QDialog::Accepted) {
        return;
    }
    applyFolderSettings(acceptFolderSettings(settings, dialog->values(), dialog->detectedFolder()));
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
    showSortBox();
    showFolderPrompt();
    ui->refreshButton->setChecked(true);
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
    ui->findMoreButton->setChecked(true);
    model->setHeaderTitle(tr("Addons available"));
    backupAction->setEnabled(false);
    uninstallAction->setEnabled(false);
    reinstallAction->setText(tr("Install"));
    model->stopWatching();
    // Emptying the list takes the current row away, which clears the description pane; the
    // model's reset below would do so without a word, so the row is given up first.
    ui->addonTreeView->selectionModel()->clearCurrentIndex();
    showSortBox();
    showFolderPrompt();
    // The model replaces its rows in one reset, which the proxy filters and sorts once; the view
    // keeps its column, and lays out and paints the new rows once.
    model->listAvailableAddons();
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
