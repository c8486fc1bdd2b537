// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_WORKFOLDER_H
#define ORVANE_WORKFOLDER_H

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QObject;

// A fresh folder of this user alone under the system temp folder, removed with its content
// when the object goes. A lock file inside tells the start-up clean-up that its owner still
// runs.
class WorkFolder
{
public:
    // The pattern of the folder names, for the clean-up.
    static const QString namePattern;

    WorkFolder();

    // Lets the folder go on a worker thread, as removing a large unpacked tree takes a while,
    // and then calls done on the context's thread.
    static void removeOnWorker(QObject *context, std::shared_ptr<WorkFolder> folder,
                               const std::function<void()> &done);

    bool isValid() const;
    QString path() const;
    QString filePath(const QString &name) const;

private:
    // Declared before the lock, which therefore goes first.
    QTemporaryDir folder;
    std::unique_ptr<QLockFile> lock;
};

#endif // ORVANE_WORKFOLDER_H
