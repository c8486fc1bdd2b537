// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SWAPRECOVERY_H
#define ORVANE_SWAPRECOVERY_H

#include "settings/AppSettings.h"

#include <QFuture>
#include <QString>

// Puts right what a crash in the middle of folder swaps left in folder, going by the swaps'
// journals: a swap that had not renamed anything yet is dropped, one that had is finished, so
// that every target is the complete new folder with the old one's hidden entries. Only the
// program's own swap folders are touched, and only in a folder that isAddonFolderSet accepts;
// a journal whose process still runs is left alone. Of the ".<Name>.old-XXXXXX" and
// ".<Name>.new-XXXXXX" folders of versions before the journal, none is removed: an addon copy
// "<Name>" inside one goes back only where the folder <Name> is missing.
void recoverInterruptedSwaps(const QString &folder);

// Removes this user's work folders (see WorkFolder) in tempFolder whose process has ended.
// One without a lock, made by an earlier version, counts as ended once it is a few minutes
// old.
void removeStaleWorkFolders(const QString &tempFolder);

// What the program does at start: recovers the swaps in the addon and the backup folder, each
// where it is set, at once; then, on a worker thread, which the future follows, removes what
// writes cut short left in the set backup and saved-variables folders and in cacheFolder (the
// program's own), and clears the system temp folder.
QFuture<void> recoverAtStart(const AppSettings &settings, const QString &cacheFolder);

#endif // ORVANE_SWAPRECOVERY_H
