// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_OPERATIONHOST_H
#define ORVANE_OPERATIONHOST_H

#include "settings/AppSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

// What an operation needs from whoever started it: the settings, questions asked and failures
// shown in the player's window, progress and the archivers' output. Operations never open a
// box themselves; a job ends with its result, and what started it (AddonOperations or a
// batch) shows that here.
class OperationHost
{
public:
    virtual ~OperationHost() = default;

    // The settings as they are when an operation starts.
    virtual AppSettings settings() const = 0;
    // True unless the player answers No.
    virtual bool confirm(const QString &question) = 0;
    // True only on a clear Yes, for what cannot be undone.
    virtual bool confirmStrictly(const QString &question) = 0;
    // The same question with an option the player may tick, ticked at first or not; true unless
    // the answer is No, and optionChosen true only on a clear Yes with the option ticked.
    virtual bool confirmWithOption(const QString &question, const QString &option, bool ticked,
                                   bool *optionChosen)
        = 0;
    // The same with No as the answer Enter gives; true only on a clear Yes.
    virtual bool confirmStrictlyWithOption(const QString &question, const QString &option, bool ticked,
                                           bool *optionChosen)
        = 0;
    // One of the backups, listed newest first with the first selected, and an option the player
    // may tick as in confirmWithOption (none when empty). The index chosen, -1 for none. Where no
    // list can be shown, the question stands for the first.
    virtual int chooseBackup(const QString &question, const QStringList & /*backups*/, const QString &option,
                             bool *optionChosen)
    {
        if (option.isEmpty()) {
            return confirmStrictly(question) ? 0 : -1;
        }
        return confirmStrictlyWithOption(question, option, false, optionChosen) ? 0 : -1;
    }
    virtual void inform(const QString &text) = 0;
    virtual void fail(const QString &text) = 0;
    // The end of a job over several addons: the sentence with the counts and one line per
    // addon that failed.
    virtual void summarize(const QString &text, const QStringList &failures) = 0;
    // The job ended with that many failures, each already shown; the status bar says so.
    virtual void finishWithProblems(int count) = 0;
    // The addon folder is not set; the player is to choose it.
    virtual void requestAddonFolder() = 0;
    // current == total only once the job is all over.
    virtual void progress(int current, int total, const QString &message) = 0;
    // What an external command wrote, for the terminal window.
    virtual void commandFinished(const QString &output, const QString &errors) = 0;
    // An addon was installed or updated; its manifest is at that path.
    virtual void installed(const QString &manifestPath) = 0;

    // Reads the AddOnVersion the manifest at a path gives, 0 when it gives none or cannot be
    // read. It holds nothing of the host, so a job may run it on a worker thread.
    using VersionReader = std::function<int(const QString &manifestPath)>;
    virtual VersionReader addOnVersionReader() const = 0;
    // Reads the version text the manifest at a path gives, the same way and as freely.
    using VersionTextReader = std::function<QString(const QString &manifestPath)>;
    virtual VersionTextReader versionTextReader() const = 0;
    // An install has unpacked the addon into that folder: the host may offer the libraries it
    // needs that the game lacks, and queue them. A new addon is told while it is still in the
    // work folder, before it is put in place; an update once it is in the AddOns folder. Called
    // on the window's thread, between two steps of the job.
    virtual void offerLibraries(const QString & /*title*/, const QString & /*addonFolder*/) { }
};

#endif // ORVANE_OPERATIONHOST_H
