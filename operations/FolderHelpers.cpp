// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/FolderHelpers.h"

#include "operations/OperationSupport.h"
#include "operations/ReplacingFile.h"
#include "operations/SwapJournal.h"
#include "operations/TreeCopy.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <sys/stat.h>

namespace {
// Swaps a group of folders for new copies and, when one of them fails, takes back those already
// swapped. replaceFolders checks the targets, makes a journal in their common parent, builds the
// copies there and records the swapping step; swapAll then renames target after target, and on
// failure undoAll works back through the SwapProgress notes. Replacements and the journal's swaps
// are matched by index, so their order must agree. The remaining functions test, lock, copy and
// clear paths.
const QDir::Filters visibleEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
// System also lists sockets, pipes and dangling links, which AllEntries alone passes over.
const QDir::Filters allEntries = visibleEntries | QDir::Hidden;

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

bool renamePath(const QString &from, const QString &to)
{
    return QDir().rename(from, to);
}

const QString lockFileName = QStringLiteral(".lock");

// The process's umask, read where no other thread can see it change.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            bool ok = false;
            // Read as octal, so 0022 gives 022; on other lines ok stays false and the loop goes
            // on.
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok) {
                return static_cast<mode_t>(mask & 0777);
            }
        }
    }
    // Kernels before 4.7 lack the line; setting it is the only other way to learn it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool limitMode(const QString &path, mode_t mask)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0) {
        return false;
    }
    // chmod follows links, so a link is left alone. Bits are only taken away: under mask 022, 0777
    // becomes 0755 and 0644 stays.
    return S_ISLNK(status.st_mode) || ::chmod(name.constData(), status.st_mode & 0777 & ~mask) == 0;
}

// Archives bring their own modes, such as world-writable files; the game's folder gets what
// the user's umask allows.
bool limitTreeToUmask(const QString &root)
{
    const mode_t mask = currentUmask();
    if (!limitMode(root, mask)) {
        return false;
    }
    QDirIterator it(root, allEntries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!limitMode(it.next(), mask)) {
            return false;
        }
    }
    return true;
}

// The one parent folder of all targets; empty when they do not share one, repeat a name, or
// one of them cannot be replaced.
QString commonParent(const QVector<FolderReplacement> &replacements)
{
    QString parent;
    QStringList names;
    for (const FolderReplacement &replacement : replacements) {
        const QFileInfo info(replacement.target);
        // exists() reports a dangling link as missing, so links are tested on their own. A missing
        // target is fine.
        if (info.isSymLink() || (info.exists() && !info.isDir()) || names.contains(info.fileName())
            || (!parent.isEmpty() && info.absolutePath() != parent)) {
            return {};
        }
        parent = info.absolutePath();
        names.append(info.fileName());
    }
    // Also empty for an empty list, which replaceFolders therefore refuses.
    return parent;
}

bool stageAll(const SwapJournal &journal, const QVector<FolderReplacement> &replacements)
{
    for (int i = 0; i < replacements.size(); ++i) {
        const QString staged = journal.filePath(journal.swaps().at(i).staging);
        // copyDirRecursively needs an existing target, hence mkdir. Modes are cut before any
        // rename shows the copy under its final name.
        if (!QDir().mkdir(staged) || !copyDirRecursively(replacements.at(i).source, staged)
            || !limitTreeToUmask(staged)) {
            return false;
        }
    }
    return true;
}

// How far the swap of one target went, so that it can be undone.
struct SwapProgress
{
    bool hadOld = false;
    bool setAside = false;
    bool movedIn = false;
    // The last step, so true only when the whole swap of this target worked.
    bool carried = false;
};

SwapProgress swapOne(const SwapJournal &journal, const SwapJournal::Swap &swap)
{
    const QString target = journal.targetPath(swap);
    const QString aside = journal.filePath(swap.aside);
    SwapProgress progress;
    progress.hadOld = isPresent(target);
    // Each step runs only if the one before it worked; without an old folder, setting aside and
    // carrying count as done.
    progress.setAside = !progress.hadOld || renamePath(target, aside);
    progress.movedIn = progress.setAside && renamePath(journal.filePath(swap.staging), target);
    progress.carried = progress.movedIn && (!progress.hadOld || carryHiddenEntries(aside, target));
    return progress;
}

bool undoOne(const SwapJournal &journal, const SwapJournal::Swap &swap, const SwapProgress &progress)
{
    const QString target = journal.targetPath(swap);
    const QString aside = journal.filePath(swap.aside);
    // Hidden entries must leave the new folder before it goes back to staging. If carried is false
    // there are none to fetch, as carryHiddenEntries takes back its own moves when it fails.
    if (progress.carried && progress.hadOld && !carryHiddenEntries(target, aside)) {
        return false;
    }
    if (progress.movedIn && !renamePath(target, journal.filePath(swap.staging))) {
        return false;
    }
    return !(progress.setAside && progress.hadOld) || renamePath(aside, target);
}

