// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_WORKINGCOPY_H
#define ORVANE_WORKINGCOPY_H

#include <QString>

// An addon folder that is a version-control working copy belongs to its developer: no update
// replaces it, and an uninstall says that the repository inside goes with it.
class WorkingCopy
{
public:
    // The repository folder the addon folder holds (".git", ".svn" or ".hg"); empty for none.
    static QString repositoryIn(const QString &addonFolder);
};

#endif // ORVANE_WORKINGCOPY_H
