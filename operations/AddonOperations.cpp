#include "operations/AddonOperations.h"

#include "app/Constants.h"
#include "model/QAddonListModel.h"
#include "operations/CommandRunner.h"
#include "operations/FolderHelpers.h"
#include "operations/InstallJob.h"
#include "operations/UnpackCheck.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTreeView>
#include <algorithm>

namespace {
QString joined(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

QString manifestPathOf(const QModelIndex &index)
{
    return index.data(QAddonListModel::ManifestPathRole).toString();
}

QString titleOf(const QModelIndex &index)
{
    return index.data(Qt::DisplayRole).toString();
}

bool isZipArchive(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/zip"));
}
} // namespace

AddonOperations::AddonOperations(QAddonListModel *model)
    : QObject(model)
    , model(model)
{
}

AddonOperations::~AddonOperations() = default;

QModelIndex AddonOperations::selectedIndex() const
{
    const QTreeView *view = model->view();
    if (!view || !view->selectionModel()) {
        return {};
    }
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.size() != 1 || !selected.first().isValid()) {
        return {};
    }
    return selected.first();
}

// Invalid while an install runs, after telling the user so.
QModelIndex AddonOperations::selectedAddon() const
{
    return refuseWhileBusy() ? QModelIndex() : selectedIndex();
}

// No operation starts while an install's download runs: each would touch the folders that the
// install is about to replace.
bool AddonOperations::refuseWhileBusy() const
{
    if (!isBusy()) {
        return false;
    }
    MessageBox::information(
        model->view(), QAddonListModel::tr("Info"),
        QAddonListModel::tr("An operation is under way. Please wait until it has finished."));
    return true;
}

