#include "ui/MainWindow.h"

#include "app/Constants.h"
#include "delegates/QvObjectDelegate.h"
#include "model/ItemData.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "net/BinaryDownloader.h"
#include "operations/SwapRecovery.h"
#include "settings/AppSettings.h"
#include "ui/AboutDialog.h"
#include "ui/ConfigDialog.h"
#include "ui/MessageBox.h"
#include "ui/TerminalWindow.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {
int detailsTimeoutMs = 10000;
constexpr qint64 frameMs = 16;

std::function<void(const QUrl &)> &urlOpener()
{
    static std::function<void(const QUrl &)> opener;
    return opener;
}

QString removeTags(QString text)
{
    static const QRegularExpression tag(QStringLiteral("\\[[^\\]]+\\]"));
    return text.remove(tag);
}

// The description held by a details document; none when the document holds no entry.
std::optional<QString> descriptionFromDetails(const QByteArray &body)
{
    if (body.isEmpty()) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isEmpty() || !document.isArray() || document.array().isEmpty()) {
        return std::nullopt;
    }
    const QJsonObject entry = document.array().at(0).toObject();
    return removeTags(entry.value(QStringLiteral("UIDescription")).toString());
}

// Percent of current in total, halves rounded up; none when it falls outside 0 to 100.
std::optional<int> percentOf(int current, int total)
{
    const float value = static_cast<float>(current) / static_cast<float>(total) * 100.0f;
    const float rounded = std::floor(value + 0.5f);
    if (!(rounded >= 0.0f && rounded <= 100.0f)) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}
} // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr)
    , settingsAccepted(false)
    , ui(new Ui::MainWindow)
    , configDialog(new ConfigDialog(this))
    , terminalWindow(new TerminalWindow(this))
    , settings(QSettings::NativeFormat, QSettings::UserScope, settingsOrganization, settingsApplication)
    , defaults(defaultSettings())
{
    ui->setupUi(this);

    const SettingsMap stored = readSettings();
    // Before the first scan, which must not see an addon half swapped by a crash.
    const AppSettings typed = AppSettings::fromMap(stored);
    recoverAtStart(typed.addonFolderPath, typed.backupPath);

    proxy = new QAddonProxyModel(ui->addonTreeView);
    model = new QAddonListModel(stored, ui->addonTreeView);
    model->setHeaderTitle(tr("Installed Addons List"));
    proxy->setSourceModel(model);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterRole(Qt::DisplayRole);
    ui->addonTreeView->setMouseTracking(true);
    ui->addonTreeView->setModel(proxy);

    createContextActions();
    createProgressBar();

    auto *delegate = new QvObjectDelegate(ui->addonTreeView);
    ui->addonTreeView->setItemDelegate(delegate);

    connectSignals(delegate);
    ui->backupButton->setVisible(true);
    ui->updateAllButton->setVisible(false);

    selectFirstRowAfterFirstScan();
    model->refresh();
    model->selectFirstRow();
}