// Puts every target back as it was. Once that worked the journal is marked as having nothing
// to finish before its folder goes; otherwise it stays for the next start to finish the swap.
void undoAll(SwapJournal &journal, const QVector<SwapProgress> &done)
{
    bool undone = true;
    for (int i = done.size() - 1; i >= 0; --i) {
        // undoOne stands left of && so that one failed undo does not keep the remaining targets
        // from being tried.
        undone = undoOne(journal, journal.swaps().at(i), done.at(i)) && undone;
    }
    if (undone && journal.record(SwapJournal::Step::Staging)) {
        journal.remove();
    }
}

bool swapAll(SwapJournal &journal)
{
    QVector<SwapProgress> done;
    for (const SwapJournal::Swap &swap : journal.swaps()) {
        // Appended before the check, so that undoAll also sees the swap that stopped half way.
        done.append(swapOne(journal, swap));
        if (!done.constLast().carried) {
            undoAll(journal, done);
            return false;
        }
    }
    journal.remove();
    return true;
}
} // namespace

QString archiveBaseName(const QString &folderName)
{
    // Tabs and runs of spaces go too: "Lib  Map" gives "LibMap".
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return QString(folderName).remove(whitespace);
}

void prepareDir(const QDir &dir)
{
    if (!dir.exists()) {
        dir.mkpath(QStringLiteral("."));
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(visibleEntries);
    for (const QFileInfo &entry : entries) {
        // isDir() follows links, so without the second test a link to a folder would have that
        // folder's content removed in place of the link.
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

bool copyDirRecursively(const QString &source, const QString &target)
{
    return copyTree(source, target).isEmpty();
}

std::unique_ptr<WorkFolder> makeWorkFolder()
{
    auto folder = std::make_unique<WorkFolder>();
    if (!folder->isValid()) {
        return nullptr;
    }
    return folder;
}

std::unique_ptr<QLockFile> lockFolder(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folderLockPath(folder));
    // Only an ended owner makes a lock stale, never its age: a big swap takes minutes.
    lock->setStaleLockTime(0);
    // Zero means no waiting: a held lock gives null at once.
    if (!lock->tryLock(0)) {
        return nullptr;
    }
    return lock;
}

QString folderLockPath(const QString &folder)
{
    return joinedPath(folder, lockFileName);
}

bool removeLockedFolder(const QString &folder, std::unique_ptr<QLockFile> lock)
{
    bool removed = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(allEntries);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == lockFileName) {
            continue;
        }
        const bool isFolder = entry.isDir() && !entry.isSymLink();
        removed = (isFolder ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()))
            && removed;
    }
    // Releasing the lock deletes its file, which the loop left in place; rmdir removes only an
    // empty folder, so this must come first.
    lock.reset();
    return removed && QDir().rmdir(folder);
}

bool carryHiddenEntries(const QString &from, const QString &to)
{
    QStringList moved;
    const QStringList names = QDir(from).entryList(allEntries);
    for (const QString &name : names) {
        // An entry that to already has wins: with .a and .b in from and .a in to, only .b moves.
        if (!isHidden(name) || isPresent(joinedPath(to, name))) {
            continue;
        }
        if (!renamePath(joinedPath(from, name), joinedPath(to, name))) {
            for (const QString &back : moved) {
                renamePath(joinedPath(to, back), joinedPath(from, back));
            }
            return false;
        }
        moved.append(name);
    }
    return true;
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.startsWith(QLatin1Char('-'))) {
        return false;
    }
    // The control characters are U+0000 to U+001F and U+007F to U+009F, read without the
    // category table: the available list asks this of every catalogue entry.
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        // Code units above U+009F pass, so accented letters and surrogate pairs are accepted.
        const ushort unit = c.unicode();
        return unit == '/' || unit == '\\' || unit < 0x20 || (unit >= 0x7f && unit <= 0x9f);
    });
}

bool isPresent(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isFilledFolder(const QString &path)
{
    const QFileInfo info(path);
    // A folder with only dot entries counts as not filled.
    return info.isDir() && !info.isSymLink() && !QDir(path).isEmpty(visibleEntries);
}

bool containsSymLink(const QString &path)
{
    // The walk does not enter linked folders, and path itself is not tested, only what lies below
    // it.
    QDirIterator it(path, allEntries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink()) {
            return true;
        }
    }
    return false;
}

bool replaceFolders(const QVector<FolderReplacement> &replacements)
{
    const QString parent = commonParent(replacements);
    if (parent.isEmpty()) {
        return false;
    }
    QStringList names;
    for (const FolderReplacement &replacement : replacements) {
        names.append(QFileInfo(replacement.target).fileName());
    }
    const auto journal = SwapJournal::create(parent, names);
    if (!journal) {
        return false;
    }
    // Until Swapping is recorded no target has been touched, so removing the journal is all the
    // cleanup. Recording it before the first rename lets a later start tell that a swap was under
    // way.
    if (!stageAll(*journal, replacements) || !journal->record(SwapJournal::Step::Swapping)) {
        journal->remove();
        return false;
    }
    return swapAll(*journal);
}

bool replaceFolder(const QString &source, const QString &target)
{
    return replaceFolders({{source, target}});
}

bool copyFileReplacing(const QString &source, const QString &target)
{
    ReplacingFile out(target);
    // The chain stops at the first failure, so commit never runs after a failed copy; the sizes
    // are compared once target is in place.
    return out.open() && out.copyFrom(source) && out.commit()
        && QFileInfo(target).size() == QFileInfo(source).size();
}
