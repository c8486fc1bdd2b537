// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/WorkFolder.h"

#include "operations/FolderHelpers.h"
#include "operations/WorkerTask.h"

#include <QDir>

// Makes a temporary folder and holds a lock for it as long as the object lives; the object is
// valid only if both succeeded. Removal can move to a worker thread by handing over the last
// shared pointer.
const QString WorkFolder::namePattern = QStringLiteral("reziriv-XXXXXX");

WorkFolder::WorkFolder()
    : folder(QDir::tempPath() + QDir::separator() + namePattern)
    , lock(folder.isValid() ? lockFolder(folder.path()) : nullptr)
{
}

void WorkFolder::removeOnWorker(QObject *context, std::shared_ptr<WorkFolder> folder,
                                const std::function<void()> &done)
{
    runOnWorker(
        context,
        [folder = std::move(folder)]() mutable {
            // The folder is removed at this point only if no other shared pointer still holds it.
            folder.reset();
            return true;
        },
        [done](bool) { done(); });
}

bool WorkFolder::isValid() const
{
    return folder.isValid() && lock;
}

QString WorkFolder::path() const
{
    return folder.path();
}

QString WorkFolder::filePath(const QString &name) const
{
    return folder.filePath(name);
}
