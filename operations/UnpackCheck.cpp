#include "operations/UnpackCheck.h"

#include "operations/FolderHelpers.h"

#include <QCoreApplication>

QString unpackProblem(const CommandResult &extract, const QString &unpackedFolder, const QString &name)
{
    if (!extract.succeeded()) {
        return QCoreApplication::translate(
            "QAddonListModel",
            "The archive could not be unpacked completely. The addon folder is left as it was.");
    }
    if (!isFilledFolder(unpackedFolder)) {
        return QCoreApplication::translate(
                   "QAddonListModel",
                   "The archive does not hold the folder %1. The addon folder is left as it was.")
            .arg(name);
    }
    if (containsSymLink(unpackedFolder)) {
        return QCoreApplication::translate(
            "QAddonListModel", "The archive holds a symbolic link. The addon folder is left as it was.");
    }
    return {};
}
