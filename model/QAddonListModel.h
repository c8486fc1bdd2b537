// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_QADDONLISTMODEL_H
#define ORVANE_QADDONLISTMODEL_H

#include "model/CatalogueEntry.h"
#include "model/CatalogueRetry.h"
#include "model/CatalogueService.h"
#include "model/ItemData.h"
#include "model/LibraryOffer.h"
#include "model/MissingLibraries.h"
#include "model/RowMerge.h"
#include "operations/AddonRef.h"
#include "operations/OperationHost.h"
#include "settings/AppSettings.h"
#include "settings/SettingsMap.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QVector>
#include <memory>
#include <optional>

class AddonOperations;
class AddonFolderWatcher;
class InstalledFolderIndex;
class InstalledScanScheduler;
class LibraryQuestions;
class QTimer;

class QAddonListModel : public QAbstractListModel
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
        // True for an installed addon that a loaded catalogue does not know.
        NotInCatalogueRole,
        // The one update rule (see InstalledVersions::hasUpdate), as a bool.
        HasUpdateRole,
        // QStringList: the further folders the row stands for, which have no rows of their own.
        FoldedFoldersRole,
        // Why no update is offered for the addon ("Held: a working copy"); empty when none holds it.
        HoldRole,
        // bool: the player holds the addon (a working copy holds itself).
        HeldByPlayerRole,
    };

    // What the installed list's catalogue stands on.
    using CatalogueState = CatalogueService::State;

    QAddonListModel(const SettingsMap &settings, QObject *parent);
    ~QAddonListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setHeaderTitle(const QString &title);
    // The row of the addon whose manifest is at that path; invalid when the list has none.
    QModelIndex rowOf(const QString &manifestPath) const;
    void startWatching();
    void stopWatching();
    void applySettings(const SettingsMap &values);
    // Scans on a worker thread and applies the rows that changed a slice per event-loop turn;
    // addonsListChanged follows once they all are.
    void scanInstalledAddons();
    // Puts right what a crash left half done in the set folders, on the scans' worker before the
    // first scan.
    void recoverFolders();
    // Starts the first scan and reads the kept catalogue while it runs, without asking the
    // service (see checkCatalogue); false when there is no copy to trust, and refresh() is due.
    bool startFromKeptCopy();
    // Asks the service about the catalogue in use when it is due to be checked.
    void checkCatalogue();
    // A scan runs or its rows, or a newer catalogue's, are still being applied.
    bool isScanning() const;
    void listAvailableAddons();
    // The available list's rows of the addon just installed there say so, where they are.
    void showInstalledInPlace(const QString &manifestPath);
    // The running operation and the waiting ones.
    int operationCount() const;
    int waitingOperationCount() const;
    // An installed row has an update; while the available list is shown, one of the installed
    // list it replaced.
    bool hasUpdates() const;
    // The installed list, or the one the available list replaced, has rows.
    bool hasInstalledAddons() const { return !installedRows().isEmpty(); }

    // Stores catalogue entries and indexes them by their first folder name; the first entry wins.
    void appendCatalogue(const QList<QJsonObject> &entries);
    const QVector<CatalogueEntry> &catalogueEntries() const { return service->catalogue().entries(); }
    bool isCatalogueLoaded() const { return service->isLoaded(); }
    // True from a download's arrival until it is parsed and in use.
    bool isReadingCatalogue() const { return service->isParsing(); }
    CatalogueState catalogueState() const { return service->state(); }
    // When the catalogue in use was downloaded.
    QDateTime catalogueDate() const { return service->downloadedAt(); }
    CatalogueService *catalogueService() const { return service; }
    // Test hook: how long a catalogue counts as current before a refresh asks the service again.
    static void setCatalogueMaxAgeMs(qint64 milliseconds) { CatalogueService::setMaxAgeMs(milliseconds); }
    // Test hook: how long after a failed request the service is first asked again.
    static void setCatalogueRetryMs(qint64 milliseconds) { CatalogueRetry::setFirstGapMs(milliseconds); }
    // The listed addons of the last scan that the game will not load for want of a library.
    int blockedAddonCount() const { return blockedAddons; }
    // The libraries those addons lack, by whether the catalogue in use brings them.
    MissingLibraries missingLibraries() const;
    bool isWatching() const;

    AppSettings settings() const { return appSettings; }
    // Where the operations ask their questions and report; they start once it is set.
    void setOperationHost(OperationHost *operationHost);
    // The libraries an unpacked addon needs that the game lacks, queued after one question.

    // The version the row's Roll Back brings back, while the backup its last update made is
    // there and backups before updates are on; nullopt otherwise.
    std::optional<QString> rollBackOffer(const QModelIndex &row) const;

    // The rows as they are shown, for readers that need every field at once.
    const QList<ItemData> &rows() const { return items; }

    // The descriptions shown since the list was last built, by UID.
    QString cachedDescription(const QString &uid) const { return descriptionCache.value(uid); }
    bool hasCachedDescription(const QString &uid) const { return descriptionCache.contains(uid); }
    void cacheDescription(const QString &uid, const QString &text) { descriptionCache.insert(uid, text); }
    void clearCachedDescriptions() { descriptionCache.clear(); }

