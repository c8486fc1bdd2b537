// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ProgramRun.h"

#include <QProcess>

// Runs a program while blocking the caller, then turns the ended QProcess into its two outputs and
// a status.
ProgramRun ProgramRun::of(const QString &program, const QStringList &args, const QString &workingDir,
                          const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    process.start(program, args);
    // The limit is ten minutes. The wait also fails at once when the program could not start;
    // kill() then has nothing to end, and outcome() still reports -1.
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
    }
    return outcome(process);
}

ProgramRun ProgramRun::outcome(QProcess &process)
{
    // A program that never started still has exit status NormalExit, so the start error must be
    // checked as well.
    const bool normal
        = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart;
    return {process.readAllStandardOutput(), process.readAllStandardError(),
            normal ? process.exitCode() : -1};
}
