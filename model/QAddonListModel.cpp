#include "model/QAddonListModel.h"

#include "app/Constants.h"
#include "net/BinaryDownloader.h"
#include "operations/AddonOperations.h"

#include <QFileSystemWatcher>
#include <QTreeView>

QAddonListModel::QAddonListModel(const SettingsMap &settings, QObject *parent)
    : QAbstractListModel(parent)
{
    ItemData::registerMetaType();
    applySettings(settings);
    operations = new AddonOperations(this);
}

QAddonListModel::~QAddonListModel() = default;

int QAddonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : items.size();
}

int QAddonListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant QAddonListModel::data(const QModelIndex &, int) const
{
    return {};
}

QVariant QAddonListModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

void QAddonListModel::setHeaderTitle(const QString &) {}
void QAddonListModel::startWatching() {}
void QAddonListModel::stopWatching() {}
void QAddonListModel::selectFirstRow() {}
void QAddonListModel::applySettings(const SettingsMap &) {}
void QAddonListModel::scanInstalledAddons() {}
void QAddonListModel::listAvailableAddons() {}
void QAddonListModel::appendCatalogue(const QList<QJsonObject> &) {}

QTreeView *QAddonListModel::view() const
{
    return qobject_cast<QTreeView *>(parent());
}

CommandResult QAddonListModel::runCommand(const QString &workingDir, QStringList args, const QString &lastArg)
{
    const CommandResult result = runProcess(workingDir, std::move(args), lastArg);
    emit processFinished(result.output, result.errors);
    return result;
}

void QAddonListModel::refresh() {}

void QAddonListModel::uninstallAddonClicked()
{
    operations->uninstallSelected();
}

void QAddonListModel::backupAddonClicked()
{
    operations->backupSelected();
}

void QAddonListModel::backupAllClicked()
{
    operations->backupAll();
}

void QAddonListModel::restoreAddonClicked()
{
    operations->restoreSelected();
}

void QAddonListModel::reinstallAddonClicked()
{
    operations->reinstallSelected();
}

void QAddonListModel::onReportSuccess(QByteArray, QNetworkReply *) {}
void QAddonListModel::onReportError(QNetworkReply *) {}
void QAddonListModel::onPercentDownload(qlonglong, qlonglong) {}
