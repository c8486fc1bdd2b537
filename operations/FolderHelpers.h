// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FOLDERHELPERS_H
#define ORVANE_FOLDERHELPERS_H

#include "operations/WorkFolder.h"

#include <QDir>
#include <QLockFile>
#include <QString>
#include <QVector>
#include <memory>

// The name a backup archive of the folder carries: the folder name without its whitespace.
QString archiveBaseName(const QString &folderName);

// Afterwards the folder exists and holds no visible entries; hidden ones stay.
void prepareDir(const QDir &dir);

// Copies the visible files and sub-folders of source into the existing target. Symbolic links
// and other special entries are left out, so a link back into the tree cannot make it loop.
// A file already at the target stays. False when anything could not be copied, also when an
// entry cannot be read or its name is not valid text (see copyTree).
bool copyDirRecursively(const QString &source, const QString &target);

// A fresh folder of this user alone under the system temp folder, removed with its content
// when the pointer goes; null when it cannot be made.
std::unique_ptr<WorkFolder> makeWorkFolder();

// Takes the lock file kept in a folder while a process works in it. Null while another
// process that still runs holds it, or when it cannot be made; a lock left by a process that
// has ended is taken over.
std::unique_ptr<QLockFile> lockFolder(const QString &folder);
// The lock file that lockFolder keeps in the folder.
QString folderLockPath(const QString &folder);
// Removes a folder that lockFolder locked: its content, then the lock, then the folder, so
// that no other process takes it over while it is half removed.
bool removeLockedFolder(const QString &folder, std::unique_ptr<QLockFile> lock);

// Moves the hidden top-level entries of from that to lacks into to; on failure the moved
// ones go back.
bool carryHiddenEntries(const QString &from, const QString &to);

// One plain path element: not empty, not "." or "..", no separator, control character or
// leading "-".
bool isPlainName(const QString &name);

// Something is at the path, a dangling link included.
bool isPresent(const QString &path);

// A real folder, not a link, with at least one visible entry.
bool isFilledFolder(const QString &path);

// True when the tree holds a symbolic link anywhere, hidden entries included.
bool containsSymLink(const QString &path);

struct FolderReplacement
{
    QString source;
    QString target;
};

// Puts a copy of each source's visible tree in place of its target, keeping the target's
// hidden top-level entries; no file or folder of the copies allows more than the umask does.
// The targets lie in one parent folder and are replaced as one: the new folders are built
// completely in a journal folder of the parent (see SwapJournal) and swapped in by renaming,
// so on failure every target is exactly as it was, and after a crash the next start finishes
// or undoes the swap. A target that is a link is never replaced.
bool replaceFolders(const QVector<FolderReplacement> &replacements);
bool replaceFolder(const QString &source, const QString &target);

// Copies a file under a temporary name beside target and renames it over target, so target
// is either the complete new file or the old one (see ReplacingFile). True only when every
// byte reached the disk.
bool copyFileReplacing(const QString &source, const QString &target);

#endif // ORVANE_FOLDERHELPERS_H
