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
// it runs when the queue starts it and says once that it has ended.
class OperationJob : public QObject
{
    Q_OBJECT

public:
    OperationJob(OperationHost *host, const QStringList &folders);

    // Whether it works on that addon folder, so that none is queued twice. An entry may bring
    // thousands of folders, so they are held as a set.
    bool worksOn(const QString &folder) const { return addonFolders.contains(folder); }
    virtual void start() = 0;
    // Stops at the next point where the addon folder and the older backup are still as they
    // were; finished() follows, and no box is shown.
    virtual void cancel();
    // A download it may start before its turn; false when it has none (left) to start.
    virtual bool startDownload() { return false; }
    virtual bool isDownloading() const { return false; }

    bool isCancelled() const { return cancelled; }
    // The failures it reported, each already shown.
    int problems() const { return problemCount; }

signals:
    void finished();
    void downloadEnded();

protected:
    void finish(int problems);

    OperationHost *const host;
    const AppSettings settings;

private:
    const QSet<QString> addonFolders;
    bool cancelled = false;
    bool ended = false;
    int problemCount = 0;
};

#endif // ORVANE_OPERATIONJOB_H
