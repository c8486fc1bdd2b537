#ifndef ORVANE_ADDONOPERATIONS_H
#define ORVANE_ADDONOPERATIONS_H

#include <QFileInfo>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QUrl>

class InstallJob;
class QAddonListModel;

// The backup, restore, install and uninstall work behind the model's slots.
class AddonOperations : public QObject
{
    Q_OBJECT

public:
    explicit AddonOperations(QAddonListModel *model);
    ~AddonOperations() override;

    void backupSelected();
    void backupAll();
    void restoreSelected();
    void reinstallSelected();
    void uninstallSelected();

    // An install's download and unpacking are under way.
    bool isBusy() const { return !install.isNull(); }

private:
    QModelIndex selectedIndex() const;
    QModelIndex selectedAddon() const;
    bool refuseWhileBusy() const;
    bool confirm(const QString &text) const;
    void showFatal(const QString &text) const;
    QString addonFolder(const QString &name) const;

    void backupAddonFolder(const QString &manifestPath);
    void archiveBackup(const QString &folder, const QString &name, const QString &commandTemplate);
    void plainBackup(const QString &folder, const QString &name);
    void backupSavedVariables(const QString &name);

    void restoreAddon(const QString &name, const QString &title);
    QFileInfo findBackupArchive(const QString &name) const;
    QString extractTemplateFor(const QFileInfo &backup, const QString &copy) const;
    void restoreFromArchive(const QFileInfo &backup, const QString &name, const QString &title);
    void restoreSavedVariables(const QString &name);
    void putInPlace(const QString &source, const QString &name);

    bool isInstallable(const QString &manifestPath, const QString &name, const QUrl &url) const;
    void startInstall(const QString &name, const QString &title, const QUrl &url);

    QAddonListModel *model;
    QPointer<InstallJob> install;
};

#endif // ORVANE_ADDONOPERATIONS_H
