#ifndef ORVANE_ADDONOPERATIONS_H
#define ORVANE_ADDONOPERATIONS_H

#include <QFileInfo>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QUrl>

class ArchiveNames;
class InstallJob;
class OperationHost;
class QAddonListModel;

// The backup, restore, install and uninstall work behind the model's slots.
class AddonOperations : public QObject
{
    Q_OBJECT

public:
    AddonOperations(QAddonListModel *model, OperationHost *host);
    ~AddonOperations() override;

    void backupSelected();
    void backupAll();
    void restoreSelected();
    void reinstallSelected();
    void uninstallSelected();

    // An install's download and unpacking are under way.
    bool isBusy() const { return !install.isNull(); }

private:
    struct Backup
    {
        QFileInfo file;
        QString suffix; // empty for the plain copy
    };

    QModelIndex selectedIndex() const;
    QModelIndex selectedAddon() const;
    bool refuseWhileBusy() const;
    bool refuseWithoutAddonFolder() const;
    bool confirm(const QString &text) const;
    void showFatal(const QString &text) const;
    QString addonFolder(const QString &name) const;
    QStringList installedFolders() const;

    // Each is empty on success, otherwise the reason in a player's words.
    QString backupAddonFolder(const QString &manifestPath, const ArchiveNames &archiveNames);
    QString archiveBackup(const QString &folder, const QString &name, const QString &archiveName,
                          const QString &commandTemplate);
    QString plainBackup(const QString &folder, const QString &name);
    void backupSavedVariables(const QString &name);

    bool restoreAddon(const QString &name, const QString &title, const Backup &backup);
    Backup findBackup(const QString &name) const;
    QString extractTemplateFor(const QString &suffix) const;
    bool restoreFromArchive(const Backup &backup, const QString &name, const QString &title);
    QString savedCopyOf(const QString &name) const;
    QString gameSavedVariablesOf(const QString &name) const;
    bool confirmSavedVariables(const QString &name, const QString &title) const;
    void restoreSavedVariables(const QString &name, const QString &title);
    bool putInPlace(const QString &source, const QString &name);

    bool isInTheWay(const QString &target) const;
    bool confirmInstall(const QModelIndex &index, bool inTheWay, const QString &movedName) const;
    bool moveAside(const QString &name, const QString &movedName, const QString &title) const;
    bool isInstallable(const QString &manifestPath, const QString &name, const QUrl &url) const;
    void startInstall(const QString &name, const QString &title, const QUrl &url);
    void removeAddonFolder(const QString &folder, const QString &title) const;

    QAddonListModel *model;
    OperationHost *host;
    QPointer<InstallJob> install;
};

#endif // ORVANE_ADDONOPERATIONS_H
