#ifndef ORVANE_BACKUPOPERATION_H
#define ORVANE_BACKUPOPERATION_H

#include "operations/AddonRef.h"
#include "settings/AppSettings.h"

#include <QString>
#include <QVector>

class ArchiveNames;
class OperationHost;

// Backs up addon folders with the chosen archiver, or as a plain copy, into the backup folder.
class BackupOperation
{
public:
    explicit BackupOperation(OperationHost *host);

    void backupOne(const AddonRef &addon);
    void backupAll(const QVector<AddonRef> &addons);

private:
    // Each is empty on success, otherwise the reason in a player's words.
    QString backupAddonFolder(const QString &manifestPath, const ArchiveNames &archiveNames);
    QString archiveBackup(const QString &folder, const QString &name, const QString &archiveName,
                          const QString &commandTemplate);
    QString plainBackup(const QString &folder, const QString &name);
    void backupSavedVariables(const QString &name);

    OperationHost *host;
    AppSettings settings;
};

#endif // ORVANE_BACKUPOPERATION_H
