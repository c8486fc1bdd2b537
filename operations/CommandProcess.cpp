// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/CommandProcess.h"

#include <QTimer>

namespace {
// The terminal window shows the text up to the first NUL byte.
QString textUpToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}
} // namespace

CommandProcess::CommandProcess(QObject *parent)
    : QObject(parent)
{
    connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this] { report(true); });
    connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            report(false);
        }
    });
}

// A program still running as its owner goes is killed; QProcess reaps it.
CommandProcess::~CommandProcess()
{
    reported = true;
    if (isRunning()) {
        process.kill();
    }
}

void CommandProcess::start(const QString &workingDir, QStringList args, const QString &lastArg)
{
    reported = false;
    process.setWorkingDirectory(workingDir);
    const QString program = args.isEmpty() ? QString() : args.takeFirst();
    args.append(lastArg);
    if (program.isEmpty()) {
        // QProcess reports an empty program only through a warning; the answer comes later
        // all the same, as it would for any other program.
        QTimer::singleShot(0, this, [this] { report(false); });
        return;
    }
    process.start(program, args, QIODevice::ReadWrite);
    process.closeWriteChannel();
}

void CommandProcess::cancel()
{
    if (isRunning()) {
        process.kill();
    }
}

void CommandProcess::report(bool started)
{
    if (reported) {
        return;
    }
    reported = true;
    CommandResult result;
    result.started = started;
    result.finished = started && process.exitStatus() == QProcess::NormalExit;
    if (result.finished) {
        result.exitCode = process.exitCode();
    }
    if (started) {
        result.output = textUpToNul(process.readAllStandardOutput());
        result.errors = textUpToNul(process.readAllStandardError());
    }
    emit finished(result);
}
