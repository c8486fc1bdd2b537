// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/QAddonListModel.h"

#include "model/AddonFolderWatcher.h"
#include "model/AddonManifest.h"
#include "model/CatalogueEntry.h"
#include "model/InstalledFolderIndex.h"
#include "model/InstalledScan.h"
#include "model/InstalledScanScheduler.h"
#include "model/LibraryOffer.h"
#include "model/LibraryQuestions.h"
#include "model/LoadedAddons.h"
#include "model/StartupRecovery.h"
#include "operations/AddonFolderNames.h"
#include "operations/AddonOperations.h"
#include "operations/OperationQueue.h"
#include "operations/OperationSupport.h"
#include "settings/AddonFolderCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QSet>
#include <QStringBuilder>
#include <QTimer>
#include <algorithm>

namespace {
// Rows are applied in slices of at most this many rows and about this long, one slice per
// event-loop turn, so that the window keeps drawing frames while a long list changes.
constexpr int sliceRows = 200;
constexpr qint64 sliceMs = 8;
// The available list is built in one go; its progress is reported this many times on the way.
constexpr int availableReports = 20;
// A manifest may name thousands of libraries: a tooltip names this many at most and counts the
// rest.
constexpr int toolTipLibraries = 20;

QString statusIcon(ItemData::ItemStatus status)
{
    switch (status) {
    case ItemData::BackedUp:
        return QStringLiteral(":/images/green_check.png");
    case ItemData::Installed:
        return QStringLiteral(":/images/installed.png");
    case ItemData::NotInstalled:
        break;
    }
    return QStringLiteral(":/images/available.png");
}

QString statusIcon(const ItemData &item)
{
    return item.notInCatalogue ? QStringLiteral(":/images/not_in_catalogue.png") : statusIcon(item.status);
}
} // namespace

QAddonListModel::QAddonListModel(const SettingsMap &values, QObject *parent)
    : QAbstractListModel(parent)
    , folderWatcher(new AddonFolderWatcher(this))
    , scans(new InstalledScanScheduler(this))
{
    connect(scans, &InstalledScanScheduler::scanned, this, &QAddonListModel::scanEnded);
    connect(folderWatcher, &AddonFolderWatcher::foldersChanged, this, &QAddonListModel::refresh);
    ItemData::registerMetaType();
    applySettings(values);
    startWatching();
    service = new CatalogueService(this);
    // The window's header texts all belong to the window's translation context.
    setHeaderTitle(QCoreApplication::translate("MainWindow", "Installed Addons List"));
    connect(service, &CatalogueService::stateChanged, this, &QAddonListModel::catalogueStateChanged);
    // The rows share their texts with the catalogue's entries: the replaced entries are freed once
    // the rows that came from them are replaced too.
    connect(this, &QAddonListModel::catalogueRowsUpdated, service, &CatalogueService::dropReplaced);
    connect(this, &QAddonListModel::addonsListChanged, service, &CatalogueService::dropReplaced);
    connect(service, &CatalogueService::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!requestInBackground) {
            onPercentDownload(received, total);
        }
    });
    connect(service, &CatalogueService::parsing, this, [this] {
        if (!requestInBackground) {
            emit percent(0, 100, tr("Processing downloaded data"));
        }
    });
    connect(service, &CatalogueService::updated, this, &QAddonListModel::catalogueUpdated);
    connect(service, &CatalogueService::failed, this, &QAddonListModel::catalogueFailed);
    connect(service, &CatalogueService::retryDue, this, &QAddonListModel::retryCatalogue);
    sliceTimer = new QTimer(this);
    sliceTimer->setSingleShot(true);
    sliceTimer->setInterval(0);
    connect(sliceTimer, &QTimer::timeout, this, &QAddonListModel::applySlice);
}

QAddonListModel::~QAddonListModel()
{
    // The jobs still running report to the model, so they go while it is whole.
    delete operations;
    operations = nullptr;
    delete service;
    service = nullptr;
}

int QAddonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : items.size();
}

int QAddonListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant QAddonListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= items.size()) {
        return {};
    }
    const ItemData &item = items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return item.title;
    case Qt::DecorationRole:
        return QPixmap(statusIcon(item));
    case Qt::ToolTipRole:
        return toolTip(item);
    case VersionRole:
        return item.version;
    case ManifestPathRole:
        return item.manifestPath;
    case AuthorRole:
        return item.author;
    case DescriptionRole:
        return item.description;
    case DownloadTotalRole:
        return item.downloadTotal;
    case DownloadMonthlyRole:
        return item.downloadMonthly;
    case FavoriteTotalRole:
        return item.favoriteTotal;
    case FileInfoUrlRole:
        return item.fileInfoUrl;
    case RemoteVersionRole:
        return item.remoteVersion;
    case StatusRole:
        return static_cast<int>(item.status);
    case UidRole:
        return item.uid;
    case DependenciesRole:
        return QVariant::fromValue(item.dependencies);
    case LibraryProblemRole:
        return item.blockedByLibraries();
    case UnneededLibraryRole:
        return item.unneededLibrary;
    case NotInCatalogueRole:
        return item.notInCatalogue;
    case HasUpdateRole:
        return item.hasUpdate();
    case FoldedFoldersRole:
        return item.foldedFolders;
    case HoldRole:
        return holdText(item.hold);
    case HeldByPlayerRole:
        return item.hold == ItemData::Hold::Player;
    default:
        return {};
    }
}

QVariant QAddonListModel::headerData(int, Qt::Orientation, int role) const
{
    return role == Qt::DisplayRole ? QVariant(headerTitle) : QVariant();
}

