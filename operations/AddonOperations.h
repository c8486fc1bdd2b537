#ifndef ORVANE_ADDONOPERATIONS_H
#define ORVANE_ADDONOPERATIONS_H

#include "operations/AddonRef.h"
#include "operations/BackupOperation.h"
#include "operations/RestoreOperation.h"
#include "operations/UninstallOperation.h"

#include <QObject>
#include <QVector>

class InstallOperation;
class OperationHost;

// The backup, restore, install and uninstall work behind the model's slots, with the refusals
// they share. An invalid addon (nothing selected) starts nothing.
class AddonOperations : public QObject
{
    Q_OBJECT

public:
    AddonOperations(OperationHost *host, QObject *parent);

    void backup(const AddonRef &addon);
    void backupAll(const QVector<AddonRef> &addons);
    void restore(const AddonRef &addon);
    void install(const AddonRef &addon);
    void uninstall(const AddonRef &addon);

    // An install's download and unpacking are under way.
    bool isBusy() const;

private:
    bool refuseWhileBusy() const;
    bool refuseWithoutAddonFolder() const;
    bool mayStart(const AddonRef &addon) const;

    OperationHost *host;
    BackupOperation backups;
    RestoreOperation restores;
    UninstallOperation uninstalls;
    InstallOperation *installs;
};

#endif // ORVANE_ADDONOPERATIONS_H