signals:
    void percent(int current, int total, QString msg = QString());
    // Ends a job's reports instead of a complete percent report when anything failed.
    void finishedWithProblems(int count);
    void backToInstalled(QString manifestPath);
    void addonsListChanged();
    void processFinished(QString output, QString errors);
    // A catalogue request failed without a copy in use: the list shows only what the manifests say.
    void catalogueUnavailable(QString reason);
    // The same again after it was shown once.
    void catalogueStillUnavailable(QString reason);
    // An operation was refused because the game's AddOns folder has not been chosen.
    void addonFolderNeeded();
    void catalogueStateChanged();
    // A newer catalogue has been applied to the rows in place.
    void catalogueRowsUpdated();
    // An operation was queued, started or ended.
    void operationsChanged();
    // The last operation has ended; cancelled when Cancel ended them.
    void operationsEnded(bool cancelled);

public slots:
    void refresh();
    // The operations on one addon take its row; an invalid row (nothing selected) starts nothing.
    void uninstallAddonClicked(const QModelIndex &row);
    void backupAddonClicked(const QModelIndex &row);
    void backupAllClicked();
    void restoreAddonClicked(const QModelIndex &row);
    void reinstallAddonClicked(const QModelIndex &row);
    void rollBackAddonClicked(const QModelIndex &row);
    void holdAddonClicked(const QModelIndex &row);
    void allowUpdatesClicked(const QModelIndex &row);
    void updateAllClicked();
    // The missing or too old libraries of one addon, or of every listed addon, found in the
    // catalogue and installed after one question.
    void installMissingLibrariesClicked(const QModelIndex &row);
    void fixLibrariesClicked();
    // The catalogue entries an imported list brings, installed with their libraries; an entry
    // whose addon is in place meanwhile is left as it is.
    void installFromList(const QVector<CatalogueEntry> &entries);
    // Stops the running operation and drops the waiting ones.
    void cancelOperations();
    // Turns the catalogue transfer's reports into percent reports.
    void onPercentDownload(qlonglong received, qlonglong total);

private:
    static QString statusText(ItemData::ItemStatus status);
    static QString holdText(ItemData::Hold hold);
    static QString toolTip(const ItemData &item);
    AddonRef addonOf(const ItemData &item) const;
    AddonRef addonAt(const QModelIndex &row) const;
    LibraryOffer libraryOffer();
    void installLibraries(const QVector<AddonDependency> &wanted);
    void fillFromEntry(AddonRef &addon, const QString &folderName, const QString &uid) const;
    void addDependents(AddonRef &addon);
    QVector<AddonRef> installedAddons() const;
    const QList<ItemData> &installedRows() const { return availableListed ? keptInstalled : items; }
    void removeAllRows();
    void scanEnded(QVector<ItemData> rows, int blocked);
    bool rowsPending() const { return merge.isActive(); }
    void applyRows(QVector<ItemData> rows);
    void dropPendingRows();
    void applySlice();
    bool applyStep(const RowMerge::Step &step);
    void rowsApplied();
    void fillFromCatalogue(ItemData &item) const;
    void appendAvailableAddon(QList<ItemData> &rows, const CatalogueEntry &entry,
                              const InstalledFolderIndex &installedFolders) const;
    bool readCacheDuringScan();
    void scanWhileDownloading();
    void scanWithCatalogue();
    void requestCatalogue();
    void retryCatalogue();
    void catalogueUpdated();
    void catalogueFailed(const QString &reason);
    void updateRowsInPlace();

    QString headerTitle;
    QList<ItemData> items;
    // The installed rows while the available list is shown, so that the actions on every
    // installed addon still find them.
    bool availableListed = false;
    QList<ItemData> keptInstalled;
    QMap<QString, QString> descriptionCache;
    CatalogueService *service = nullptr;
    bool cacheRead = false;
    // A request about a catalogue in use leaves the window as it is.
    bool requestInBackground = false;
    bool failureShown = false;
    AppSettings appSettings;
    AddonFolderWatcher *folderWatcher = nullptr;
    InstalledScanScheduler *scans = nullptr;
    int blockedAddons = 0;
    RowMerge merge;
    // What the rows being applied bring: a scan, then the count its addonsListChanged makes
    // known, and a newer catalogue.
    bool rowsFromScan = false;
    int scannedBlockedAddons = 0;
    bool rowsFromCatalogue = false;
    // With no catalogue in use the scans run while it downloads, and the rows of one that ended
    // wait here until it is in use or known not to come.
    struct HeldScan
    {
        QVector<ItemData> rows;
        int blocked = 0;
    };
    bool scanBeforeCatalogue = false;
    std::optional<HeldScan> heldScan;
    QTimer *sliceTimer = nullptr;
    OperationHost *host = nullptr;
    AddonOperations *operations = nullptr;
    std::unique_ptr<LibraryQuestions> libraries;
};

#endif // ORVANE_QADDONLISTMODEL_H
