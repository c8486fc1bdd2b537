// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLine.h"
#include "app/CommandLineOptions.h"
#include "app/CommandLineRun.h"
#include "app/Constants.h"
#include "app/InheritedSignals.h"
#include "app/InstanceGuard.h"
#include "app/Translations.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>
#include <vector>

namespace {
constexpr int usageStatus = 64;
constexpr int execFailedStatus = 127;

int answerCommandLine(const QStringList &arguments)
{
    try {
        writeAndFlush(stdout, commandLineAnswer(arguments).toUtf8());
    } catch (const std::exception &) {
        return 1;
    }
    return 0;
}

// A mirror of the catalogue service, or a test's own server, may stand in for the built-in one.
void applyCatalogueAddress()
{
    const QString base = qEnvironmentVariable("ORVANE_CATALOGUE_BASE_URL");
    if (!base.isEmpty()) {
        setCatalogueBaseUrl(base);
    }
}

int runActions(const CommandLineOptions &options)
{
    if (!options.usageError.isEmpty()) {
        // Before a command only the reason: the game is to start, not a page of help.
        const QString name = programNameFrom(options.answerArguments.value(0));
        const QString usage
            = options.command.isEmpty() ? QLatin1Char('\n') + commandLineUsage(name) : QString();
        writeAndFlush(stderr, (options.usageError + QLatin1Char('\n') + usage).toUtf8());
        return usageStatus;
    }
    if (options.action == CommandLineOptions::Action::Answer) {
        return answerCommandLine(options.answerArguments);
    }
    int status = CommandLineRun::Failed;
    CommandLineRun run(options, nullptr);
    QObject::connect(&run, &CommandLineRun::finished, [&status](int result) {
        status = result;
        QCoreApplication::quit();
    });
    QTimer::singleShot(0, &run, &CommandLineRun::start);
    QCoreApplication::exec();
    return status;
}

// Only returns when the command could not be started.
int replaceWith(const QStringList &command, const InheritedSignals &inherited)
{
    std::vector<QByteArray> encoded;
    for (const QString &argument : command) {
        encoded.push_back(QFile::encodeName(argument));
    }
    std::vector<char *> argv;
    for (QByteArray &argument : encoded) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    inherited.restore();
    execvp(argv.front(), argv.data());
    const int error = errno;
    const QString reason = QCoreApplication::translate("CommandLineRun", "Could not start %1: %2.")
                               .arg(command.first(), QString::fromLocal8Bit(std::strerror(error)));
    writeAndFlush(stderr, (reason + QLatin1Char('\n')).toUtf8());
    return execFailedStatus;
}

// The whole run of a command line; the guard, the jobs and their child processes have all gone
// when the command takes the process over.
int runCommandLine(int argc, char **argv)
{
    const InheritedSignals inherited;
    const QCoreApplication app(argc, argv);
    const Translations translations;
    applyCatalogueAddress();
    const CommandLineOptions options = CommandLineOptions::parse(QCoreApplication::arguments());
    const int status = runActions(options);
    if (options.command.isEmpty()) {
        return status;
    }
    return replaceWith(options.command, inherited);
}
} // namespace

int main(int argc, char **argv)
{
    // A GUI application aborts when it cannot open a display, so a command line is answered
    // before one is built: "orvane --help" must answer in any terminal, and the actions run
    // without one.
    if (argc > 1) {
        return runCommandLine(argc, argv);
    }

    QApplication app(argc, argv);
    const Translations translations;
    applyCatalogueAddress();

    InstanceGuard guard;
    if (!guard.acquire()) {
        MessageBox::warning(nullptr, QObject::tr("Already Running"), QObject::tr("Orvane Already Running"),
                            QMessageBox::Ok);
        return 1;
    }

    auto *window = new MainWindow;
    window->show();
    const int result = QApplication::exec();
    delete window;
    return result;
}