MainWindow::~MainWindow()
{
    delete visitAction;
    delete reinstallAction;
    delete uninstallAction;
    delete restoreAction;
    delete backupAction;
    delete progressBar;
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

void MainWindow::setDetailsTimeoutMs(int milliseconds)
{
    detailsTimeoutMs = milliseconds;
}

SettingsMap MainWindow::readSettings()
{
    return ::readSettings(settings, defaults);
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

    ui->addonTreeView->addAction(backupAction);
    ui->addonTreeView->addAction(restoreAction);
    ui->addonTreeView->addAction(reinstallAction);
    ui->addonTreeView->addAction(visitAction);
    ui->addonTreeView->addAction(uninstallAction);
}

void MainWindow::createProgressBar()
{
    progressBar = new QProgressBar(ui->statusbar);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progressBar->setFormat(tr("Processing: %p%"));
    progressBar->setTextVisible(true);
    progressBar->hide();
    ui->statusbar->addPermanentWidget(progressBar, 0);

    cancelButton = new QPushButton(tr("Cancel"), ui->statusbar);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->hide();
    ui->statusbar->addPermanentWidget(cancelButton, 0);

    queueLabel = new QLabel(ui->statusbar);
    queueLabel->setObjectName(QStringLiteral("queueLabel"));
    queueLabel->setTextFormat(Qt::PlainText);
    queueLabel->hide();
    ui->statusbar->addPermanentWidget(queueLabel, 0);
}

void MainWindow::connectSignals(QvObjectDelegate *delegate)
{
    connect(delegate, &QvObjectDelegate::reinstallButtonClicked, model,
            &QAddonListModel::reinstallAddonClicked);
    connect(backupAction, &QAction::triggered, model, &QAddonListModel::backupAddonClicked);
    connect(restoreAction, &QAction::triggered, model, &QAddonListModel::restoreAddonClicked);
    connect(reinstallAction, &QAction::triggered, model, &QAddonListModel::reinstallAddonClicked);
    connect(uninstallAction, &QAction::triggered, model, &QAddonListModel::uninstallAddonClicked);
    connect(visitAction, &QAction::triggered, model, [this] { visitSelectedAddon(); });
    connect(ui->addonTreeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::currentChanged);
    connect(ui->searchEdit, &QLineEdit::textChanged, proxy, &QAddonProxyModel::setFilterWildcard);
    connect(ui->actionAboutQt, &QAction::triggered, this, &MainWindow::aboutQtAction);
    connect(ui->actionAboutApp, &QAction::triggered, this, &MainWindow::aboutAppAction);
    connect(ui->showTerminalAction, &QAction::triggered, this, [this] { terminalWindow->exec(); });
    connect(ui->backupButton, &QToolButton::clicked, model, &QAddonListModel::backupAllClicked);
    connect(ui->updateAllButton, &QToolButton::clicked, model, &QAddonListModel::updateAllClicked);
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::showUpdateAllButton);
    connect(model, &QAddonListModel::addonsListChanged, this, &MainWindow::allChanged);
    connect(model, &QAddonListModel::percent, this, &MainWindow::updateProgressPercent);
    connect(model, &QAddonListModel::finishedWithProblems, this, &MainWindow::showProblems);
    connect(model, &QAddonListModel::operationsChanged, this, &MainWindow::operationsChanged);
    connect(model, &QAddonListModel::operationsEnded, this, &MainWindow::operationsEnded);
    connect(cancelButton, &QPushButton::clicked, model, &QAddonListModel::cancelOperations);
    connect(model, &QAddonListModel::processFinished, this,
            [this](const QString &output, const QString &errors) {
                terminalWindow->showCommandOutput(output, errors);
            });
    connect(ui->refreshButton, &QToolButton::clicked, this, [this] {
        refreshListClicked(QString());
        model->selectFirstRow();
    });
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
        model->selectFirstRow();
    });
}

void MainWindow::currentChanged(QModelIndex current, QModelIndex)
{
    ui->descriptionView->clear();
    if (!current.isValid()) {
        return;
    }

    const QString link = current.data(QAddonListModel::FileInfoUrlRole).toString();
    const QString localDescription = current.data(QAddonListModel::DescriptionRole).toString();
    const QString version = current.data(QAddonListModel::VersionRole).toString();
    const QString author = current.data(QAddonListModel::AuthorRole).toString();
    const QString uid = current.data(QAddonListModel::UidRole).toString();
    ItemData::ItemStatus converted = ItemData::Installed;
    const int status
        = statusFromVariant(current.data(QAddonListModel::StatusRole), &converted) ? converted : 0;

    QString remoteDescription = model->descriptionCache.value(uid);
    if (remoteDescription.isEmpty()) {
        remoteDescription = fetchRemoteDescription(uid, current.data().toString());
    }

    restoreAction->setEnabled(status == ItemData::BackedUp);
    // Descriptions are their authors' markup; every other value is shown as the text it is. Each
    // description goes in on its own, so that a tag it leaves open cannot swallow what follows.
    ui->descriptionView->setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(link.toHtmlEscaped()));
    if (status != ItemData::NotInstalled) {
        appendHeading(tr("Local Description"));
        appendDescription(localDescription);
        appendHeading(tr("Remote Description"));
    }
    appendDescription(remoteDescription);
    ui->descriptionView->append(QStringLiteral("<ul><li>%1<li>%2</ul>")
                                    .arg(tr("Version: %1").arg(version).toHtmlEscaped(),
                                         tr("Author: %1").arg(author).toHtmlEscaped()));
}

