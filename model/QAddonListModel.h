#ifndef ORVANE_QADDONLISTMODEL_H
#define ORVANE_QADDONLISTMODEL_H

#include "model/CatalogueEntry.h"
#include "model/FolderScanCache.h"
#include "model/ItemData.h"
#include "operations/CommandRunner.h"
#include "operations/OperationHost.h"
#include "settings/SettingsMap.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QVector>

class AddonOperations;
class ArchiveNames;
class LoadedAddons;
class BinaryDownloader;
class QFileSystemWatcher;
class QNetworkReply;
class QTimer;
class QTreeView;

class QAddonListModel : public QAbstractListModel, public OperationHost
{
    Q_OBJECT

public:
    enum Roles {
        VersionRole = Qt::UserRole + 1,
        ManifestPathRole,
        AuthorRole,
        DescriptionRole,
        DownloadTotalRole,
        DownloadMonthlyRole,
        FavoriteTotalRole,
        FileInfoUrlRole,
        RemoteVersionRole,
        StatusRole,
        UidRole,
        // QVector<DependencyState>: the addon's required, then optional libraries.
        DependenciesRole,
        // bool: a required library is missing or too old, so the game will not load the addon.
        LibraryProblemRole,
        // bool: a library that no installed addon requires or optionally requires.
        UnneededLibraryRole,
    };

    // The parent must be the tree view that shows the model through its proxy.
    QAddonListModel(const SettingsMap &settings, QObject *parent);
    ~QAddonListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setHeaderTitle(const QString &title);
    void startWatching();
    void stopWatching();
    void selectFirstRow();
    void applySettings(const SettingsMap &values);
    void scanInstalledAddons();
    void listAvailableAddons();
    CommandResult runCommand(const QString &workingDir, QStringList args, const QString &lastArg);

    // Stores catalogue entries and indexes them by their first folder name; the first entry wins.
    void appendCatalogue(const QList<QJsonObject> &entries);
    const QList<QJsonObject> &catalogueEntries() const { return catalogue; }
    // The listed addons of the last scan that the game will not load for want of a library.
    int blockedAddonCount() const { return blockedAddons; }
    bool isWatching() const { return watcher != nullptr; }
    QTreeView *view() const;

    bool confirm(const QString &question) override;
    bool confirmStrictly(const QString &question) override;
    void inform(const QString &text) override;
    void fail(const QString &text) override;
    void summarize(const QString &text, const QStringList &failures) override;
    void finishWithProblems(int count) override;
    void requestAddonFolder() override;

    QString headerTitle;
    BinaryDownloader *downloader = nullptr;
    QList<ItemData> items;
    QMap<QString, QString> descriptionCache;

signals:
    void percent(int current, int total, QString msg = QString());
    // Ends a job's reports instead of a complete percent report when anything failed.
    void finishedWithProblems(int count);
    void backToInstalled(QString manifestPath);
    void addonsListChanged();
    void processFinished(QString output, QString errors);
    // An operation was refused because the game's AddOns folder has not been chosen.
    void addonFolderNeeded();

public slots:
    void refresh();
    void uninstallAddonClicked();
    void backupAddonClicked();
    void backupAllClicked();
    void restoreAddonClicked();
    void reinstallAddonClicked();
    void onReportSuccess(QByteArray data, QNetworkReply *reply);
    void onReportError(QNetworkReply *reply);
    // Public so that the description pane and the install can show their transfers too.
    void onPercentDownload(qlonglong received, qlonglong total);

private:
    friend class AddonOperations;

    static QString statusText(ItemData::ItemStatus status);
    static QString toolTip(const ItemData &item);
    void removeAllRows();
    void appendRow(const ItemData &item);
    void emitAllRowsChanged();
    void appendInstalledAddon(const QString &folderName, const ArchiveNames &archiveNames,
                              const LoadedAddons &game);
    // Watches the addon and backup folders, or for one that does not exist yet its nearest
    // existing parent.
    void updateWatchedPaths();
    void watchCurrentFolders();
    void watchedPathChanged(const QString &path);
    void folderChanged();
    void appendAvailableAddon(const CatalogueEntry &entry, const QSet<QString> &installedFolders);
    void readCatalogueFields();
    void endCatalogueRequest();

    QList<QJsonObject> catalogue;
    // The available list's texts of each entry of catalogue, at the same positions.
    QVector<CatalogueEntry> catalogueFields;
    QHash<QString, int> catalogueIndex;
    QString addonFolderPath;
    QString backupPath;
    QFileSystemWatcher *watcher = nullptr;
    // The watched folders that do not exist yet; their parents are watched instead.
    QStringList awaitedFolders;
    // Changes in the watched folders come in bursts; one rescan follows each burst.
    QTimer *rescanTimer = nullptr;
    QElapsedTimer burstClock;
    bool useTar = false;
    bool useZip = false;
    QString tarCommand;
    QString zipCommand;
    QString tarExtractCommand;
    QString zipExtractCommand;
    QString savedVarsPath;
    bool backupSaved = false;
    int blockedAddons = 0;
    FolderScanCache scanCache;
    AddonOperations *operations = nullptr;
};

#endif // ORVANE_QADDONLISTMODEL_H