void QAddonListModel::setHeaderTitle(const QString &title)
{
    headerTitle = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

QModelIndex QAddonListModel::rowOf(const QString &manifestPath) const
{
    const auto found = std::find_if(items.cbegin(), items.cend(), [&manifestPath](const ItemData &item) {
        return item.manifestPath == manifestPath;
    });
    return found == items.cend() ? QModelIndex() : index(static_cast<int>(found - items.cbegin()));
}

void QAddonListModel::startWatching()
{
    folderWatcher->start();
}

void QAddonListModel::stopWatching()
{
    folderWatcher->stop();
}

bool QAddonListModel::isWatching() const
{
    return folderWatcher->isWatching();
}

void QAddonListModel::applySettings(const SettingsMap &values)
{
    appSettings = AppSettings::fromMap(values);
    folderWatcher->setFolders(appSettings.addonFolderPath, appSettings.backupPath);
}

void QAddonListModel::scanInstalledAddons()
{
    // The rows of an older scan would show what the disk held before this request.
    if (rowsFromScan) {
        dropPendingRows();
    }
    heldScan.reset();
    scans->request(appSettings.addonFolderPath, appSettings.backupPath);
}

bool QAddonListModel::isScanning() const
{
    return scans->isRunning() || rowsPending();
}

void QAddonListModel::scanEnded(QVector<ItemData> rows, int blocked)
{
    if (scanBeforeCatalogue) {
        heldScan = HeldScan{std::move(rows), blocked};
        return;
    }
    // Rows of a newer catalogue still being applied give way to these, which take it along.
    rowsFromScan = true;
    scannedBlockedAddons = blocked;
    InstalledScan::fold(
        rows, [this](const QString &folder) { return service->catalogue().find(folder) != nullptr; });
    // Going back from the available list, none of its rows stays.
    if (std::exchange(availableListed, false)) {
        keptInstalled.clear();
        removeAllRows();
    }
    applyRows(std::move(rows));
}

void QAddonListModel::applyRows(QVector<ItemData> rows)
{
    sliceTimer->stop();
    merge.start(std::move(rows), items, [this](ItemData &item) { fillFromCatalogue(item); });
    if (rowsFromScan && merge.total() > 0) {
        emit percent(0, merge.total(), tr("Refresh"));
    }
    // The first slice goes at once, so that a short list is there within the same turn.
    applySlice();
}

void QAddonListModel::dropPendingRows()
{
    merge.clear();
    sliceTimer->stop();
    rowsFromScan = false;
}

void QAddonListModel::applySlice()
{
    if (!merge.isActive()) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    int budget = sliceRows;
    while (budget > 0 && clock.elapsed() < sliceMs) {
        const RowMerge::Step step = merge.next(items, budget);
        if (!applyStep(step)) {
            rowsApplied();
            return;
        }
        // A receiver of the row signals asked for another list; its rows take over.
        if (!merge.isActive()) {
            return;
        }
        budget -= qMax(step.cost, 1);
    }
    if (rowsFromScan) {
        emit percent(merge.position(), merge.total(), tr("Refresh"));
    }
    sliceTimer->start();
}

// False once every row is applied.
bool QAddonListModel::applyStep(const RowMerge::Step &step)
{
    const int last = step.first + step.count - 1;
    switch (step.kind) {
    case RowMerge::Step::Finished:
        return false;
    case RowMerge::Step::Pending:
        break;
    case RowMerge::Step::Change:
        for (int row = step.first; row <= last; ++row) {
            items[row] = merge.row(row);
        }
        emit dataChanged(index(step.first), index(last), {});
        break;
    case RowMerge::Step::Remove:
        beginRemoveRows(QModelIndex(), step.first, last);
        items.erase(items.begin() + step.first, items.begin() + last + 1);
        endRemoveRows();
        break;
    case RowMerge::Step::Insert:
        beginInsertRows(QModelIndex(), step.first, last);
        for (int row = step.first; row <= last; ++row) {
            items.insert(row, merge.row(row));
        }
        endInsertRows();
        break;
    }
    return true;
}

void QAddonListModel::rowsApplied()
{
    const int total = merge.total();
    const bool scanned = std::exchange(rowsFromScan, false);
    const bool catalogueChanged = std::exchange(rowsFromCatalogue, false);
    merge.clear();
    if (scanned) {
        blockedAddons = scannedBlockedAddons;
        emit percent(total, total, QString());
        emit addonsListChanged();
    }
    if (catalogueChanged) {
        emit catalogueRowsUpdated();
    }
}

// The available list shows the catalogue's own texts; the installed one its manifests'. Before
// any catalogue is loaded, nothing is known to be missing from it.
void QAddonListModel::fillFromCatalogue(ItemData &item) const
{
    const CatalogueEntry *const found = service->catalogue().find(item.folderName);
    const bool installed = item.status != ItemData::NotInstalled;
    if (installed) {
        item.notInCatalogue = service->isLoaded() && !found;
    }
    if (!found) {
        // An entry the service dropped leaves nothing of it behind.
        if (installed) {
            CatalogueEntry().fillRecord(item);
        }
        return;
    }
    const CatalogueEntry &entry = *found;
    entry.fillRecord(item);
    if (!installed) {
        item.title = entry.name();
        item.author = entry.authorName();
        item.version = item.remoteVersion;
    }
}

void QAddonListModel::listAvailableAddons()
{
    scans->discard();
    heldScan.reset();
    rowsFromCatalogue = false;
    dropPendingRows();
    descriptionCache.clear();
    if (!std::exchange(availableListed, true)) {
        keptInstalled = items;
    }
    // Most entries are not installed: one listing answers for them without a look-up each.
    const InstalledFolderIndex installedFolders(appSettings.addonFolderPath);
    const QVector<CatalogueEntry> &entries = catalogueEntries();
    const int total = entries.size();
    const QString message = tr("Updating");
    emit percent(0, total, message);
    // One reset replaces the list: a proxy filters and sorts the rows once and a view lays them
    // out once, where a signal per row would cost them a step per entry.
    beginResetModel();
    items.clear();
    items.reserve(total);
    const int reportEvery = qMax(1, total / availableReports);
    for (int k = 0; k < total; ++k) {
        appendAvailableAddon(items, entries.at(k), installedFolders);
        if ((k + 1) % reportEvery == 0) {
            emit percent(k + 1, total, message);
        }
    }
    endResetModel();
    emit percent(total, total, QString());
}

void QAddonListModel::showInstalledInPlace(const QString &manifestPath)
{
    if (!availableListed) {
        return;
    }
    const QString folder = QFileInfo(QFileInfo(manifestPath).path()).fileName().toCaseFolded();
    for (int row = 0; row < items.size(); ++row) {
        ItemData &item = items[row];
        if (item.status == ItemData::NotInstalled && item.folderName.toCaseFolded() == folder) {
            item.status = ItemData::Installed;
            emit dataChanged(index(row), index(row), {StatusRole, Qt::DecorationRole, Qt::ToolTipRole});
        }
    }
}

MissingLibraries QAddonListModel::missingLibraries() const
{
    return MissingLibraries::of(installedRows(), catalogueEntries());
}

void QAddonListModel::appendCatalogue(const QList<QJsonObject> &entries)
{
    // Read as the service's documents are, so that an entry reads the same either way.
    QJsonArray array;
    for (const QJsonObject &entry : entries) {
        array.append(entry);
    }
    service->append(CatalogueCopy::fromJson(QJsonDocument(array).toJson(QJsonDocument::Compact)).entries);
}

void QAddonListModel::setOperationHost(OperationHost *operationHost)
{
    host = operationHost;
    operations = new AddonOperations(host, this);
    libraries = std::make_unique<LibraryQuestions>(host, operations, [this] { return libraryOffer(); });
    operations->setLibraryFinder([this](const QString &folderName, const QStringList &tried) {
        return libraryOffer().stillMissing(folderName, tried);
    });
    connect(operations->queue(), &OperationQueue::changed, this, &QAddonListModel::operationsChanged);
    connect(operations->queue(), &OperationQueue::idle, this, &QAddonListModel::operationsEnded);
    connect(operations, &AddonOperations::holdsChanged, this, [this] { scanInstalledAddons(); });
}

int QAddonListModel::operationCount() const
{
    return operations->queue()->count();
}

int QAddonListModel::waitingOperationCount() const
{
    return operations->queue()->waitingCount();
}

void QAddonListModel::cancelOperations()
{
    operations->queue()->cancelAll();
}

AddonRef QAddonListModel::addonAt(const QModelIndex &row) const
{
    if (!row.isValid() || row.model() != this || row.row() >= items.size()) {
        return {};
    }
    return addonOf(items.at(row.row()));
}

AddonRef QAddonListModel::addonOf(const ItemData &item) const
{
    AddonRef addon{item.title,   item.manifestPath, item.fileInfoUrl, item.status != ItemData::NotInstalled,
                   item.version, item.remoteVersion};
    addon.foldedFolders = item.foldedFolders;
    fillFromEntry(addon, item.folderName, item.uid);
    return addon;
}

// The row's catalogue entry: the available list also shows the entries after the first of a
// folder name, which only their uid tells apart.
void QAddonListModel::fillFromEntry(AddonRef &addon, const QString &folderName, const QString &uid) const
{
    if (const CatalogueEntry *entry = service->catalogue().find(folderName, uid)) {
        entry->fillAddon(addon);
    }
}

// Which bundled folders stay for other addons, and which addons need this one, from a fresh
// look at what the game loads: the folders may have changed since the list was built.
void QAddonListModel::addDependents(AddonRef &addon)
{
    const LoadedAddons game(appSettings.addonFolderPath, scans->cache());
    const QString own = QFileInfo(addon.manifestPath).absolutePath();
    QStringList leaving{own};
    for (const QString &folder : qAsConst(addon.bundledFolders)) {
        leaving.append(joinedPath(appSettings.addonFolderPath, folder));
    }
    // A bundled folder that stays keeps the addons inside it, which may need another in turn.
    for (bool changed = true; changed;) {
        changed = false;
        for (const QString &folder : qAsConst(addon.bundledFolders)) {
            const QString path = joinedPath(appSettings.addonFolderPath, folder);
            if (!addon.keptFolders.contains(folder) && !game.requirersOf({path}, leaving).isEmpty()) {
                addon.keptFolders.append(folder);
                leaving.removeOne(path);
                changed = true;
            }
        }
    }
    addon.neededBy = game.requirersOf({own}, leaving);
}

bool QAddonListModel::hasUpdates() const
{
    const QList<ItemData> &rows = installedRows();
    return std::any_of(rows.cbegin(), rows.cend(), [](const ItemData &item) {
        return item.status != ItemData::NotInstalled && item.hasUpdate();
    });
}

void QAddonListModel::updateAllClicked()
{
    QVector<AddonRef> addons;
    for (const ItemData &item : installedRows()) {
        if (item.status != ItemData::NotInstalled && item.hasUpdate()) {
            addons.append(addonOf(item));
        }
    }
    operations->updateAll(addons);
}

void QAddonListModel::installMissingLibrariesClicked(const QModelIndex &row)
{
    if (addonAt(row).isValid()) {
        installLibraries(LibraryOffer::blockingLibraries(items.at(row.row()).dependencies));
    }
}

void QAddonListModel::fixLibrariesClicked()
{
    QVector<AddonDependency> wanted;
    for (const ItemData &item : installedRows()) {
        wanted += LibraryOffer::blockingLibraries(item.dependencies);
    }
    installLibraries(wanted);
}

void QAddonListModel::installFromList(const QVector<CatalogueEntry> &entries)
{
    const QString folder = appSettings.addonFolderPath;
    QVector<AddonRef> addons;
    for (const CatalogueEntry &entry : entries) {
        const AddonRef addon = entry.addonIn(folder, findManifest(joinedPath(folder, entry.addonDir())));
        if (!addon.installed) {
            addons.append(addon);
        }
    }
    operations->installList(addons);
}

void QAddonListModel::installLibraries(const QVector<AddonDependency> &wanted)
{
    libraries->install(wanted);
}

LibraryOffer QAddonListModel::libraryOffer()
{
    return LibraryOffer(catalogueEntries(), appSettings.addonFolderPath, operations->queue(), scans->cache());
}

QVector<AddonRef> QAddonListModel::installedAddons() const
{
    const QList<ItemData> &rows = installedRows();
    QVector<AddonRef> addons;
    addons.reserve(rows.size());
    for (const ItemData &item : rows) {
        addons.append(addonOf(item));
    }
    return addons;
}

void QAddonListModel::recoverFolders()
{
    scans->prepare([settings = appSettings] { recoverProgramFolders(settings); });
}

bool QAddonListModel::startFromKeptCopy()
{
    if (service->isLoaded() || std::exchange(cacheRead, true)) {
        return false;
    }
    return readCacheDuringScan();
}

void QAddonListModel::checkCatalogue()
{
    if (!service->isRequesting() && service->isStale()) {
        requestCatalogue();
    }
}

void QAddonListModel::refresh()
{
    const bool requesting = service->isRequesting();
    // The cached copy fills the list at once; the service is asked about it afterwards.
    if (startFromKeptCopy()) {
        checkCatalogue();
        return;
    }
    if (!service->isLoaded()) {
        // A scan runs while the catalogue downloads. The start's own is under way before the
        // request; one asked for during the download reads the folders as they are now. A retry
        // in the background leaves the rows as they are.
        const bool startScanRuns = scanBeforeCatalogue && !requesting;
        const bool retrying = requesting && !scanBeforeCatalogue;
        if (!startScanRuns && !retrying) {
            scanWhileDownloading();
        }
        if (!requesting) {
            requestCatalogue();
        }
        return;
    }
    scanInstalledAddons();
    if (!requesting && service->isStale()) {
        requestCatalogue();
    }
}

// The scan needs the catalogue only once its rows are applied, so the worker reads the folders
// while this thread reads the cached copy, or while the catalogue downloads when there is no copy
// to trust.
bool QAddonListModel::readCacheDuringScan()
{
    scanInstalledAddons();
    if (CatalogueService::hasKeptCopy() && service->readKeptCopy()) {
        return true;
    }
    // Set before the scan can end, so that its rows wait for the download.
    scanBeforeCatalogue = true;
    return false;
}

// Its rows wait for the catalogue, so that they come out as a scan after its arrival makes them.
void QAddonListModel::scanWhileDownloading()
{
    scanBeforeCatalogue = true;
    scanInstalledAddons();
}

// The catalogue is in use or known not to come: the rows of a scan that ran meanwhile are applied
// now, those of one still running once it ends.
void QAddonListModel::scanWithCatalogue()
{
    if (!std::exchange(scanBeforeCatalogue, false)) {
        scanInstalledAddons();
        return;
    }
    if (heldScan) {
        // On the next turn, as a scan's end comes, so that the receivers of the catalogue's
        // signal see it before the rows.
        QTimer::singleShot(0, this, [this] {
            if (heldScan) {
                HeldScan held = std::move(*heldScan);
                heldScan.reset();
                scanEnded(std::move(held.rows), held.blocked);
            }
        });
        return;
    }
    if (!scans->isRunning() || !scans->isWanted()) {
        scanInstalledAddons();
    }
}

// With a catalogue in use the window stays as it is: no progress, no buttons held, no box.
void QAddonListModel::requestCatalogue()
{
    requestInBackground = service->isLoaded();
    if (!requestInBackground) {
        emit percent(0, 100, tr("Updating data"));
    }
    service->request();
}

// Asked again unprompted, the service is background work in either list: the rows take what it
// sends in place, and a failure waits for the next retry without a word.
void QAddonListModel::retryCatalogue()
{
    if (service->isRequesting()) {
        return;
    }
    requestInBackground = true;
    service->request();
}

void QAddonListModel::uninstallAddonClicked(const QModelIndex &row)
{
    AddonRef addon = addonAt(row);
    if (addon.isValid() && addon.installed && isAddonFolderSet(appSettings.addonFolderPath)) {
        addDependents(addon);
    }
    operations->uninstall(addon);
}

void QAddonListModel::backupAddonClicked(const QModelIndex &row)
{
    operations->backup(addonAt(row));
}

void QAddonListModel::backupAllClicked()
{
    operations->backupAll(installedAddons());
}

void QAddonListModel::restoreAddonClicked(const QModelIndex &row)
{
    operations->restore(addonAt(row));
}

void QAddonListModel::reinstallAddonClicked(const QModelIndex &row)
{
    operations->install(addonAt(row));
}

std::optional<QString> QAddonListModel::rollBackOffer(const QModelIndex &row) const
{
    const AddonRef addon = addonAt(row);
    if (!addon.isValid() || !operations->hasRollBack(addon, items.at(row.row()).rollBackModified)) {
        return std::nullopt;
    }
    return items.at(row.row()).rollBackVersion;
}

void QAddonListModel::rollBackAddonClicked(const QModelIndex &row)
{
    const AddonRef addon = addonAt(row);
    if (addon.isValid()) {
        const ItemData &item = items.at(row.row());
        operations->rollBack(addon, item.rollBackModified, item.rollBackVersion);
    }
}

void QAddonListModel::holdAddonClicked(const QModelIndex &row)
{
    operations->setHeld(addonAt(row), true);
}

void QAddonListModel::allowUpdatesClicked(const QModelIndex &row)
{
    operations->setHeld(addonAt(row), false);
}

void QAddonListModel::catalogueUpdated()
{
    if (requestInBackground) {
        updateRowsInPlace();
        return;
    }
    scanWithCatalogue();
}

// With a copy in use the list is complete as it is, so the player is not interrupted; without
// one the list shows what the manifests say, and the box says why it is not complete.
void QAddonListModel::catalogueFailed(const QString &reason)
{
    if (requestInBackground) {
        return;
    }
    scanWithCatalogue();
    // One box per start says what is wrong; asked again, the answer goes to the status bar. The
    // step ends once the window knows why, so that it does not read as a clean end.
    if (std::exchange(failureShown, true)) {
        emit catalogueStillUnavailable(reason);
    } else {
        emit catalogueUnavailable(reason);
    }
    emit percent(100, 100, QString());
}

// A newer catalogue changes what rows say, not which rows there are: the current row, the
// selection and the scroll position stay as they were.
void QAddonListModel::updateRowsInPlace()
{
    for (ItemData &item : keptInstalled) {
        fillFromCatalogue(item);
    }
    rowsFromCatalogue = true;
    if (merge.isActive()) {
        merge.restart(items);
        return;
    }
    if (items.isEmpty()) {
        rowsFromCatalogue = false;
        emit catalogueRowsUpdated();
        return;
    }
    applyRows(items.toVector());
}

void QAddonListModel::onPercentDownload(qlonglong received, qlonglong total)
{
    if (total == 0) {
        emit percent(100, 100, QString());
        return;
    }
    emit percent(static_cast<int>(received), static_cast<int>(total), tr("Downloading from site"));
}

QString QAddonListModel::statusText(ItemData::ItemStatus status)
{
    switch (status) {
    case ItemData::BackedUp:
        return tr("Installed. Backed up");
    case ItemData::Installed:
        return tr("Installed, Not backed up");
    case ItemData::NotInstalled:
        break;
    }
    return tr("Not installed");
}

QString QAddonListModel::toolTip(const ItemData &item)
{
    QStringList lines{item.notInCatalogue ? tr("Not in the catalogue") : statusText(item.status)};
    int more = 0;
    for (const DependencyState &state : item.dependencies) {
        if (!state.blocksLoading()) {
            continue;
        }
        if (lines.size() > toolTipLibraries) {
            ++more;
            continue;
        }
        lines.append(state.kind == DependencyState::Missing ? tr("Missing library: %1").arg(state.name)
                                                            : tr("Library too old: %1 (needs %2, has %3)")
                                                                  .arg(state.name)
                                                                  .arg(state.needed)
                                                                  .arg(state.has));
    }
    if (more > 0) {
        lines.append(tr("and %n more", nullptr, more));
    }
    if (item.unneededLibrary) {
        lines.append(tr("Not needed by any installed addon"));
    }
    if (item.isHeld()) {
        lines.append(holdText(item.hold));
    }
    return lines.join(QLatin1Char('\n'));
}

QString QAddonListModel::holdText(ItemData::Hold hold)
{
    switch (hold) {
    case ItemData::Hold::Player:
        return tr("Held: you keep it at this version");
    case ItemData::Hold::WorkingCopy:
        return tr("Held: a working copy");
    case ItemData::Hold::None:
        break;
    }
    return QString();
}

void QAddonListModel::removeAllRows()
{
    if (items.isEmpty()) {
        return;
    }
    beginRemoveRows(QModelIndex(), 0, items.size() - 1);
    items.clear();
    endRemoveRows();
}

void QAddonListModel::appendAvailableAddon(QList<ItemData> &rows, const CatalogueEntry &entry,
                                           const InstalledFolderIndex &installedFolders) const
{
    // An entry the install would refuse for its folder's name is not offered at all.
    const QString folder = entry.addonDir();
    if (!entry.isOffered() || !isSafeAddonName(folder)) {
        return;
    }
    // The game finds a manifest whatever the case of its name, so neither does the list offer it.
    const QString installed = installedFolders.find(folder);
    if (!installed.isEmpty() && !findManifest(joinedPath(appSettings.addonFolderPath, installed)).isEmpty()) {
        return;
    }
    rows.append(ItemData());
    ItemData &item = rows.last();
    entry.fillRecord(item);
    item.author = entry.authorName();
    item.title = entry.name();
    // Each row owns its texts: what it holds twice it holds once.
    item.version = item.remoteVersion;
    // The entry's manifestPathIn() in one allocation instead of three, for tens of thousands.
    const QChar separator = QDir::separator();
    item.manifestPath
        = appSettings.addonFolderPath % separator % folder % separator % folder % QLatin1String(".txt");
    item.folderName = folder;
    item.status = ItemData::NotInstalled;
}
