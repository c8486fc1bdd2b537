// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_WORKFOLDER_H
#define ORVANE_WORKFOLDER_H

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh folder of this user alone under the system temp folder, removed with its content
// when the object goes. A lock file inside tells the start-up clean-up that its owner still
// runs.
class WorkFolder
{
public:
    // The pattern of the folder names, for the clean-up.
    static const QString namePattern;

    WorkFolder();

    bool isValid() const;
    QString path() const;
    QString filePath(const QString &name) const;

private:
    // Declared before the lock, which therefore goes first.
    QTemporaryDir folder;
    std::unique_ptr<QLockFile> lock;
};

#endif // ORVANE_WORKFOLDER_H
