// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONOPERATIONS_H
#define ORVANE_ADDONOPERATIONS_H

#include "operations/AddonRef.h"
#include "operations/InstallOperation.h"
#include "operations/LibraryBatch.h"
#include "operations/RestoreOperation.h"

#include <QObject>
#include <QVector>

class OperationHost;
class OperationJob;
class OperationQueue;

// The backup, restore, install and uninstall work behind the model's slots: each asks its
// questions, then queues its job. An invalid addon (nothing selected) starts nothing.
class AddonOperations : public QObject
{
    Q_OBJECT

public:
    AddonOperations(OperationHost *host, QObject *parent);

    void backup(const AddonRef &addon);
    void backupAll(const QVector<AddonRef> &addons);
    void restore(const AddonRef &addon);
    // Puts back the backup the addon's last update made (known by its modification time) and
    // holds the addon at the version it held.
    void rollBack(const AddonRef &addon, qint64 backupModified, const QString &version);
    bool hasRollBack(const AddonRef &addon, qint64 backupModified);
    // Keeps the addon at its version, or lets updates come again; holdsChanged follows.
    void setHeld(const AddonRef &addon, bool held);
    void install(const AddonRef &addon);
    // Without a question and without a box: the end is told by installEnded. A folder in the way
    // is left where it is.
    void installUnattended(const AddonRef &addon);
    // The addons of an imported list, asked for already: no question, no folder moved aside, the
    // libraries they need along, one summary at the end.
    void installList(const QVector<AddonRef> &addons);
    // One question for them all, then one update per addon and one summary at the end.
    void updateAll(const QVector<AddonRef> &addons);
    // The one question names the further folders that go with the addon (those an install put in
    // place), those that stay for other addons or as no install is known to have brought them,
    // and the addons that need it.
    void uninstall(const AddonRef &addon);
    // The libraries the player agreed to, then what each needs once installed, and one summary.
    void installLibraries(const LibraryBatch::Found &found, const LibraryBatch::FollowUp &followUp);

    OperationQueue *queue() const { return jobs; }
    // What an addon in place still lacks. With it, Update All and an install ask once whether
    // the libraries come along and follow them in their own run; without it, each job hands
    // them to the host's offerLibraries.
    void setLibraryFinder(JobBatch::FollowUp finder) { lacking = std::move(finder); }

signals:
    // One update of an Update All has ended, before its summary; the problem is empty when it
    // succeeded.
    void updateEnded(const AddonRef &addon, const QString &problem);
    // One installUnattended has ended, the same way.
    void installEnded(const AddonRef &addon, const QString &problem);
    // One library of installLibraries has ended, the same way.
    void libraryEnded(const AddonRef &library, const QString &problem);
    // A hold was written, or could not be (problem not empty).
    void holdsChanged(const QString &problem);

private:
    static QStringList foldersOf(const AddonRef &addon);
    QVector<AddonRef> withFoldedFolders(const QVector<AddonRef> &addons, QVector<int> *owners) const;
    static QStringList reasonsPerAddon(const QVector<AddonRef> &all, const QVector<int> &owners,
                                       const QStringList &reasons);
    // The further folders in place that an uninstall deletes, that stay for other addons, and
    // that stay as nothing says this program put them there.
    struct FurtherFolders
    {
        QStringList removed;
        QStringList needed;
        QStringList unknown;
    };
    static QString uninstallQuestion(const AddonRef &addon, const FurtherFolders &further);
    bool refuseWithoutAddonFolder() const;
    bool mayStart(const AddonRef &addon) const;
    // Names the queued addon by the title of the one among addons that holds the folder.
    bool refuseQueued(const QStringList &folders, const QVector<AddonRef> &addons) const;
    void enqueue(OperationJob *job);
    void showBackupEnd(const OperationJob &job) const;
    // The one box at the end of a backup of several addons, with a line for each that failed.
    void summarizeBackups(const QVector<AddonRef> &addons, const QStringList &reasons) const;

    OperationHost *host;
    OperationQueue *jobs;
    JobBatch::FollowUp lacking;
    RestoreOperation restores;
    InstallOperation installs;
};

#endif // ORVANE_ADDONOPERATIONS_H