void MainWindow::appendHeading(const QString &heading)
{
    ui->descriptionView->append(QStringLiteral("<b><i><p>%1</p></i></b>").arg(heading.toHtmlEscaped()));
}

void MainWindow::appendDescription(const QString &description)
{
    ui->descriptionView->append(QStringLiteral("<pre>%1</pre>").arg(description));
}

QString MainWindow::fetchRemoteDescription(const QString &uid, const QString &title)
{
    BinaryDownloader *downloader = model->downloader;
    downloader->setUrl(fileDetailsUrlPrefix + uid + QStringLiteral(".json"));
    downloader->contentType = QByteArrayLiteral("application/json");
    QEventLoop loop;
    const QPointer<QNetworkReply> reply = downloader->download(title, downloadLimits(DownloadKind::Details));
    if (!reply) {
        return {};
    }

    // A rescan during the wait can move the current row and start another download on the
    // same downloader, so the body is taken from this reply's own report, not from lastData.
    QByteArray body;
    bool finished = false;
    connect(downloader, &BinaryDownloader::reportSuccess, &loop,
            [&body, &reply](const QByteArray &data, QNetworkReply *done) {
                if (done == reply) {
                    body = data;
                }
            });
    connect(reply, &QNetworkReply::downloadProgress, model, &QAddonListModel::onPercentDownload);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, [&finished] { finished = true; });

    // User input is held back while waiting, so a silent service must not hold the window for long.
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(detailsTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    // A download ended early, here or by its own limits, leaves its progress short of the end.
    if (!finished || body.isEmpty()) {
        if (!finished && reply) {
            reply->abort();
        }
        model->onPercentDownload(0, 0);
        return {};
    }
    const std::optional<QString> description = descriptionFromDetails(body);
    if (!description) {
        return {};
    }
    model->descriptionCache.insert(uid, *description);
    return *description;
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
    ui->setupButton->setEnabled(true);
    if (model->rowCount() > 0) {
        ui->backupButton->setEnabled(true);
        ui->searchEdit->setEnabled(true);
        return;
    }
    ui->backupButton->setEnabled(false);
    ui->searchEdit->setEnabled(false);
    if (settingsAccepted) {
        ui->findMoreButton->setEnabled(true);
        return;
    }
    ui->findMoreButton->setEnabled(false);
    const auto answer = MessageBox::question(this, tr("Information"),
                                             tr("Unable to locate addons. Do you want to open the settings "
                                                "dialog and choose the path to the addons folder yourself?"),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        settingsClicked(true);
    }
}

void MainWindow::updateProgressPercent(int current, int total, QString msg)
{
    if (progressBar->isHidden()) {
        progressBar->show();
    }
    // Each change of the message repaints the status bar at once, so an unchanged one is left alone.
    const QString shown = ui->statusbar->currentMessage();
    if (!shown.isEmpty() && shown != msg) {
        ui->statusbar->clearMessage();
        ui->statusbar->showMessage(msg);
    }
    // Operations queue while others run, so their progress leaves the buttons as they are.
    if (!operationsRunning()) {
        for (QToolButton *button :
             {ui->backupButton, ui->refreshButton, ui->findMoreButton, ui->setupButton}) {
            if (button->isEnabled()) {
                button->setEnabled(false);
            }
        }
    }

    if (total == 0) {
        showStepEnd();
        return;
    }
    const std::optional<int> value = percentOf(current, total);
    if (!value) {
        return;
    }
    setProgressValue(*value);
    if (*value == 100) {
        showStepEnd();
    }
}

