#include "operations/AddonOperations.h"

#include "operations/InstallOperation.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "settings/AddonFolderCheck.h"

AddonOperations::AddonOperations(OperationHost *host, QObject *parent)
    : QObject(parent)
    , host(host)
    , backups(host)
    , restores(host)
    , uninstalls(host)
    , installs(new InstallOperation(host, this))
{
}

bool AddonOperations::isBusy() const
{
    return installs->isBusy();
}

// No operation starts while an install's download runs: each would touch the folders that the
// install is about to replace.
bool AddonOperations::refuseWhileBusy() const
{
    if (!isBusy()) {
        return false;
    }
    host->inform(hostTr("An operation is under way. Please wait until it has finished."));
    return true;
}

// Until the player has chosen the game's folder, the setting names the home folder, whose own
// folders must never be replaced or removed.
bool AddonOperations::refuseWithoutAddonFolder() const
{
    if (isAddonFolderSet(host->settings().addonFolderPath)) {
        return false;
    }
    host->inform(hostTr("Set the game's AddOns folder first."));
    host->requestAddonFolder();
    return true;
}

bool AddonOperations::mayStart(const AddonRef &addon) const
{
    return !refuseWhileBusy() && !refuseWithoutAddonFolder() && addon.isValid();
}

void AddonOperations::backup(const AddonRef &addon)
{
    if (mayStart(addon)) {
        backups.backupOne(addon);
    }
}

void AddonOperations::backupAll(const QVector<AddonRef> &addons)
{
    if (!refuseWhileBusy() && !refuseWithoutAddonFolder()) {
        backups.backupAll(addons);
    }
}

void AddonOperations::restore(const AddonRef &addon)
{
    if (mayStart(addon)) {
        restores.restore(addon);
    }
}

void AddonOperations::install(const AddonRef &addon)
{
    if (mayStart(addon)) {
        installs->install(addon);
    }
}

void AddonOperations::uninstall(const AddonRef &addon)
{
    if (mayStart(addon)) {
        uninstalls.uninstall(addon);
    }
}
