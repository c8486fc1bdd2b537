// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLOPERATION_H
#define ORVANE_INSTALLOPERATION_H

#include "operations/AddonRef.h"
#include "settings/AppSettings.h"

#include <QUrl>

class InstallJob;
class OperationHost;

// The checks and questions before an install, reinstall or update from the catalogue.
class InstallOperation
{
public:
    explicit InstallOperation(OperationHost *host);

    // The job that installs the addon, or null when it may not or the player declines. With
    // withLibraries, the question carries a tick box for the libraries it needs, ticked at first.
    InstallJob *prepare(const AddonRef &addon, bool *withLibraries = nullptr);
    // The job that updates the addon without a question (the player was asked for them all),
    // or null with the reason in problem.
    InstallJob *prepareUpdate(const AddonRef &addon, QString *problem);
    // The job that installs or updates a library the player agreed to, or null with the reason
    // in problem: a folder of its name that is no addon is never replaced without a question.
    InstallJob *prepareLibrary(const AddonRef &addon, QString *problem);
    // The job that installs an addon asked for where no one answers a question, or null with the
    // reason in problem: a folder of its name that is no addon is never moved aside then.
    InstallJob *prepareUnattended(const AddonRef &addon, QString *problem);

private:
    InstallJob *prepareWithoutMoving(const AddonRef &addon, const QString &inTheWay, QString *problem);
    QString addonFolder(const QString &name) const;
    bool isInTheWay(const QString &target) const;
    // movedTo is where a folder in the way goes, empty when none is.
    bool confirmInstall(const AddonRef &addon, const QString &movedTo, bool *withLibraries) const;
    QString unusableReason(const QString &manifestPath, const QString &name, const QUrl &url) const;
    InstallJob *makeJob(const AddonRef &addon, const QString &movedTo, QString *problem) const;

    OperationHost *host;
    AppSettings settings;
};

#endif // ORVANE_INSTALLOPERATION_H
