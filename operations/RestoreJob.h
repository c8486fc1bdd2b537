// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_RESTOREJOB_H
#define ORVANE_RESTOREJOB_H

#include "operations/OperationJob.h"

#include <QFileInfo>
#include <memory>

class CommandProcess;
struct CommandResult;
class WorkFolder;

// Puts an addon back from the backup chosen before it was queued: a plain copy, or an archive
// unpacked in a private work folder. The saved settings come back too when the player said so.
class RestoreJob : public OperationJob
{
    Q_OBJECT

public:
    struct Backup
    {
        QFileInfo file;
        QString suffix; // empty for the plain copy
    };

    RestoreJob(OperationHost *host, const QString &name, const QString &title, const Backup &backup,
               bool withSavedVariables);
    ~RestoreJob() override;

    void start() override;
    void cancel() override;
    // A roll back holds the addon at the version it brings back.
    void setHoldAfter(bool hold) { holdAfter = hold; }

private:
    struct Prepared
    {
        std::shared_ptr<WorkFolder> work;
        QString problem;
    };

    void extract(const Prepared &prepared);
    void extracted(const CommandResult &result);
    void putInPlace(const QString &source);
    void ended(const QString &problem);
    void report(const QString &problem);
    QString extractTemplate() const;

    const QString name;
    const QString title;
    const Backup backup;
    const bool withSavedVariables;
    bool holdAfter = false;
    std::shared_ptr<WorkFolder> work;
    CommandProcess *process = nullptr;
};

#endif // ORVANE_RESTOREJOB_H
