// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLine.h"
#include "app/CommandLineOptions.h"
#include "app/CommandLineRun.h"
#include "app/Constants.h"
#include "app/InheritedSignals.h"
#include "app/InstanceGuard.h"
#include "app/LaunchWatchdog.h"
#include "app/StopRequest.h"
#include "app/Translations.h"
#include "ui/GameStartWindow.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <strings.h>
#include <unistd.h>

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
    // The window is only made where a display was there to build the application with.
    std::unique_ptr<GameStartWindow> window;
    if (options.window && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        window = std::make_unique<GameStartWindow>();
        run.setView(window.get());
        window->show();
    }
    QObject::connect(&run, &CommandLineRun::finished, [&status](int result) {
        status = result;
        QCoreApplication::quit();
    });
    // Under the watchdog a request to stop is its time limit.
    const StopRequest stopRequest(nullptr);
    QObject::connect(&stopRequest, &StopRequest::requested, &run, [&run] {
        if (LaunchWatchdog::isWatchedChild()) {
            run.stopAtTimeLimit();
        } else {
            run.stopOnRequest();
        }
    });
    QTimer::singleShot(0, &run, &CommandLineRun::start);
    QCoreApplication::exec();
    return status;
}

// Only returns when the command could not be started; nothing of Qt exists before.
int replaceWithCommand(char **command, const InheritedSignals &inherited, int argc, char **argv)
{
    std::fflush(stdout);
    std::fflush(stderr);
    inherited.restore();
    execvp(command[0], command);
    const int error = errno;
    const QCoreApplication app(argc, argv);
    const Translations translations;
    const QString reason
        = QCoreApplication::translate("CommandLineRun", "Could not start %1: %2.")
              .arg(QFile::decodeName(command[0]), QString::fromLocal8Bit(std::strerror(error)));
    writeAndFlush(stderr, (reason + QLatin1Char('\n')).toUtf8());
    return execFailedStatus;
}

// --window before the command, with a display to show it on; read before Qt is started, which
// needs to know whether to open the display.
bool wantsWindow(char **argv, int commandIndex)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
    for (int i = 1; i < commandIndex - 1; ++i) {
        if (strcasecmp(argv[i], "--window") == 0) {
            return true;
        }
    }
    return false;
}

// The work of a command line, without its command. Without a window it needs no display.
int runWork(int argc, char **argv, int commandIndex)
{
    const std::unique_ptr<QCoreApplication> app = wantsWindow(argv, commandIndex)
        ? std::make_unique<QApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    const Translations translations;
    applyCatalogueAddress();
    return runActions(CommandLineOptions::parse(QCoreApplication::arguments()));
}

// The whole run of a command line. With a command, the work is done in a child whose end, in
// any way or at the time limit, is waited for; the command then takes this process over, which
// has built nothing of Qt and holds no guard.
int runCommandLine(int argc, char **argv)
{
    const InheritedSignals inherited;
    const int commandIndex = LaunchWatchdog::commandIndex(argc, argv);
    if (commandIndex == 0) {
        return runWork(argc, argv, 0);
    }
    switch (LaunchWatchdog::split(LaunchWatchdog::timeLimit(argc, argv, commandIndex))) {
    case LaunchWatchdog::Role::Child:
        std::exit(runWork(argc, argv, commandIndex));
    case LaunchWatchdog::Role::Parent:
        break;
    case LaunchWatchdog::Role::Alone:
        runWork(argc, argv, commandIndex);
        break;
    }
    return replaceWithCommand(argv + commandIndex, inherited, argc, argv);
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
