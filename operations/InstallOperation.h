#ifndef ORVANE_INSTALLOPERATION_H
#define ORVANE_INSTALLOPERATION_H

#include "operations/AddonRef.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class InstallJob;
class OperationHost;

// Installs, reinstalls or updates an addon from the catalogue: the checks and questions before
// the download, then an InstallJob.
class InstallOperation : public QObject
{
    Q_OBJECT

public:
    InstallOperation(OperationHost *host, QObject *parent);

    void install(const AddonRef &addon);
    // An install's download and unpacking are under way.
    bool isBusy() const { return !job.isNull(); }

private:
    QString addonFolder(const QString &name) const;
    bool isInTheWay(const QString &target) const;
    bool confirmInstall(const AddonRef &addon, bool inTheWay, const QString &movedName) const;
    bool moveAside(const QString &name, const QString &movedName, const QString &title) const;
    bool isInstallable(const QString &manifestPath, const QString &name, const QUrl &url) const;
    void startInstall(const QString &name, const QString &title, const QUrl &url);

    OperationHost *host;
    AppSettings settings;
    QPointer<InstallJob> job;
};

#endif // ORVANE_INSTALLOPERATION_H
