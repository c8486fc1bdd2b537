#include "model/QAddonListModel.h"

#include "app/Constants.h"
#include "model/AddonManifest.h"
#include "model/CatalogueEntry.h"
#include "net/BinaryDownloader.h"
#include "net/NetworkErrors.h"
#include "operations/AddonFolderNames.h"
#include "operations/AddonOperations.h"
#include "operations/ArchiveNames.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationQueue.h"
#include "settings/AddonFolderCheck.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {
// A burst of changes is rescanned this long after its last change, and at most this long after
// its first, so that a folder changing without pause is still rescanned now and then.
constexpr int rescanQuietMs = 250;
constexpr int rescanLatestMs = 2000;

QString manifestPathFor(const QString &addonFolderPath, const QString &folderName)
{
    const QChar sep = QDir::separator();
    return addonFolderPath + sep + folderName + sep + folderName + QLatin1String(".txt");
}

// Backups are archives or a plain copy named after the addon's folder.
bool hasBackup(const QString &backupPath, const QString &folderName, const ArchiveNames &archiveNames)
{
    const QString folder = backupPath + QDir::separator();
    const QStringList bases = archiveNames.basesFor(folderName);
    for (const QString &base : bases) {
        for (const QString &suffix : ArchiveNames::suffixes()) {
            if (QFileInfo::exists(folder + base + suffix)) {
                return true;
            }
        }
    }
    return QFileInfo(folder + folderName).isDir();
}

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
    return QStringLiteral(":/images/red_cross.png");
}
} // namespace

QAddonListModel::QAddonListModel(const SettingsMap &values, QObject *parent)
    : QAbstractListModel(parent)
{
    ItemData::registerMetaType();
    applySettings(values);
    startWatching();
    downloader = new BinaryDownloader(fileListUrl, QByteArrayLiteral("application/json"), this);
    // The window's header texts all belong to the window's translation context.
    setHeaderTitle(QCoreApplication::translate("MainWindow", "Installed Addons List"));
    operations = new AddonOperations(this, this);
    connect(operations->queue(), &OperationQueue::changed, this, &QAddonListModel::operationsChanged);
    connect(operations->queue(), &OperationQueue::idle, this, &QAddonListModel::operationsEnded);
    rescanTimer = new QTimer(this);
    rescanTimer->setSingleShot(true);
    connect(rescanTimer, &QTimer::timeout, this, [this] {
        burstClock.invalidate();
        refresh();
    });
}

QAddonListModel::~QAddonListModel()
{
    // The jobs still running report to the model, so they go while it is whole.
    delete operations;
    operations = nullptr;
    delete downloader;
    downloader = nullptr;
    stopWatching();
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
        return QPixmap(statusIcon(item.status));
    case Qt::ToolTipRole:
        return statusText(item.status);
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
    case HasUpdateRole:
        return item.hasUpdate();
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

void QAddonListModel::startWatching()
{
    if (watcher) {
        return;
    }
    watcher = new QFileSystemWatcher({appSettings.addonFolderPath, appSettings.backupPath});
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &QAddonListModel::folderChanged);
}

void QAddonListModel::folderChanged()
{
    if (!burstClock.isValid()) {
        burstClock.start();
    }
    const qint64 untilLatest = rescanLatestMs - burstClock.elapsed();
    rescanTimer->start(static_cast<int>(qBound<qint64>(0, untilLatest, rescanQuietMs)));
}

void QAddonListModel::stopWatching()
{
    if (!watcher) {
        return;
    }
    disconnect(watcher, &QFileSystemWatcher::directoryChanged, this, &QAddonListModel::folderChanged);
    watcher->removePaths({appSettings.addonFolderPath, appSettings.backupPath});
    delete watcher;
    watcher = nullptr;
    rescanTimer->stop();
    burstClock.invalidate();
}

void QAddonListModel::selectFirstRow()
{
    QTreeView *const tree = view();
    if (!tree || !tree->model()) {
        return;
    }
    const QModelIndex first = tree->model()->index(0, 0);
    if (first.isValid()) {
        tree->setCurrentIndex(first);
    }
}

void QAddonListModel::applySettings(const SettingsMap &values)
{
    appSettings = AppSettings::fromMap(values);
}

