#include "operations/OperationSupport.h"

#include "operations/OperationHost.h"

#include <QCoreApplication>
#include <QDir>

QString hostTr(const char *text, int n)
{
    return QCoreApplication::translate("QAddonListModel", text, nullptr, n);
}

QString joinedPath(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

QStringList installedFolders(const QString &addonFolderPath)
{
    return QDir(addonFolderPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

CommandResult runReported(OperationHost *host, const QString &workingDir, const QStringList &args,
                          const QString &lastArg)
{
    const CommandResult result = runProcess(workingDir, args, lastArg);
    host->commandFinished(result.output, result.errors);
    return result;
}
