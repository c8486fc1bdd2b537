#include "operations/AddonOperations.h"

#include "app/Constants.h"
#include "model/QAddonListModel.h"
#include "operations/AddonFolderNames.h"
#include "operations/ArchiveNames.h"
#include "operations/CommandRunner.h"
#include "operations/FileReplacing.h"
#include "operations/FolderHelpers.h"
#include "operations/GameProcess.h"
#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/TreeCopy.h"
#include "operations/UnpackCheck.h"
#include "settings/AddonFolderCheck.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QTreeView>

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

QString folderNameOf(const QString &manifestPath)
{
    return manifestPath.section(QDir::separator(), -2, -2);
}

QString localDate(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Names longer than this are refused by the usual Linux file systems.
const int fileNameLimit = 255;

QString unwritable(const QString &path)
{
    return QAddonListModel::tr(
               "%1 could not be written completely: the disk is full or writing is not allowed")
        .arg(path);
}

// The file name the template makes the archiver write, as far as the template tells it.
QString archiveFileName(const QString &commandTemplate, const QString &archiveName)
{
    const QStringList words = splitAtWhitespace(commandTemplate);
    for (const QString &word : words) {
        if (word.contains(QLatin1String("%1"))) {
            return QFileInfo(QString(word).replace(QLatin1String("%1"), archiveName)).fileName();
        }
    }
    return QString();
}

QString archiverProblem(const CommandResult &result, const QString &program)
{
    if (result.succeeded()) {
        return QString();
    }
    if (!result.started) {
        return QAddonListModel::tr("the archiver %1 could not be started").arg(program);
    }
    if (result.timedOut) {
        return QAddonListModel::tr("the archiver took longer than %n second(s)", nullptr,
                                   commandTimeLimitSeconds());
    }
    if (!result.finished) {
        return QAddonListModel::tr("the archiver stopped abnormally");
    }
    return QAddonListModel::tr("the archiver failed with status %1").arg(result.exitCode);
}

bool isZipArchive(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/zip"));
}

bool sameContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size()
        && a.readAll() == b.readAll();
}

// Removing an entry needs write permission on the folder holding it, and every folder must be
// listed: the first folder of the tree (or its parent) that cannot be emptied, or an empty text.
QString firstLockedFolder(const QString &folder)
{
    const auto locked = [](const QFileInfo &dir) {
        return !dir.isWritable() || !dir.isReadable() || !dir.isExecutable();
    };
    const QFileInfo info(folder);
    if (locked(QFileInfo(info.absolutePath()))) {
        return info.absolutePath();
    }
    if (locked(info)) {
        return folder;
    }
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isSymLink() && locked(it.fileInfo())) {
            return it.filePath();
        }
    }
    return QString();
}
} // namespace

AddonOperations::AddonOperations(QAddonListModel *model, OperationHost *host)
    : QObject(model)
    , model(model)
    , host(host)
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

// Invalid while an install runs or before the addon folder is set, after telling the user so.
QModelIndex AddonOperations::selectedAddon() const
{
    return refuseWhileBusy() || refuseWithoutAddonFolder() ? QModelIndex() : selectedIndex();
}

// No operation starts while an install's download runs: each would touch the folders that the
// install is about to replace.
bool AddonOperations::refuseWhileBusy() const
{
    if (!isBusy()) {
        return false;
    }
    host->inform(QAddonListModel::tr("An operation is under way. Please wait until it has finished."));
    return true;
}

// Until the player has chosen the game's folder, the setting names the home folder, whose own
// folders must never be replaced or removed.
bool AddonOperations::refuseWithoutAddonFolder() const
{
    if (isAddonFolderSet(model->appSettings().addonFolderPath)) {
        return false;
    }
    host->inform(QAddonListModel::tr("Set the game's AddOns folder first."));
    host->requestAddonFolder();
    return true;
}

bool AddonOperations::confirm(const QString &text) const
{
    return host->confirm(text);
}

void AddonOperations::showFatal(const QString &text) const
{
    host->fail(text);
}

