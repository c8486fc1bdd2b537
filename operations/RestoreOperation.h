// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_RESTOREOPERATION_H
#define ORVANE_RESTOREOPERATION_H

#include "operations/AddonRef.h"
#include "operations/RestoreJob.h"
#include "settings/AppSettings.h"

#include <QString>
#include <QStringList>
#include <QVector>

class OperationHost;

// The choice of the newest own backup and the questions before a restore.
class RestoreOperation
{
public:
    explicit RestoreOperation(OperationHost *host);

    // The job that restores the addon, or null when there is no backup or the player declines.
    // The question names the folders the addon's row stands for that have a backup.
    RestoreJob *prepare(const AddonRef &addon);
    // Once prepare's question is answered: a job for each such folder, without a question. Saved
    // settings of theirs only fill in a missing file.
    QVector<RestoreJob *> prepareFolded(const AddonRef &addon);
    // The job that puts back the backup an update made, known by its modification time, and
    // then holds the addon at that version; null when it is gone or the player declines.
    RestoreJob *prepareRollBack(const AddonRef &addon, qint64 backupModified, const QString &version);
    // The backup an update made is still there, as the newest or in the history.
    bool hasRollBack(const QString &name, qint64 backupModified);

private:
    using Backup = RestoreJob::Backup;
    // What a restore can do with the addon's saved settings.
    enum class SavedVariables { None, GameRunning, FillIn, Ask };

    Backup findBackup(const QString &name) const;
    Backup rollBackBackup(const QString &name, qint64 backupModified) const;
    // Asks the question, with the saved settings' option where it applies; false on No.
    bool confirmRestore(const QString &question, const QString &name, bool *withSavedVariables);
    // Lets the player pick among the addon's backups, asking choice, or with the newest alone
    // asks question; false on Cancel or No.
    bool chooseRestore(const QString &question, const QString &choice, const QString &name, Backup *chosen,
                       bool *withSavedVariables);
    QStringList foldedWithBackup(const AddonRef &addon) const;
    QString savedCopyOf(const QString &name) const;
    QString gameSavedVariablesOf(const QString &name) const;
    SavedVariables savedVariablesCase(const QString &name) const;
    QString savedVariablesOption(const QString &name) const;

    OperationHost *host;
    AppSettings settings;
};

#endif // ORVANE_RESTOREOPERATION_H
