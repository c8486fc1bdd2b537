// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UninstallJob.h"

#include "operations/InstalledVersions.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/WorkerTask.h"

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

QStringList folderNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths) {
        names.append(QFileInfo(path).fileName());
    }
    return names;
}

// A linked folder (an author's working copy) loses the link, never what it points to.
QString removeOne(const QString &path, const QString &title)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        return QFile::remove(path)
            ? QString()
            : hostTr("Could not uninstall %1: the link %2 could not be removed.").arg(title, path);
    }
    if (!info.isDir() || QDir(path).removeRecursively()) {
        return QString();
    }
    const QStringList left
        = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return hostTr("Could not uninstall %1: the folder %2 still holds %3.")
        .arg(title, path, left.join(QStringLiteral(", ")));
}

// Refused before anything goes, as a half-emptied addon would still be listed but no longer work.
QString removeAddonFolders(const QStringList &paths, const QString &title)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString locked = info.isDir() && !info.isSymLink() ? firstLockedFolder(path) : QString();
        if (!locked.isEmpty()) {
            return hostTr("Could not uninstall %1: the folder %2 cannot be changed.").arg(title, locked);
        }
    }
    for (const QString &path : paths) {
        const QString problem = removeOne(path, title);
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    return QString();
}
} // namespace

UninstallJob::UninstallJob(OperationHost *host, const QStringList &folders, const QString &title)
    : OperationJob(host, folderNames(folders))
    , paths(folders)
    , title(title)
{
}

void UninstallJob::start()
{
    const QStringList folders = paths;
    const QString shownTitle = title;
    runOnWorker(
        this,
        [folders, shownTitle, addonsPath = settings.addonFolderPath, readText = host->versionTextReader()] {
            const QString problem = removeAddonFolders(folders, shownTitle);
            if (problem.isEmpty()) {
                InstalledVersions(addonsPath, readText).drop(QFileInfo(folders.first()).fileName());
            }
            return problem;
        },
        [this](const QString &problem) { finish(problem); });
}
