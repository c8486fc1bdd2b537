// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLineHost.h"

#include "app/CommandLine.h"
#include "model/AddonManifest.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// Answers the jobs' questions with no one present and turns their reports into lines on standard
// error. inform(), fail() and summarize() end in printLine(), which first wipes a drawn progress
// line; fail(), summarize() and finishWithProblems() can also set a flag that stays set for the
// host's life and is read through hadProblems(). progress() passes its figures to the view, if
// there is one, and then redraws a bar on a terminal or prints new messages elsewhere.
// progressShown links the two kinds of output, as it tells printLine() whether a bar has to go
// first.
constexpr int barWidth = 20;
constexpr int fallbackColumns = 80;

int terminalColumns()
{
    // The width is asked for at each draw, so a resized terminal is followed. The call can succeed
    // and still report 0 columns, which counts as unknown.
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return fallbackColumns;
    }
    return size.ws_col;
}
} // namespace

CommandLineHost::CommandLineHost(const AppSettings &settings, QObject *parent)
    : QObject(parent)
    , appSettings(settings)
    , terminal(isatty(STDERR_FILENO) == 1)
{
}

bool CommandLineHost::confirm(const QString &)
{
    return true;
}

bool CommandLineHost::confirmStrictly(const QString &)
{
    return true;
}

// No one ticks anything here: each option stays as the box would show it at first.
bool CommandLineHost::confirmWithOption(const QString &, const QString &, bool ticked, bool *optionChosen)
{
    *optionChosen = ticked;
    return true;
}

bool CommandLineHost::confirmStrictlyWithOption(const QString &question, const QString &option, bool ticked,
                                                bool *optionChosen)
{
    return confirmWithOption(question, option, ticked, optionChosen);
}

void CommandLineHost::inform(const QString &text)
{
    printLine(text);
}

void CommandLineHost::fail(const QString &text)
{
    problems = true;
    printLine(text);
}

void CommandLineHost::summarize(const QString &text, const QStringList &failures)
{
    // Failures count as problems even when their lines are left out below because they were
    // printed as they came.
    problems = problems || !failures.isEmpty();
    if (!failuresPrinted) {
        for (const QString &failure : failures) {
            printLine(failure);
        }
    }
    printLine(text);
}

void CommandLineHost::finishWithProblems(int count)
{
    problems = problems || count > 0;
}

void CommandLineHost::requestAddonFolder()
{
    // The settings were checked before any job was asked for.
}

void CommandLineHost::progress(int current, int total, const QString &message)
{
    if (view) {
        view->showProgress(current, total, message);
    }
    // An empty message or a full count ends the step, and so does a total of 0, since 0 >= 0.
    // Forgetting the last step lets a later job with the same message print it again.
    if (message.isEmpty() || current >= total) {
        clearProgressLine();
        lastStep.clear();
        return;
    }
    if (terminal) {
        drawProgressLine(current, total, message);
        return;
    }
    if (message != lastStep) {
        lastStep = message;
        printLine(message);
    }
}

void CommandLineHost::commandFinished(const QString &, const QString &)
{
    // The archivers' listings are for the window's terminal; failures come as texts of their own.
}

// Each install the command line asked for tells its own end.
void CommandLineHost::installed(const QString &) { }

void CommandLineHost::offerLibraries(const QString &, const QString &addonFolder)
{
    // Nothing is queued here: the receiver of the signal decides which libraries to fetch.
    emit librariesWanted(addonFolder);
}

void CommandLineHost::printLine(const QString &text)
{
    clearProgressLine();
    QString line = linePrefix.isEmpty() ? text : linePrefix + QStringLiteral(": ") + text;
    // A line break inside a text would split one report over two lines and leave the second
    // without its prefix.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    writeAndFlush(stderr, line.toUtf8() + '\n');
}

void CommandLineHost::clearProgressLine()
{
    // The bar is drawn on a terminal only, so this test also keeps the escape sequence out of a
    // log file.
    if (!progressShown) {
        return;
    }
    progressShown = false;
    writeAndFlush(stderr, QByteArrayLiteral("\r\x1b[K"));
}

void CommandLineHost::drawProgressLine(int current, int total, const QString &message)
{
    // The product is formed in 64 bits, since current * 100 can pass the range of int. A total of
    // 0 gives 0 percent, and the bounds keep the bar's two parts from a negative length.
    const int percent
        = total > 0 ? static_cast<int>(qBound<qint64>(0, qint64(current) * 100 / total, 100)) : 0;
    // 57 percent gives 57 * 20 / 100 = 11 filled places and 9 dashes.
    const int filled = percent * barWidth / 100;
    const QString bar = QStringLiteral(" [") + QString(filled, QLatin1Char('#'))
        + QString(barWidth - filled, QLatin1Char('-')) + QStringLiteral("] ") + QString::number(percent)
        + QLatin1Char('%');
    // A line longer than the terminal would wrap, and the carriage return would no longer reach
    // its start.
    const int room = qMax(0, terminalColumns() - 1 - bar.size());
    QString text = message;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // With 80 columns and " [" to "57%" taking 27, the room is 80 - 1 - 27 = 52: a longer message
    // is cut to 49 characters and three dots.
    if (text.size() > room) {
        text = text.left(qMax(0, room - 3)) + QStringLiteral("...");
    }
    progressShown = true;
    writeAndFlush(stderr, QByteArrayLiteral("\r\x1b[K") + (text + bar).toUtf8());
}

OperationHost::VersionReader CommandLineHost::addOnVersionReader() const
{
    return addOnVersionOf;
}

OperationHost::VersionTextReader CommandLineHost::versionTextReader() const
{
    return versionTextOf;
}
