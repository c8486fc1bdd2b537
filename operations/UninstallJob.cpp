// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UninstallJob.h"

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

// Refused before anything goes, as a half-emptied addon would still be listed but no longer work.
QString removeAddonFolder(const QString &folder, const QString &title)
{
    const QString locked = firstLockedFolder(folder);
    if (!locked.isEmpty()) {
        return hostTr("Could not uninstall %1: the folder %2 cannot be changed.").arg(title, locked);
    }
    if (QDir(folder).removeRecursively()) {
        return QString();
    }
    const QStringList left
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return hostTr("Could not uninstall %1: the folder %2 still holds %3.")
        .arg(title, folder, left.join(QStringLiteral(", ")));
}
} // namespace

UninstallJob::UninstallJob(OperationHost *host, const QString &folder, const QString &title)
    : OperationJob(host, {QFileInfo(folder).fileName()})
    , folder(folder)
    , title(title)
{
}

void UninstallJob::start()
{
    const QString path = folder;
    const QString shownTitle = title;
    runOnWorker(
        this,
        [path, shownTitle] {
            const QFileInfo info(path);
            // A linked addon folder (an author's working copy) loses the link, never what it points to.
            if (info.isSymLink()) {
                return QFile::remove(path)
                    ? QString()
                    : hostTr("Could not uninstall %1: the link %2 could not be removed.")
                          .arg(shownTitle, path);
            }
            return info.isDir() ? removeAddonFolder(path, shownTitle) : QString();
        },
        [this](const QString &problem) {
            if (!problem.isEmpty()) {
                host->fail(problem);
            }
            finish(problem.isEmpty() ? 0 : 1);
        });
}
