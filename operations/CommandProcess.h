// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDPROCESS_H
#define ORVANE_COMMANDPROCESS_H

#include "operations/CommandRunner.h"

#include <QObject>
#include <QProcess>

// Runs one external command without a shell and without blocking: args[0] with the remaining
// args and lastArg, in workingDir. There is no time limit; cancel() ends the program.
class CommandProcess : public QObject
{
    Q_OBJECT

public:
    explicit CommandProcess(QObject *parent);
    ~CommandProcess() override;

    void start(const QString &workingDir, QStringList args, const QString &lastArg);
    // Kills the program; finished() still follows, with result.finished false.
    void cancel();
    bool isRunning() const { return process.state() != QProcess::NotRunning; }

signals:
    // Emitted once per start, also when the program could not be started.
    void finished(const CommandResult &result);

private:
    void report(bool started);

    QProcess process;
    bool reported = true;
};

#endif // ORVANE_COMMANDPROCESS_H