QString AddonOperations::addonFolder(const QString &name) const
{
    return joined(model->appSettings().addonFolderPath, name);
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
    const QString problem = backupAddonFolder(manifestPath, ArchiveNames(installedFolders()));
    if (!problem.isEmpty()) {
        showFatal(QAddonListModel::tr("Could not back up %1: %2.").arg(title, problem));
        host->finishWithProblems(1);
        return;
    }
    emit model->percent(100, 100, QAddonListModel::tr("Backing up single addon"));
}

void AddonOperations::backupAll()
{
    if (refuseWhileBusy() || refuseWithoutAddonFolder()) {
        return;
    }
    if (!confirm(QAddonListModel::tr("Do you want to make a backup of all installed addons?"))) {
        return;
    }
    const QList<ItemData> items = model->items;
    const ArchiveNames archiveNames(installedFolders());
    const int count = items.size();
    QStringList failures;
    for (int i = 0; i < count; ++i) {
        emit model->percent(i, count, QAddonListModel::tr("Backing up"));
        const QString problem = backupAddonFolder(items.at(i).manifestPath, archiveNames);
        if (!problem.isEmpty()) {
            failures.append(QAddonListModel::tr("Not backed up: %1 (%2)").arg(items.at(i).title, problem));
        }
    }
    host->summarize(
        QAddonListModel::tr("Backed up %n of %1 addons.", nullptr, count - failures.size()).arg(count),
        failures);
    if (!failures.isEmpty()) {
        host->finishWithProblems(failures.size());
        return;
    }
    emit model->percent(count, count, QString());
}

