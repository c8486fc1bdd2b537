#ifndef ORVANE_UNINSTALLOPERATION_H
#define ORVANE_UNINSTALLOPERATION_H

#include "operations/AddonRef.h"

#include <QString>

class OperationHost;

// Removes an addon's folder, or only the link when the folder is one.
class UninstallOperation
{
public:
    explicit UninstallOperation(OperationHost *host);

    void uninstall(const AddonRef &addon);

private:
    void removeAddonFolder(const QString &folder, const QString &title) const;

    OperationHost *host;
};

#endif // ORVANE_UNINSTALLOPERATION_H
