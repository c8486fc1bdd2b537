#ifndef ORVANE_RESTOREOPERATION_H
#define ORVANE_RESTOREOPERATION_H

#include "operations/AddonRef.h"
#include "settings/AppSettings.h"

#include <QFileInfo>
#include <QString>

class OperationHost;

// Puts an addon back from its newest own backup, and its saved settings on request.
class RestoreOperation
{
public:
    explicit RestoreOperation(OperationHost *host);

    void restore(const AddonRef &addon);

private:
    struct Backup
    {
        QFileInfo file;
        QString suffix; // empty for the plain copy
    };

    bool restoreAddon(const QString &name, const QString &title, const Backup &backup);
    Backup findBackup(const QString &name) const;
    QString extractTemplateFor(const QString &suffix) const;
    bool restoreFromArchive(const Backup &backup, const QString &name, const QString &title);
    QString savedCopyOf(const QString &name) const;
    QString gameSavedVariablesOf(const QString &name) const;
    bool confirmSavedVariables(const QString &name, const QString &title) const;
    void restoreSavedVariables(const QString &name, const QString &title);
    bool putInPlace(const QString &source, const QString &name);

    OperationHost *host;
    AppSettings settings;
};

#endif // ORVANE_RESTOREOPERATION_H