void QAddonListModel::scanInstalledAddons()
{
    removeAllRows();
    // Until the game's folder is chosen, the home folder's own folders are no addons.
    const QStringList folders = isAddonFolderSet(appSettings.addonFolderPath)
        ? QDir(appSettings.addonFolderPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        : QStringList();
    const ArchiveNames archiveNames(folders);
    const InstalledVersions recorded;
    const int total = folders.size();
    const QString message = tr("Refresh");
    for (int i = 0; i < total; ++i) {
        emit percent(i, total, message);
        appendInstalledAddon(folders.at(i), archiveNames, recorded);
    }
    emitAllRowsChanged();
    emit percent(total, total, QString());
    emit addonsListChanged();
}

void QAddonListModel::listAvailableAddons()
{
    descriptionCache.clear();
    removeAllRows();
    readCatalogueFields();
    const int total = catalogue.size();
    const QString message = tr("Updating");
    emit percent(0, total, message);
    for (int k = 0; k < total; ++k) {
        emit percent(k + 1, total, message);
        appendAvailableAddon(catalogueFields.at(k));
    }
    emit percent(total, total, QString());
    emit dataChanged(index(0), index(items.size() - 1), {});
}

void QAddonListModel::appendCatalogue(const QList<QJsonObject> &entries)
{
    catalogue.reserve(catalogue.size() + entries.size());
    for (const QJsonObject &entry : entries) {
        const QString addonDir = firstAddonDir(entry).toString();
        // Folder names are never empty, so an entry without a folder name is never looked up.
        if (!addonDir.isEmpty() && !catalogueIndex.contains(addonDir)) {
            catalogueIndex.insert(addonDir, catalogue.size());
        }
        catalogue.append(entry);
    }
}

// Read when the available list first needs them, so that loading the catalogue at start-up
// pays only for the index the scan uses.
void QAddonListModel::readCatalogueFields()
{
    catalogueFields.reserve(catalogue.size());
    for (int k = catalogueFields.size(); k < catalogue.size(); ++k) {
        catalogueFields.append(CatalogueEntry(catalogue.at(k)));
    }
}

QTreeView *QAddonListModel::view() const
{
    return qobject_cast<QTreeView *>(parent());
}

bool QAddonListModel::confirm(const QString &question)
{
    return MessageBox::warning(view(), tr("Info"), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

bool QAddonListModel::confirmStrictly(const QString &question)
{
    // Escape closes the box without an answer, which must not count as Yes.
    return MessageBox::warning(view(), tr("Info"), question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void QAddonListModel::inform(const QString &text)
{
    MessageBox::information(view(), tr("Info"), text);
}

void QAddonListModel::fail(const QString &text)
{
    MessageBox::critical(view(), tr("Fatal"), text, QMessageBox::Ok);
}

void QAddonListModel::summarize(const QString &text, const QStringList &failures)
{
    static const int linesInText = 10;
    const QMessageBox::Icon icon = failures.isEmpty() ? QMessageBox::Information : QMessageBox::Warning;
    const QString lines = failures.join(QLatin1Char('\n'));
    if (failures.size() > linesInText) {
        MessageBox::withDetails(view(), icon, tr("Info"), text, lines);
        return;
    }
    MessageBox::withDetails(view(), icon, tr("Info"),
                            failures.isEmpty() ? text : text + QLatin1Char('\n') + lines, QString());
}

void QAddonListModel::finishWithProblems(int count)
{
    emit finishedWithProblems(count);
}

void QAddonListModel::requestAddonFolder()
{
    emit addonFolderNeeded();
}

void QAddonListModel::progress(int current, int total, const QString &message)
{
    emit percent(current, total, message);
}

void QAddonListModel::commandFinished(const QString &output, const QString &errors)
{
    emit processFinished(output, errors);
}

void QAddonListModel::installed(const QString &manifestPath)
{
    emit backToInstalled(manifestPath);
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

// The one selected row; invalid when none or several are.
AddonRef QAddonListModel::selectedAddon() const
{
    const QTreeView *tree = view();
    if (!tree || !tree->selectionModel()) {
        return {};
    }
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    if (selected.size() != 1 || !selected.first().isValid()) {
        return {};
    }
    const QModelIndex index = selected.first();
    ItemData::ItemStatus status = ItemData::Installed;
    statusFromVariant(index.data(StatusRole), &status);
    return {index.data(Qt::DisplayRole).toString(), index.data(ManifestPathRole).toString(),
            index.data(FileInfoUrlRole).toString(), status != ItemData::NotInstalled,
            index.data(VersionRole).toString(),     index.data(RemoteVersionRole).toString()};
}

AddonRef QAddonListModel::addonOf(const ItemData &item)
{
    return {item.title,   item.manifestPath, item.fileInfoUrl, item.status != ItemData::NotInstalled,
            item.version, item.remoteVersion};
}

bool QAddonListModel::hasUpdates() const
{
    return std::any_of(items.cbegin(), items.cend(), [](const ItemData &item) {
        return item.status != ItemData::NotInstalled && item.hasUpdate();
    });
}

void QAddonListModel::updateAllClicked()
{
    QVector<AddonRef> addons;
    for (const ItemData &item : qAsConst(items)) {
        if (item.status != ItemData::NotInstalled && item.hasUpdate()) {
            addons.append(addonOf(item));
        }
    }
    operations->updateAll(addons);
}

QVector<AddonRef> QAddonListModel::installedAddons() const
{
    QVector<AddonRef> addons;
    addons.reserve(items.size());
    for (const ItemData &item : items) {
        addons.append(addonOf(item));
    }
    return addons;
}

void QAddonListModel::refresh()
{
    if (!catalogue.isEmpty()) {
        scanInstalledAddons();
        return;
    }
    connect(downloader, &BinaryDownloader::reportSuccess, this, &QAddonListModel::onReportSuccess);
    connect(downloader, &BinaryDownloader::reportError, this, &QAddonListModel::onReportError);
    emit percent(0, 100, tr("Updating data"));
    QNetworkReply *const reply
        = downloader->download(tr("the addon catalogue"), downloadLimits(DownloadKind::Catalogue));
    if (reply) {
        connect(reply, &QNetworkReply::downloadProgress, this, &QAddonListModel::onPercentDownload);
    }
}

void QAddonListModel::uninstallAddonClicked()
{
    operations->uninstall(selectedAddon());
}

void QAddonListModel::backupAddonClicked()
{
    operations->backup(selectedAddon());
}

void QAddonListModel::backupAllClicked()
{
    operations->backupAll(installedAddons());
}

void QAddonListModel::restoreAddonClicked()
{
    operations->restore(selectedAddon());
}

void QAddonListModel::reinstallAddonClicked()
{
    operations->install(selectedAddon());
}

void QAddonListModel::onReportSuccess(QByteArray data, QNetworkReply *)
{
    endCatalogueRequest();
    if (data.isEmpty()) {
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isEmpty() || !document.isArray()) {
        MessageBox::critical(view(), tr("Fatal"), tr("Invalid data"), QMessageBox::Ok);
        return;
    }
    const QJsonArray array = document.array();
    const int size = array.size();
    const QString message = tr("Processing downloaded data");
    emit percent(0, 100, message);
    QList<QJsonObject> entries;
    entries.reserve(size);
    for (int i = 0; i < size; ++i) {
        const QJsonValue element = array.at(i);
        if (element.isObject()) {
            entries.append(element.toObject());
        }
        emit percent(i + 1, size, message);
    }
    appendCatalogue(entries);
    scanInstalledAddons();
}

void QAddonListModel::onReportError(QNetworkReply *reply)
{
    endCatalogueRequest();
    emit percent(100, 100, QString());
    MessageBox::critical(view(), tr("Fatal"), replyErrorText(reply), QMessageBox::Ok);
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

void QAddonListModel::removeAllRows()
{
    if (items.isEmpty()) {
        return;
    }
    beginRemoveRows(QModelIndex(), 0, items.size() - 1);
    items.clear();
    endRemoveRows();
}

void QAddonListModel::appendRow(const ItemData &item)
{
    const int row = items.size();
    beginInsertRows(QModelIndex(), row, row);
    items.append(item);
    endInsertRows();
}

void QAddonListModel::emitAllRowsChanged()
{
    emit dataChanged(index(0), index(qMax(items.size() - 1, 0)), {});
}

void QAddonListModel::appendInstalledAddon(const QString &folderName, const ArchiveNames &archiveNames,
                                           const InstalledVersions &recorded)
{
    const int entryIndex = catalogueIndex.value(folderName, -1);
    if (entryIndex < 0) {
        return;
    }
    const QString manifestPath = findManifest(appSettings.addonFolderPath + QDir::separator() + folderName);
    AddonManifest manifest;
    if (!readAddonManifest(manifestPath, &manifest)) {
        return;
    }
    ItemData item;
    item.author = std::move(manifest.author);
    item.title = std::move(manifest.title);
    item.version = std::move(manifest.version);
    item.manifestPath = manifestPath;
    item.description = std::move(manifest.description);
    item.status = hasBackup(appSettings.backupPath, folderName, archiveNames) ? ItemData::BackedUp
                                                                              : ItemData::Installed;
    fillCatalogueFields(item, catalogue.at(entryIndex));
    item.recordedVersion = recorded.versionOf(folderName);
    appendRow(item);
}

void QAddonListModel::appendAvailableAddon(const CatalogueEntry &entry)
{
    if (excludedCategories.contains(entry.categoryId)) {
        return;
    }
    // The game finds a manifest whatever the case of its name, so neither does the list offer it.
    if (!findManifest(appSettings.addonFolderPath + QDir::separator() + entry.addonDir).isEmpty()) {
        return;
    }
    const QString manifestPath = manifestPathFor(appSettings.addonFolderPath, entry.addonDir);
    ItemData item;
    item.author = entry.authorName;
    item.title = entry.name;
    item.version = entry.version;
    item.manifestPath = manifestPath;
    item.status = ItemData::NotInstalled;
    entry.fillRecord(item);
    appendRow(item);
}

void QAddonListModel::endCatalogueRequest()
{
    disconnect(downloader, &BinaryDownloader::reportSuccess, this, &QAddonListModel::onReportSuccess);
    disconnect(downloader, &BinaryDownloader::reportError, this, &QAddonListModel::onReportError);
}