QStringList AddonOperations::installedFolders() const
{
    return QDir(model->appSettings().addonFolderPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QString AddonOperations::backupAddonFolder(const QString &manifestPath, const ArchiveNames &archiveNames)
{
    const QFileInfo folder(QFileInfo(manifestPath).absolutePath());
    // An addon gone since the last scan would put an empty archive over a good backup.
    if (!folder.isDir()) {
        return QAddonListModel::tr("its folder %1 is gone").arg(folder.filePath());
    }
    const QString name = folder.fileName();
    if (isReservedInBackupFolder(name)) {
        return QAddonListModel::tr("the backup folder keeps its own files under the name %1").arg(name);
    }
    const QString problem = model->appSettings().useTar || model->appSettings().useZip
        ? archiveBackup(folder.filePath(), name, archiveNames.baseFor(name),
                        model->appSettings().useTar ? model->appSettings().tarCommand
                                                    : model->appSettings().zipCommand)
        : plainBackup(folder.filePath(), name);
    if (problem.isEmpty() && model->appSettings().backupSaved) {
        backupSavedVariables(name);
    }
    return problem;
}

QString AddonOperations::archiveBackup(const QString &folder, const QString &name, const QString &archiveName,
                                       const QString &commandTemplate)
{
    const QString archiveFile = archiveFileName(commandTemplate, archiveName);
    if (QFile::encodeName(archiveFile).size() > fileNameLimit) {
        return QAddonListModel::tr("the archive name %1 is longer than the file system's limit of %2 bytes")
            .arg(archiveFile)
            .arg(fileNameLimit);
    }
    const auto work = makeWorkFolder();
    if (!work) {
        return QAddonListModel::tr("no temporary folder could be made in %1").arg(QDir::tempPath());
    }
    // The archiver gets the folder's names as bytes, and the links and hidden entries stay out.
    const QString staging = work->filePath(name);
    const QString copied
        = QDir().mkdir(staging) ? copyTree(folder, staging, RawNames::Keep) : unwritable(staging);
    if (!copied.isEmpty()) {
        removeTree(staging);
        return copied;
    }
    const QStringList command = splitAtWhitespace(
        QString(commandTemplate).replace(QLatin1String("%1"), commandLineName(archiveName)));
    // A failed archiver may leave a partial archive, which must not replace a good one.
    const CommandResult archived = model->runCommand(work->path(), command, commandLineName(name));
    // The work folder's own removal would leave the names that are not valid text behind.
    removeTree(staging);
    const QString failed = archiverProblem(archived, command.value(0));
    if (!failed.isEmpty()) {
        return failed;
    }
    const QFileInfoList files = QDir(work->path()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        return QAddonListModel::tr("the archiver wrote no archive");
    }
    // The default backup folder does not exist until something creates it; without it the
    // first backup would vanish with the work folder while the window reports it done.
    if (!QDir().mkpath(model->appSettings().backupPath)) {
        return QAddonListModel::tr("the backup folder %1 could not be created")
            .arg(model->appSettings().backupPath);
    }
    const QString target = joined(model->appSettings().backupPath, files.first().fileName());
    if (!copyFileReplacing(files.first().filePath(), target)) {
        return unwritable(target);
    }
    return QString();
}

QString AddonOperations::plainBackup(const QString &folder, const QString &name)
{
    if (!QDir().mkpath(model->appSettings().backupPath)) {
        return QAddonListModel::tr("the backup folder %1 could not be created")
            .arg(model->appSettings().backupPath);
    }
    // Checked first for the reason: the copy fails on the same entries but only says that it did.
    const QString unreadable = treeProblem(folder);
    if (!unreadable.isEmpty()) {
        return unreadable;
    }
    const QString target = joined(model->appSettings().backupPath, name);
    return replaceFolder(folder, target) ? QString() : unwritable(target);
}

void AddonOperations::backupSavedVariables(const QString &name)
{
    const QString fileName = name + QStringLiteral(".lua");
    const QString source = joined(model->appSettings().savedVarsPath, fileName);
    if (!QFileInfo::exists(source)) {
        return;
    }
    const QString folder = joined(model->appSettings().backupPath, savedVariablesDirName);
    const QString target = joined(folder, fileName);
    // The copy it replaces stays as .previous, so a damaged file backed up once never takes the
    // last good one; backing up the same file again must not turn .previous into it as well.
    if (sameContent(source, target)) {
        return;
    }
    QDir().mkpath(folder);
    replaceFileKeeping(source, target, target + QStringLiteral(".previous"));
}

void AddonOperations::restoreSelected()
{
    const QModelIndex index = selectedAddon();
    if (!index.isValid()) {
        return;
    }
    const QString name = folderNameOf(manifestPathOf(index));
    const QString title = titleOf(index);
    const Backup backup = isReservedInBackupFolder(name) ? Backup() : findBackup(name);
    if (!backup.file.exists()) {
        showFatal(QAddonListModel::tr("Could not restore %1: the backup folder %2 holds no backup of it.")
                      .arg(title, model->appSettings().backupPath));
        return;
    }
    if (!confirm(QAddonListModel::tr("Restore %1 from %2 (%3)?")
                     .arg(title, backup.file.fileName(), localDate(backup.file.lastModified())))) {
        return;
    }
    const bool withSavedVariables = confirmSavedVariables(name, title);
    emit model->percent(1, 100, QAddonListModel::tr("Restoring single addon"));
    if (restoreAddon(name, title, backup) && withSavedVariables) {
        restoreSavedVariables(name, title);
    }
    emit model->percent(100, 100, QAddonListModel::tr("Restoring single addon"));
}

bool AddonOperations::restoreAddon(const QString &name, const QString &title, const Backup &backup)
{
    return backup.suffix.isEmpty() ? putInPlace(backup.file.filePath(), name)
                                   : restoreFromArchive(backup, name, title);
}

QString AddonOperations::savedCopyOf(const QString &name) const
{
    return joined(joined(model->appSettings().backupPath, savedVariablesDirName),
                  name + QStringLiteral(".lua"));
}

QString AddonOperations::gameSavedVariablesOf(const QString &name) const
{
    return joined(model->appSettings().savedVarsPath, name + QStringLiteral(".lua"));
}

// Asked before anything changes. A missing game file is simply filled in; a present one is
// replaced only on a clear Yes, and never while the game runs, as it would write its own over it.
bool AddonOperations::confirmSavedVariables(const QString &name, const QString &title) const
{
    const QFileInfo savedCopy(savedCopyOf(name));
    if (!model->appSettings().backupSaved || !savedCopy.isFile()) {
        return false;
    }
    if (GameProcess::isRunning()) {
        host->inform(
            QAddonListModel::tr("Close the game first: it rewrites its saved settings when you log out."));
        return false;
    }
    const QFileInfo gameFile(gameSavedVariablesOf(name));
    if (!gameFile.exists()) {
        return true;
    }
    return host->confirmStrictly(
        QAddonListModel::tr(
            "Also bring back the saved settings of %1 from %2 (%3)? The current file is kept as %4.")
            .arg(title, savedCopy.fileName(), localDate(savedCopy.lastModified()),
                 gameFile.fileName() + QStringLiteral(".before-restore")));
}

// The newest backup of exactly this addon: its plain copy or an archive under one of its names
// with a known suffix. A sibling whose name only begins like it is never taken.
AddonOperations::Backup AddonOperations::findBackup(const QString &name) const
{
    Backup newest;
    const auto consider = [&newest](const QFileInfo &file, const QString &suffix) {
        if (!newest.file.exists() || file.lastModified() > newest.file.lastModified()) {
            newest = {file, suffix};
        }
    };
    const QFileInfo plainCopy(joined(model->appSettings().backupPath, name));
    if (plainCopy.isDir() && !plainCopy.isSymLink()) {
        consider(plainCopy, QString());
    }
    const QStringList bases = ArchiveNames(installedFolders()).basesFor(name);
    for (const QString &base : bases) {
        for (const QString &suffix : ArchiveNames::suffixes()) {
            const QFileInfo archive(joined(model->appSettings().backupPath, base + suffix));
            if (archive.isFile()) {
                consider(archive, suffix);
            }
        }
    }
    return newest;
}

QString AddonOperations::extractTemplateFor(const QString &suffix) const
{
    static const QStringList tarSuffixes = {QStringLiteral(".tgz"), QStringLiteral(".tar.gz"),
                                            QStringLiteral(".tar.xz"), QStringLiteral(".tar.bz2")};
    return tarSuffixes.contains(suffix) ? model->appSettings().tarExtractCommand
                                        : model->appSettings().zipExtractCommand;
}

bool AddonOperations::restoreFromArchive(const Backup &backup, const QString &name, const QString &title)
{
    const auto work = makeWorkFolder();
    const QString copy = work ? work->filePath(backup.file.fileName()) : QString();
    if (!work || !QFile::copy(backup.file.filePath(), copy)) {
        showFatal(QAddonListModel::tr("I/O error"));
        return false;
    }
    const QString commandTemplate = extractTemplateFor(backup.suffix);
    const QString refusal = isZipArchive(copy)
        ? zipArchiveProblem(copy, QAddonListModel::tr("Could not restore %1: %2."), title)
        : QString();
    if (!refusal.isEmpty()) {
        showFatal(refusal);
        return false;
    }
    const CommandResult extract = model->runCommand(work->path(), splitAtWhitespace(commandTemplate),
                                                    commandLineName(backup.file.fileName()));
    const QString unpacked = work->filePath(name);
    const QString problem = unpackProblem(extract, unpacked, name);
    if (!problem.isEmpty()) {
        showFatal(problem);
        return false;
    }
    return putInPlace(unpacked, name);
}

// The game's file is kept beside it, so bringing back an older state never loses the current one.
void AddonOperations::restoreSavedVariables(const QString &name, const QString &title)
{
    const QString target = gameSavedVariablesOf(name);
    if (!replaceFileKeeping(savedCopyOf(name), target, target + QStringLiteral(".before-restore"))) {
        showFatal(QAddonListModel::tr(
                      "Could not bring back the saved settings of %1: the file %2 could not be written.")
                      .arg(title, target));
    }
}

bool AddonOperations::putInPlace(const QString &source, const QString &name)
{
    const QString target = addonFolder(name);
    if (QFileInfo(target).isSymLink()) {
        showFatal(
            QAddonListModel::tr("The addon folder %1 is a symbolic link and is not replaced.").arg(target));
        return false;
    }
    if (!replaceFolder(source, target)) {
        showFatal(QAddonListModel::tr("I/O error"));
        return false;
    }
    return true;
}

void AddonOperations::reinstallSelected()
{
    const QModelIndex index = selectedAddon();
    if (!index.isValid()) {
        return;
    }
    const QString title = titleOf(index);
    const QString manifestPath = manifestPathOf(index);
    const QString name = folderNameOf(manifestPath);
    const bool inTheWay = isSafeAddonName(name) && isInTheWay(addonFolder(name));
    const QString movedName = name + QStringLiteral(".in-the-way-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    if (!confirmInstall(index, inTheWay, movedName)) {
        return;
    }
    const QUrl url(InstallJob::archiveUrl(index.data(QAddonListModel::FileInfoUrlRole).toString()),
                   QUrl::TolerantMode);
    if (!isInstallable(manifestPath, name, url)) {
        showFatal(QAddonListModel::tr("Invalid data"));
        return;
    }
    if (inTheWay && !moveAside(name, movedName, title)) {
        return;
    }
    startInstall(name, title, url);
}

// Something other than this addon holds its folder name: a player's own folder, or a folder
// whose manifest has another name. It is never replaced.
bool AddonOperations::isInTheWay(const QString &target) const
{
    const QFileInfo info(target);
    if (!info.exists() || info.isSymLink()) {
        return false;
    }
    return !info.isDir() || findManifest(target).isEmpty();
}

bool AddonOperations::confirmInstall(const QModelIndex &index, bool inTheWay, const QString &movedName) const
{
    const QString title = titleOf(index);
    if (inTheWay) {
        return host->confirmStrictly(
            QAddonListModel::tr(
                "The folder %1 is not the addon %2. Move it to the backup folder as %3 and install?")
                .arg(folderNameOf(manifestPathOf(index)), title, movedName));
    }
    ItemData::ItemStatus status = ItemData::Installed;
    statusFromVariant(index.data(QAddonListModel::StatusRole), &status);
    const QString verb = status == ItemData::NotInstalled ? QAddonListModel::tr("install")
                                                          : QAddonListModel::tr("update or reinstall");
    return confirm(QAddonListModel::tr("Do you really want to %1 this addon: %2?").arg(verb, title));
}

bool AddonOperations::moveAside(const QString &name, const QString &movedName, const QString &title) const
{
    const QString target = joined(model->appSettings().backupPath, movedName);
    if (QDir().mkpath(model->appSettings().backupPath) && !QFileInfo::exists(target)
        && QDir().rename(addonFolder(name), target)) {
        return true;
    }
    showFatal(QAddonListModel::tr("Could not install %1: the folder %2 could not be moved to %3.")
                  .arg(title, addonFolder(name), target));
    return false;
}

// The folder name comes from the catalogue: it must be one folder right inside the addon
// folder, and the archive must come from the web.
bool AddonOperations::isInstallable(const QString &manifestPath, const QString &name, const QUrl &url) const
{
    const QFileInfo manifest(manifestPath);
    const QString scheme = url.scheme().toLower();
    return isSafeAddonName(name)
        && QDir::cleanPath(manifest.absolutePath()) == QDir::cleanPath(addonFolder(name))
        && manifest.fileName().compare(name + QStringLiteral(".txt"), Qt::CaseInsensitive) == 0
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void AddonOperations::startInstall(const QString &name, const QString &title, const QUrl &url)
{
    if (QFileInfo(addonFolder(name)).isSymLink()) {
        showFatal(QAddonListModel::tr("The addon folder %1 is a symbolic link and is not replaced.")
                      .arg(addonFolder(name)));
        return;
    }
    auto *job = new InstallJob(model, name, title, model->appSettings().addonFolderPath,
                               model->appSettings().zipExtractCommand, this);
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
    if (!host->confirmStrictly(text)) {
        return;
    }
    const QFileInfo folder(QFileInfo(manifestPath).absolutePath());
    // A linked addon folder (an author's working copy) loses the link, never what it points to.
    if (folder.isSymLink()) {
        if (!QFile::remove(folder.filePath())) {
            showFatal(QAddonListModel::tr("Could not uninstall %1: the link %2 could not be removed.")
                          .arg(title, folder.filePath()));
        }
        return;
    }
    if (folder.isDir()) {
        removeAddonFolder(folder.filePath(), title);
    }
}

// Refused before anything goes, as a half-emptied addon would still be listed but no longer work.
void AddonOperations::removeAddonFolder(const QString &folder, const QString &title) const
{
    const QString locked = firstLockedFolder(folder);
    if (!locked.isEmpty()) {
        showFatal(QAddonListModel::tr("Could not uninstall %1: the folder %2 cannot be changed.")
                      .arg(title, locked));
        return;
    }
    if (!QDir(folder).removeRecursively()) {
        const QStringList left
            = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        showFatal(QAddonListModel::tr("Could not uninstall %1: the folder %2 still holds %3.")
                      .arg(title, folder, left.join(QStringLiteral(", "))));
    }
}
