#ifndef ORVANE_FOLDERHELPERS_H
#define ORVANE_FOLDERHELPERS_H

#include <QDir>
#include <QString>
#include <QTemporaryDir>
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
std::unique_ptr<QTemporaryDir> makeWorkFolder();

// One plain path element: not empty, not "." or "..", no separator, control character or
// leading "-".
bool isPlainName(const QString &name);

// A real folder, not a link, with at least one visible entry.
bool isFilledFolder(const QString &path);

// True when the tree holds a symbolic link anywhere, hidden entries included.
bool containsSymLink(const QString &path);

// Puts a copy of source's visible tree in place of target, keeping target's hidden top-level
// entries. The new folder is built completely beside the old one and swapped in by renaming,
// so on failure target is exactly as it was. A target that is a link is never replaced.
bool replaceFolder(const QString &source, const QString &target);

// Copies a file under a temporary name beside target and renames it over target, so target
// is either the complete new file or the old one. True only when every byte reached the disk.
bool copyFileReplacing(const QString &source, const QString &target);

#endif // ORVANE_FOLDERHELPERS_H
