// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONFOLDERCHECK_H
#define ORVANE_ADDONFOLDERCHECK_H

#include <QString>

// False for a setting that cannot be the game's AddOns folder: empty, relative, the root, the
// home folder (the default until the player chooses) or a folder above it. Writing operations
// in such a folder would replace or remove the player's own folders.
bool isAddonFolderSet(const QString &path);

#endif // ORVANE_ADDONFOLDERCHECK_H