// While more operations wait, the end of one is not the end of the run, and a problem of an
// earlier one still counts at the end.
void MainWindow::showStepEnd()
{
    enableTopButtons();
    if (model->waitingOperationCount() > 0) {
        return;
    }
    progressBar->hide();
    ui->statusbar->showMessage(problemsInRun > 0 ? tr("Finished with %n problem(s)", nullptr, problemsInRun)
                                                 : tr("All completed"));
}

void MainWindow::showProblems(int count)
{
    problemsInRun += count;
    showStepEnd();
}

void MainWindow::setProgressValue(int value)
{
    if (progressBar->value() == value) {
        return;
    }
    // The bar repaints itself at once on every new value; a long scan reports far more often than
    // the screen refreshes, so within a frame of the last repaint the new value is left to the
    // next update instead.
    if (progressPaintClock.isValid() && progressPaintClock.elapsed() < frameMs) {
        progressBar->setUpdatesEnabled(false);
        progressBar->setValue(value);
        progressBar->setUpdatesEnabled(true);
        return;
    }
    progressBar->setValue(value);
    progressPaintClock.start();
}

void MainWindow::enableTopButtons()
{
    ui->backupButton->setEnabled(true);
    ui->refreshButton->setEnabled(true);
    ui->setupButton->setEnabled(!operationsRunning());
    ui->findMoreButton->setEnabled(true);
}

bool MainWindow::operationsRunning() const
{
    return model->operationCount() > 0;
}

// Settings stay closed while operations run: each job works with the settings it was queued with.
void MainWindow::operationsChanged()
{
    const bool running = operationsRunning();
    cancelButton->setVisible(running);
    ui->setupButton->setEnabled(!running);
    ui->actionSettings->setEnabled(!running);
    const int waiting = model->waitingOperationCount();
    queueLabel->setText(tr("%n operation(s) waiting", nullptr, waiting));
    queueLabel->setVisible(waiting > 0);
}

// Only the installed list is scanned, so a scan's end is the installed mode.
void MainWindow::showUpdateAllButton()
{
    ui->updateAllButton->setVisible(model->hasUpdates());
}

void MainWindow::operationsEnded(bool cancelled)
{
    problemsInRun = 0;
    operationsChanged();
    if (!cancelled) {
        return;
    }
    progressBar->hide();
    ui->statusbar->showMessage(tr("Cancelled"));
    enableTopButtons();
}

void MainWindow::settingsClicked(bool)
{
    configDialog->load(readSettings());
    configDialog->showFirstPage();
    configDialog->setModal(true);
    if (configDialog->exec() != QDialog::Accepted) {
        return;
    }
    settingsAccepted = true;
    const SettingsMap values = configDialog->values();
    writeSettings(settings, values);
    model->applySettings(values);
    refreshListClicked(QString());
    model->selectFirstRow();
}

void MainWindow::refreshListClicked(QString path)
{
    ui->backupButton->show();
    model->setHeaderTitle(tr("Installed Addons List"));
    backupAction->setEnabled(true);
    uninstallAction->setEnabled(true);
    reinstallAction->setText(tr("Reinstall Or Update"));
    model->startWatching();
    model->refresh();
    if (path.isEmpty()) {
        return;
    }

    const auto found = std::find_if(model->items.cbegin(), model->items.cend(),
                                    [&path](const ItemData &item) { return item.manifestPath == path; });
    if (found == model->items.cend()) {
        return;
    }
    const QModelIndex source = model->index(static_cast<int>(found - model->items.cbegin()), 0);
    const QModelIndex mapped = proxy->mapFromSource(source);
    if (!source.isValid() || !mapped.isValid()) {
        model->selectFirstRow();
        return;
    }
    ui->addonTreeView->setCurrentIndex(mapped);
}

void MainWindow::refreshListClicked()
{
    refreshListClicked(QString());
}

void MainWindow::showAvailableAddons()
{
    ui->backupButton->hide();
    ui->updateAllButton->hide();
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
    model->selectFirstRow();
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
