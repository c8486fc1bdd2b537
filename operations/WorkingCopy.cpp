// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/WorkingCopy.h"

#include <QFileInfo>
#include <QStringList>

QString WorkingCopy::repositoryIn(const QString &addonFolder)
{
    static const QStringList repositories
        = {QStringLiteral(".git"), QStringLiteral(".svn"), QStringLiteral(".hg")};
    for (const QString &repository : repositories) {
        // A worktree or submodule has a .git file that points at the repository.
        if (QFileInfo::exists(addonFolder + QLatin1Char('/') + repository)) {
            return repository;
        }
    }
    return QString();
}
