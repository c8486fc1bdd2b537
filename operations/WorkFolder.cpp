// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/WorkFolder.h"

#include "operations/FolderHelpers.h"

#include <QDir>

// Makes a uniquely named temporary folder and locks it during construction; either step can fail,
// so isValid() has to be asked before the paths are used.
const QString WorkFolder::namePattern = QStringLiteral("reziriv-XXXXXX");

WorkFolder::WorkFolder()
    : folder(QDir::tempPath() + QDir::separator() + namePattern)
    , lock(folder.isValid() ? lockFolder(folder.path()) : nullptr)
{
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