bool AddonOperations::confirm(const QString &text) const
{
    return MessageBox::warning(model->view(), QAddonListModel::tr("Info"), text,
                               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

void AddonOperations::showFatal(const QString &text) const
{
    MessageBox::critical(model->view(), QAddonListModel::tr("Fatal"), text, QMessageBox::Ok);
}

QString AddonOperations::addonFolder(const QString &name) const
{
    return joined(model->addonFolderPath, name);
}

void AddonOperations::backupSelected()
{
    const QModelIndex index = selectedAddon();
    if (!index.isValid()) {
        return;
    }
    const QString manifestPath = manifestPathOf(index);
    const QString title = titleOf(index);
    if (!confirm(QAddonListModel::tr("Do you want to backup this addon: %1?").arg(title))) {
        return;
    }
    emit model->percent(1, 100, QAddonListModel::tr("Backing up single addon"));
    backupAddonFolder(manifestPath);
    emit model->percent(100, 100, QAddonListModel::tr("Backing up single addon"));
}

void AddonOperations::backupAll()
{
    if (refuseWhileBusy()) {
        return;
    }
    if (!confirm(QAddonListModel::tr("Do you want to make a backup of all installed addons?"))) {
        return;
    }
    QStringList manifestPaths;
    for (const ItemData &item : qAsConst(model->items)) {
        manifestPaths.append(item.manifestPath);
    }
    const int count = manifestPaths.size();
    for (int i = 0; i < count; ++i) {
        emit model->percent(i, count, QAddonListModel::tr("Backing up"));
        backupAddonFolder(manifestPaths.at(i));
    }
    emit model->percent(count, count, QString());
}

void AddonOperations::backupAddonFolder(const QString &manifestPath)
{
    const QFileInfo folder(QFileInfo(manifestPath).absolutePath());
    // An addon gone since the last scan would put an empty archive over a good backup.
    if (!folder.isDir()) {
        return;
    }
    const QString name = folder.fileName();
    if (model->useTar || model->useZip) {
        archiveBackup(folder.filePath(), name, model->useTar ? model->tarCommand : model->zipCommand);
    } else {
        plainBackup(folder.filePath(), name);
    }
    if (model->backupSaved) {
        backupSavedVariables(name);
    }
}

void AddonOperations::archiveBackup(const QString &folder, const QString &name,
                                    const QString &commandTemplate)
{
    const auto work = makeWorkFolder();
    if (!work) {
        return;
    }
    const QString staging = work->filePath(name);
    if (!QDir().mkdir(staging) || !copyDirRecursively(folder, staging)) {
        return;
    }
    const QStringList command = splitAtWhitespace(
        QString(commandTemplate).replace(QLatin1String("%1"), commandLineName(archiveBaseName(name))));
    // A failed archiver may leave a partial archive, which must not replace a good one.
    if (!model->runCommand(work->path(), command, commandLineName(name)).succeeded()) {
        return;
    }
    const QFileInfoList files = QDir(work->path()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        return;
    }
    // The default backup folder does not exist until something creates it; without it the
    // first backup would vanish with the work folder while the window reports it done.
    QDir().mkpath(model->backupPath);
    copyFileReplacing(files.first().filePath(), joined(model->backupPath, files.first().fileName()));
}

void AddonOperations::plainBackup(const QString &folder, const QString &name)
{
    QDir().mkpath(model->backupPath);
    replaceFolder(folder, joined(model->backupPath, name));
}

void AddonOperations::backupSavedVariables(const QString &name)
{
    const QString fileName = name + QStringLiteral(".lua");
    const QString source = joined(model->savedVarsPath, fileName);
    if (!QFileInfo::exists(source)) {
        return;
    }
    const QString folder = joined(model->backupPath, savedVariablesDirName);
    QDir().mkpath(folder);
    // An existing copy stays: copy never replaces a file.
    QFile::copy(source, joined(folder, fileName));
}

void AddonOperations::restoreSelected()
{
    const QModelIndex index = selectedAddon();
    if (!index.isValid()) {
        return;
    }
    const QString manifestPath = manifestPathOf(index);
    const QString name = manifestPath.section(QDir::separator(), -2, -2);
    const QString title = titleOf(index);
    if (!confirm(QAddonListModel::tr("Do you want to restore this addon: %1?").arg(title))) {
        return;
    }
    emit model->percent(1, 100, QAddonListModel::tr("Restoring single addon"));
    restoreAddon(name, title);
    emit model->percent(100, 100, QAddonListModel::tr("Restoring single addon"));
}

void AddonOperations::restoreAddon(const QString &name, const QString &title)
{
    const QString plainCopy = joined(model->backupPath, name);
    if (QFileInfo(plainCopy).isDir()) {
        putInPlace(plainCopy, name);
        return;
    }
    const QFileInfo backup = findBackupArchive(name);
    if (backup.exists()) {
        restoreFromArchive(backup, name, title);
    }
    if (model->backupSaved) {
        restoreSavedVariables(name);
    }
}

// The first archive, by complete base name, whose name begins with the folder name, or with
// the whitespace-free form that backup gives it.
QFileInfo AddonOperations::findBackupArchive(const QString &name) const
{
    QFileInfoList files = QDir(model->backupPath).entryInfoList(QDir::Files, QDir::Name);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.completeBaseName() < b.completeBaseName();
    });
    const QString compact = archiveBaseName(name);
    const auto match = std::find_if(files.cbegin(), files.cend(), [&](const QFileInfo &file) {
        const QString base = file.completeBaseName();
        return base.startsWith(name) || base.startsWith(compact);
    });
    return match == files.cend() ? QFileInfo() : *match;
}

QString AddonOperations::extractTemplateFor(const QFileInfo &backup, const QString &copy) const
{
    static const QStringList tarSuffixes = {QStringLiteral("tgz"), QStringLiteral("tar.gz"),
                                            QStringLiteral("tar.xz"), QStringLiteral("tar.bz2")};
    static const QStringList zipSuffixes
        = {QStringLiteral("zip"), QStringLiteral("gzip"), QStringLiteral("gz")};
    const QString suffix = backup.completeSuffix();
    if (tarSuffixes.contains(suffix)) {
        return model->tarExtractCommand;
    }
    if (zipSuffixes.contains(suffix)) {
        return model->zipExtractCommand;
    }
    const QString mimeType = QMimeDatabase().mimeTypeForFile(copy).name();
    if (mimeType.contains(QLatin1String("tar"))) {
        return model->tarExtractCommand;
    }
    if (mimeType.contains(QLatin1String("zip"))) {
        return model->zipExtractCommand;
    }
    return {};
}

