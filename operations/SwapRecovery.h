// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SWAPRECOVERY_H
#define ORVANE_SWAPRECOVERY_H

#include <QFuture>
#include <QString>

// Puts right what a crash in the middle of folder swaps left in folder, going by the swaps'
// journals: a swap that had not renamed anything yet is dropped, one that had is finished, so
// that every target is the complete new folder with the old one's hidden entries. A journal
// whose process still runs is left alone. The ".<Name>.old-XXXXXX/<Name>" and
// ".<Name>.new-XXXXXX" folders of versions before the journal are put right once by name:
// the old copy goes back when the target is missing, and gives the target its hidden entries
// otherwise.
void recoverInterruptedSwaps(const QString &folder);

// Removes this user's work folders (see WorkFolder) in tempFolder whose process has ended.
// One without a lock, made by an earlier version, counts as ended once it is a few minutes
// old.
void removeStaleWorkFolders(const QString &tempFolder);

// What the program does at start: recovers the swaps in both folders at once and clears the
// system temp folder on a worker thread, which the future follows.
QFuture<void> recoverAtStart(const QString &addonFolder, const QString &backupFolder);

#endif // ORVANE_SWAPRECOVERY_H
