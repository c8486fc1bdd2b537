#include "operations/UninstallOperation.h"

#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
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

UninstallOperation::UninstallOperation(OperationHost *host)
    : host(host)
{
}

void UninstallOperation::uninstall(const AddonRef &addon)
{
    const QString &title = addon.title;
    const QString text = hostTr("Do you really want to delete this addon: %1?").arg(title);
    // Only a clear Yes deletes: Escape closes the box without an answer.
    if (!host->confirmStrictly(text)) {
        return;
    }
    const QFileInfo folder(QFileInfo(addon.manifestPath).absolutePath());
    // A linked addon folder (an author's working copy) loses the link, never what it points to.
    if (folder.isSymLink()) {
        if (!QFile::remove(folder.filePath())) {
            host->fail(hostTr("Could not uninstall %1: the link %2 could not be removed.")
                           .arg(title, folder.filePath()));
        }
        return;
    }
    if (folder.isDir()) {
        removeAddonFolder(folder.filePath(), title);
    }
}

// Refused before anything goes, as a half-emptied addon would still be listed but no longer work.
void UninstallOperation::removeAddonFolder(const QString &folder, const QString &title) const
{
    const QString locked = firstLockedFolder(folder);
    if (!locked.isEmpty()) {
        host->fail(hostTr("Could not uninstall %1: the folder %2 cannot be changed.").arg(title, locked));
        return;
    }
    if (!QDir(folder).removeRecursively()) {
        const QStringList left
            = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        host->fail(hostTr("Could not uninstall %1: the folder %2 still holds %3.")
                       .arg(title, folder, left.join(QStringLiteral(", "))));
    }
}
