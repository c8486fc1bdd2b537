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

private:
    using Backup = RestoreJob::Backup;
    // What a restore can do with the addon's saved settings.
    enum class SavedVariables { None, GameRunning, FillIn, Ask };

    Backup findBackup(const QString &name) const;
    QStringList foldedWithBackup(const AddonRef &addon) const;
    QString savedCopyOf(const QString &name) const;
    QString gameSavedVariablesOf(const QString &name) const;
    SavedVariables savedVariablesCase(const QString &name) const;
    QString savedVariablesOption(const QString &name) const;

    OperationHost *host;
    AppSettings settings;
};

#endif // ORVANE_RESTOREOPERATION_H
