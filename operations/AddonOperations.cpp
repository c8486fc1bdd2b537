#include "operations/AddonOperations.h"

#include "model/QAddonListModel.h"

AddonOperations::AddonOperations(QAddonListModel *model)
    : QObject(model)
    , model(model)
{
}

AddonOperations::~AddonOperations() = default;

void AddonOperations::backupSelected() {}
void AddonOperations::backupAll() {}
void AddonOperations::restoreSelected() {}
void AddonOperations::reinstallSelected() {}
void AddonOperations::uninstallSelected() {}
