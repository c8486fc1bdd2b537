#ifndef ORVANE_OPERATIONSUPPORT_H
#define ORVANE_OPERATIONSUPPORT_H

#include "operations/CommandRunner.h"

#include <QString>
#include <QStringList>

class OperationHost;

// The operations' texts are shown by the list model's boxes and belong to its context.
QString hostTr(const char *text, int n = -1);

QString joinedPath(const QString &folder, const QString &name);

// The folder names in the addon folder.
QStringList installedFolders(const QString &addonFolderPath);

// Runs the command (see runProcess) and hands its output to the host.
CommandResult runReported(OperationHost *host, const QString &workingDir, const QStringList &args,
                          const QString &lastArg);

#endif // ORVANE_OPERATIONSUPPORT_H
