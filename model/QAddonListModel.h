#ifndef ORVANE_QADDONLISTMODEL_H
#define ORVANE_QADDONLISTMODEL_H

#include "model/CatalogueEntry.h"
#include "model/ItemData.h"
#include "operations/AddonRef.h"
#include "operations/OperationHost.h"
#include "settings/AppSettings.h"
#include "settings/SettingsMap.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QVector>

class AddonOperations;
class ArchiveNames;
class InstalledVersions;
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
        // The one update rule (see InstalledVersions::hasUpdate), as a bool.
        HasUpdateRole,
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
    // The running operation and the waiting ones.
    int operationCount() const;
    int waitingOperationCount() const;
    // An installed row has an update.
    bool hasUpdates() const;

    // Stores catalogue entries and indexes them by their first folder name; the first entry wins.
    void appendCatalogue(const QList<QJsonObject> &entries);
    const QList<QJsonObject> &catalogueEntries() const { return catalogue; }
    bool isWatching() const { return watcher != nullptr; }
    QTreeView *view() const;

    AppSettings settings() const override { return appSettings; }
    bool confirm(const QString &question) override;
    bool confirmStrictly(const QString &question) override;
    void inform(const QString &text) override;
    void fail(const QString &text) override;
    void summarize(const QString &text, const QStringList &failures) override;
    void finishWithProblems(int count) override;
    void requestAddonFolder() override;
    void progress(int current, int total, const QString &message) override;
    void commandFinished(const QString &output, const QString &errors) override;
    void installed(const QString &manifestPath) override;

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
    // An operation was queued, started or ended.
    void operationsChanged();
    // The last operation has ended; cancelled when Cancel ended them.
    void operationsEnded(bool cancelled);

public slots:
    void refresh();
    void uninstallAddonClicked();
    void backupAddonClicked();
    void backupAllClicked();
    void restoreAddonClicked();
    void reinstallAddonClicked();
    void updateAllClicked();
    // Stops the running operation and drops the waiting ones.
    void cancelOperations();
    void onReportSuccess(QByteArray data, QNetworkReply *reply);
    void onReportError(QNetworkReply *reply);
    // Public so that the description pane and the install can show their transfers too.
    void onPercentDownload(qlonglong received, qlonglong total);

private:
    static QString statusText(ItemData::ItemStatus status);
    static AddonRef addonOf(const ItemData &item);
    AddonRef selectedAddon() const;
    QVector<AddonRef> installedAddons() const;
    void removeAllRows();
    void appendRow(const ItemData &item);
    void emitAllRowsChanged();
    void appendInstalledAddon(const QString &folderName, const ArchiveNames &archiveNames,
                              const InstalledVersions &recorded);
    void folderChanged();
    void appendAvailableAddon(const CatalogueEntry &entry);
    void readCatalogueFields();
    void endCatalogueRequest();

    QList<QJsonObject> catalogue;
    // The available list's texts of each entry of catalogue, at the same positions.
    QVector<CatalogueEntry> catalogueFields;
    QHash<QString, int> catalogueIndex;
    AppSettings appSettings;
    QFileSystemWatcher *watcher = nullptr;
    // Changes in the watched folders come in bursts; one rescan follows each burst.
    QTimer *rescanTimer = nullptr;
    QElapsedTimer burstClock;
    AddonOperations *operations = nullptr;
};

#endif // ORVANE_QADDONLISTMODEL_H
