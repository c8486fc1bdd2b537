// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/SwapRecovery.h"

#include "app/Constants.h"
#include "operations/AddonFolderNames.h"
#include "operations/BackupHistory.h"
#include "operations/FolderHelpers.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationSupport.h"
#include "operations/ReplacingFile.h"
#include "operations/SwapJournal.h"
#include "operations/WorkFolder.h"
#include "settings/AddonFolderCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {
// An unlocked work folder is spared this long: it may be one just made and not locked yet,
// or one of an earlier version still at work.
constexpr qint64 unlockedGraceSeconds = 5 * 60;

bool renamePath(const QString &from, const QString &to)
{
    return QDir().rename(from, to);
}

// The swaps' folders and the old copies all have names that begin with a dot: of a folder of
// hundreds of addons only those few names are looked at. Links are left out; by name, ignoring
// case, as a listing sorts them.
QFileInfoList hiddenFolders(const QString &folder)
{
    QFileInfoList folders;
    DIR *const dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        return folders;
    }
    while (const dirent *entry = readdir(dir)) {
        const char *const name = entry->d_name;
        if (name[0] != '.' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        const QFileInfo found(joinedPath(folder, QFile::decodeName(name)));
        if (found.isDir() && !found.isSymLink()) {
            folders.append(found);
        }
    }
    closedir(dir);
    std::sort(folders.begin(), folders.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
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

// The program's swap folders hold its lock and its journal; one that never got its journal holds
// the lock alone. Anything else of that name is somebody else's.
bool isSwapFolder(const QFileInfo &entry)
{
    static const QRegularExpression name(QLatin1Char('^')
                                         + QRegularExpression::escape(SwapJournal::folderPrefix)
                                         + QStringLiteral("[0-9a-f]{8}$"));
    const QString lock = folderLockPath(entry.filePath());
    if (!name.match(entry.fileName()).hasMatch() || !QFileInfo(lock).isFile()) {
        return false;
    }
    if (QFileInfo(joinedPath(entry.filePath(), SwapJournal::fileName)).isFile()) {
        return true;
    }
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList entries = QDir(entry.filePath()).entryList(everything);
    entries.erase(std::remove_if(entries.begin(), entries.end(), &ReplacingFile::isTemporaryName),
                  entries.end());
    return entries == QStringList{QFileInfo(lock).fileName()};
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

// Versions before the journal set the old folder aside as ".<Name>.old-XXXXXX/<Name>" and staged
// the new one as ".<Name>.new-XXXXXX". A player may use such names too, so nothing of that name
// is ever removed: only a whole addon copy inside goes back, and only where its folder is missing.
void restoreOldStyleCopies(const QString &folder)
{
    static const QRegularExpression leftover(QStringLiteral("^\\.(.+)\\.(?:old|new)-[A-Za-z0-9]{6}$"));
    for (const QFileInfo &entry : hiddenFolders(folder)) {
        const QRegularExpressionMatch match = leftover.match(entry.fileName());
        const QString name = match.captured(1);
        if (!match.hasMatch() || !isSafeAddonName(name)) {
            continue;
        }
        const QString target = joinedPath(folder, name);
        const QFileInfo copy(joinedPath(entry.filePath(), name));
        if (isPresent(target) || !copy.isDir() || copy.isSymLink()) {
            continue;
        }
        const QString manifest = findManifest(copy.filePath());
        if (!manifest.isEmpty() && QFileInfo(manifest).isFile()) {
            renamePath(copy.filePath(), target);
        }
    }
}
} // namespace

void recoverInterruptedSwaps(const QString &folder)
{
    // The home folder, where the settings point until the player chooses, holds other programs'
    // hidden folders.
    if (!isAddonFolderSet(folder)) {
        return;
    }
    for (const QFileInfo &entry : hiddenFolders(folder)) {
        if (isSwapFolder(entry)) {
            recoverJournal(entry.filePath());
        }
    }
    restoreOldStyleCopies(folder);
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

QFuture<void> recoverAtStart(const AppSettings &settings, const QString &cacheFolder)
{
    recoverInterruptedSwaps(settings.addonFolderPath);
    recoverInterruptedSwaps(settings.backupPath);
    QStringList written{cacheFolder, QFileInfo(InstalledVersions::defaultPath()).absolutePath()};
    QString history;
    if (isAddonFolderSet(settings.backupPath)) {
        written << settings.backupPath << joinedPath(settings.backupPath, savedVariablesDirName);
        history = joinedPath(settings.backupPath, BackupHistory::folderName);
    }
    if (isAddonFolderSet(settings.savedVarsPath)) {
        written << settings.savedVarsPath;
    }
    return QtConcurrent::run([written, history] {
        QStringList folders = written;
        // Each addon's history keeps its versions file beside its older backups.
        if (!history.isEmpty()) {
            const QFileInfoList addons = QDir(history).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QFileInfo &addon : addons) {
                if (!addon.isSymLink()) {
                    folders << addon.filePath();
                }
            }
        }
        for (const QString &folder : qAsConst(folders)) {
            ReplacingFile::removeLeftovers(folder);
        }
        removeStaleWorkFolders(QDir::tempPath());
    });
}
