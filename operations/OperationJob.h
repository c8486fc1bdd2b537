// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_OPERATIONJOB_H
#define ORVANE_OPERATIONJOB_H

#include "settings/AppSettings.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class OperationHost;

// One queued operation on the addon folders. The questions are all asked before it is made;
// it runs when the queue starts it and says once that it has ended, with its result. It shows
// no end of its own: whoever started it decides whether a failure gets a box, a line in a
// summary, or nothing.
class OperationJob : public QObject
{
    Q_OBJECT

public:
    enum class Result { Done, Failed, Cancelled };

    OperationJob(OperationHost *host, const QStringList &folders);

    // Whether it works on that addon folder, so that none is queued twice. An entry may bring
    // thousands of folders, so they are held as a set.
    bool worksOn(const QString &folder) const { return addonFolders.contains(folder); }
    virtual void start() = 0;
    // Stops at the next point where the addon folder and the older backup are still as they
    // were; finished() follows, with the result Cancelled. A job past the point where it could
    // stop ends as it would have.
    virtual void cancel();
    // A download it may start before its turn; false when it has none (left) to start.
    virtual bool startDownload() { return false; }
    virtual bool isDownloading() const { return false; }

    bool isCancelled() const { return cancelled; }
    // How it ended, once finished() has come.
    Result result() const { return outcome; }
    // Why it failed, as a box of its own says it: "Could not <step> <addon>: <reason>."; empty
    // unless it failed.
    const QString &errorText() const { return error; }

signals:
    void finished();
    void downloadEnded();

protected:
    // Ends the job, once: done when the text is empty, failed with it otherwise.
    void finish(const QString &errorText = QString());
    void finishCancelled();

    OperationHost *const host;
    const AppSettings settings;

private:
    void end(Result result, const QString &errorText);

    const QSet<QString> addonFolders;
    bool cancelled = false;
    bool ended = false;
    Result outcome = Result::Done;
    QString error;
};

#endif // ORVANE_OPERATIONJOB_H