void AddonOperations::restoreFromArchive(const QFileInfo &backup, const QString &name, const QString &title)
{
    const auto work = makeWorkFolder();
    const QString copy = work ? work->filePath(backup.fileName()) : QString();
    if (!work || !QFile::copy(backup.filePath(), copy)) {
        showFatal(QAddonListModel::tr("I/O error"));
        return;
    }
    const QString commandTemplate = extractTemplateFor(backup, copy);
    if (commandTemplate.isEmpty()) {
        return;
    }
    const QString refusal = isZipArchive(copy)
        ? zipArchiveProblem(copy, QAddonListModel::tr("Could not restore %1: %2."), title)
        : QString();
    if (!refusal.isEmpty()) {
        showFatal(refusal);
        return;
    }
    const CommandResult extract = model->runCommand(work->path(), splitAtWhitespace(commandTemplate),
                                                    commandLineName(backup.fileName()));
    const QString unpacked = work->filePath(name);
    const QString problem = unpackProblem(extract, unpacked, name);
    if (!problem.isEmpty()) {
        showFatal(problem);
        return;
    }
    putInPlace(unpacked, name);
}

void AddonOperations::restoreSavedVariables(const QString &name)
{
    const QString fileName = name + QStringLiteral(".lua");
    const QString source = joined(joined(model->backupPath, savedVariablesDirName), fileName);
    if (QFileInfo::exists(source)) {
        // Only fills in a missing file: copy never replaces one.
        QFile::copy(source, joined(model->savedVarsPath, fileName));
    }
}

void AddonOperations::putInPlace(const QString &source, const QString &name)
{
    const QString target = addonFolder(name);
    if (QFileInfo(target).isSymLink()) {
        showFatal(
            QAddonListModel::tr("The addon folder %1 is a symbolic link and is not replaced.").arg(target));
        return;
    }
    if (!replaceFolder(source, target)) {
        showFatal(QAddonListModel::tr("I/O error"));
    }
}

void AddonOperations::reinstallSelected()
{
    const QModelIndex index = selectedAddon();
    if (!index.isValid()) {
        return;
    }
    const QString title = titleOf(index);
    ItemData::ItemStatus status = ItemData::Installed;
    statusFromVariant(index.data(QAddonListModel::StatusRole), &status);
    const QString verb = status == ItemData::NotInstalled ? QAddonListModel::tr("install")
                                                          : QAddonListModel::tr("update or reinstall");
    if (!confirm(QAddonListModel::tr("Do you really want to %1 this addon: %2?").arg(verb, title))) {
        return;
    }
    const QUrl url(InstallJob::archiveUrl(index.data(QAddonListModel::FileInfoUrlRole).toString()),
                   QUrl::TolerantMode);
    const QString manifestPath = manifestPathOf(index);
    const QString name = manifestPath.section(QDir::separator(), -2, -2);
    if (!isInstallable(manifestPath, name, url)) {
        showFatal(QAddonListModel::tr("Invalid data"));
        return;
    }
    startInstall(name, title, url);
}

// The folder name comes from the catalogue: it must be one folder right inside the addon
// folder, and the archive must come from the web.
bool AddonOperations::isInstallable(const QString &manifestPath, const QString &name, const QUrl &url) const
{
    const QString expected = joined(addonFolder(name), name + QStringLiteral(".txt"));
    const QString scheme = url.scheme().toLower();
    return isPlainName(name) && QDir::cleanPath(manifestPath) == QDir::cleanPath(expected)
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void AddonOperations::startInstall(const QString &name, const QString &title, const QUrl &url)
{
    if (QFileInfo(addonFolder(name)).isSymLink()) {
        showFatal(QAddonListModel::tr("The addon folder %1 is a symbolic link and is not replaced.")
                      .arg(addonFolder(name)));
        return;
    }
    auto *job = new InstallJob(model, name, title, model->addonFolderPath, model->zipExtractCommand, this);
    connect(job, &InstallJob::percent, model, &QAddonListModel::percent);
    if (!job->start(url)) {
        delete job;
        return;
    }
    install = job;
    connect(job, &InstallJob::finished, this, [this] { install.clear(); });
}

void AddonOperations::uninstallSelected()
{
    const QModelIndex index = selectedAddon();
    if (!index.isValid()) {
        return;
    }
    const QString manifestPath = manifestPathOf(index);
    const QString title = titleOf(index);
    const QString text = QAddonListModel::tr("Do you really want to delete this addon: %1?").arg(title);
    // Only a clear Yes deletes: Escape closes the box without an answer.
    if (MessageBox::warning(model->view(), QAddonListModel::tr("Info"), text,
                            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    const QFileInfo folder(QFileInfo(manifestPath).absolutePath());
    // A linked addon folder (an author's working copy) loses the link, never what it points to.
    if (folder.isSymLink()) {
        QFile::remove(folder.filePath());
        return;
    }
    if (folder.isDir()) {
        QDir(folder.filePath()).removeRecursively();
    }
}
