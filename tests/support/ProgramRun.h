// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_PROGRAMRUN_H
#define ORVANE_TEST_PROGRAMRUN_H

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// What a real program wrote and how it ended: its exit status, or -1 when it did not start,
// crashed or was stopped for taking too long.
struct ProgramRun
{
    QByteArray out;
    QByteArray err;
    int status = -1;

    // Runs the program to its end without serving this process's event loop, so for programs
    // that need nothing of the test while they run.
    static ProgramRun of(const QString &program, const QStringList &args,
                         const QString &workingDir = QString(),
                         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    // The outcome of a process that has ended or been killed.
    static ProgramRun outcome(QProcess &process);
};

#endif // ORVANE_TEST_PROGRAMRUN_H
