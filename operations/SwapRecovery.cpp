// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/SwapRecovery.h"

#include "operations/FolderHelpers.h"
#include "operations/OperationSupport.h"
#include "operations/SwapJournal.h"
#include "operations/WorkFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <unistd.h>

namespace {
// An unlocked work folder is spared this long: it may be one just made and not locked yet,
// or one of an earlier version still at work.
constexpr qint64 unlockedGraceSeconds = 5 * 60;

bool renamePath(const QString &from, const QString &to)
{
    return QDir().rename(from, to);
}

// QDir::Hidden adds hidden folders to the visible ones, so callers still have to pick by name.
QFileInfoList hiddenFolders(const QString &folder)
{
    QFileInfoList folders = QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    // Links are dropped because recovery renames and deletes inside these folders, and a link
    // would lead it elsewhere.
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [](const QFileInfo &entry) { return entry.isSymLink(); }),
                  folders.end());
    return folders;
}

// Brings one target to the new folder, whichever rename the crash came before.
bool finishSwap(const SwapJournal &journal, const SwapJournal::Swap &swap)
{
    const QString target = journal.targetPath(swap);
    const QString staged = journal.filePath(swap.staging);
    const QString aside = journal.filePath(swap.aside);
    // A staged folder still in place means that the second rename has not happened. If the target
    // is there too, the crash came before the first one: target goes to aside, then staged to
    // target. If the target is missing, only the second rename is left to do.
    if (isPresent(staged)) {
        // With the aside name already taken the target cannot be moved out of the way, so nothing
        // is touched and the swap counts as unfinished.
        if (isPresent(target) && (isPresent(aside) || !renamePath(target, aside))) {
            return false;
        }
        if (!renamePath(staged, target)) {
            return false;
        }
    } else if (!isPresent(target)) {
        // The new folder is lost; the old one is better than none.
        return !isPresent(aside) || renamePath(aside, target);
    }
    // Here the target is in place. A failure to carry the hidden entries over keeps the journal,
    // so this step is tried again at the next start.
    return !isPresent(aside) || carryHiddenEntries(aside, target);
}

void recoverJournal(const QString &folder)
{
    // Without the lock the folder stays untouched. Once taken, it passes to removeLockedFolder or
    // into the journal and so covers all the work below.
    auto lock = lockFolder(folder);
    if (!lock) {
        return;
    }
    // The journal is written before anything is staged or renamed.
    if (!QFileInfo::exists(joinedPath(folder, SwapJournal::fileName))) {
        removeLockedFolder(folder, std::move(lock));
        return;
    }
    const auto journal = SwapJournal::read(folder, std::move(lock));
    // The folder stays, since it may hold the only copy of an old folder.
    if (!journal) {
        return;
    }
    // In the step Staging no target has been renamed yet, so the staged folders can simply go with
    // the journal.
    if (journal->step() == SwapJournal::Step::Swapping) {
        bool finished = true;
        for (const SwapJournal::Swap &swap : journal->swaps()) {
            // finishSwap stands first so that the other swaps are still finished after one has
            // failed.
            finished = finishSwap(*journal, swap) && finished;
        }
        // Kept for the next start, with every old folder in it.
        if (!finished) {
            return;
        }
    }
    journal->remove();
}

// True tells the caller that copy is no longer needed and its folder may be deleted; false keeps
// it.
bool restoreOldCopy(const QString &copy, const QString &target)
{
    const QFileInfo targetInfo(target);
    if (!QFileInfo(copy).isDir()) {
        return true;
    }
    // Tested before exists(), which follows links: a dangling link would pass for a missing
    // target, and a working one would send the hidden entries into the folder it points to.
    if (targetInfo.isSymLink()) {
        return false;
    }
    return targetInfo.exists() ? carryHiddenEntries(copy, target) : renamePath(copy, target);
}

void recoverOldStyleLeftovers(const QString &folder)
{
    // ".Foo.old-a1B2c3" gives the name "Foo" and the kind "old". The name part is greedy, so the
    // last such ending decides.
    static const QRegularExpression leftover(QStringLiteral("^\\.(.+)\\.(old|new)-[A-Za-z0-9]{6}$"));
    QMap<QString, QStringList> olds;
    QMap<QString, QStringList> news;
    for (const QFileInfo &entry : hiddenFolders(folder)) {
        const QRegularExpressionMatch match = leftover.match(entry.fileName());
        if (match.hasMatch() && isPlainName(match.captured(1))) {
            (match.captured(2) == QLatin1String("old") ? olds : news)[match.captured(1)].append(
                entry.filePath());
        }
    }
    // A name may have old folders, new ones or both; it is handled once, old copies first.
    QStringList names = olds.keys() + news.keys();
    names.removeDuplicates();
    for (const QString &name : names) {
        const QString target = joinedPath(folder, name);
        bool restored = true;
        for (const QString &old : olds.value(name)) {
            // An old folder is deleted only after its copy has been dealt with, and a failure does
            // not stop the next one. With the target missing and two old folders, the first copy
            // becomes the target and the second adds its hidden entries.
            restored
                = restoreOldCopy(joinedPath(old, name), target) && QDir(old).removeRecursively() && restored;
        }
        // Without the old copy back, the new one may be all that is left.
        if (!restored) {
            continue;
        }
        for (const QString &staged : news.value(name)) {
            QDir(staged).removeRecursively();
        }
    }
}
} // namespace

void recoverInterruptedSwaps(const QString &folder)
{
    // QDir takes an empty path for the current folder, which must not be searched.
    if (folder.isEmpty()) {
        return;
    }
    for (const QFileInfo &entry : hiddenFolders(folder)) {
        if (entry.fileName().startsWith(SwapJournal::folderPrefix)) {
            recoverJournal(entry.filePath());
        }
    }
    // Runs after the journals, so that a target they have put back counts as present here.
    recoverOldStyleLeftovers(folder);
}

void removeStaleWorkFolders(const QString &tempFolder)
{
    // Escaping comes first, as it would otherwise break the inserted character class; it leaves
    // the letters XXXXXX as they are.
    const QString pattern = QRegularExpression::escape(WorkFolder::namePattern)
                                .replace(QLatin1String("XXXXXX"), QLatin1String("[A-Za-z0-9]{6}"));
    const QRegularExpression workName(QLatin1Char('^') + pattern + QLatin1Char('$'));
    // At 10:00 this is 09:55: a folder without a lock changed at 09:57 is skipped, one changed at
    // 09:50 is tried.
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-unlockedGraceSeconds);
    const QFileInfoList entries = QDir(tempFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::geteuid()
            || !workName.match(entry.fileName()).hasMatch()) {
            continue;
        }
        // A lock file only shows that the folder was locked once, which ends the grace period;
        // whether its owner still runs is settled by lockFolder below.
        const bool locked = isPresent(folderLockPath(entry.filePath()));
        if (!locked && entry.lastModified() >= settled) {
            continue;
        }
        auto lock = lockFolder(entry.filePath());
        if (lock) {
            removeLockedFolder(entry.filePath(), std::move(lock));
        }
    }
}

QFuture<void> recoverAtStart(const QString &addonFolder, const QString &backupFolder)
{
    // Both folders are done before this returns, so only the temp folder is still being worked on
    // while the future runs.
    recoverInterruptedSwaps(addonFolder);
    recoverInterruptedSwaps(backupFolder);
    return QtConcurrent::run(&removeStaleWorkFolders, QDir::tempPath());
}
