// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileTools.h"
#include "operations/CommandProcess.h"
#include "operations/CommandRunner.h"

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {
// Starts the command and lets the event loop run until it reports; none when it never does.
std::optional<CommandResult> runProcess(const QString &workingDir, const QStringList &args,
                                        const QString &lastArg,
                                        const std::function<void(CommandProcess &)> &whileRunning = {})
{
    // The process has no parent and lives on the stack, so it is gone when the helper returns;
    // callers get a copy of the result and no handle to the process.
    CommandProcess process(nullptr);
    std::optional<CommandResult> result;
    // The connection comes before start(), so a report sent while start() is still running, as a
    // failed start might do, is not missed.
    QObject::connect(&process, &CommandProcess::finished,
                     [&result](const CommandResult &ended) { result = ended; });
    process.start(workingDir, args, lastArg);
    // The callback runs between the start and the wait. It may spin the event loop itself; if the
    // result arrives meanwhile, the wait below ends at once.
    if (whileRunning) {
        whileRunning(process);
    }
    // qWaitFor handles events for up to 20000 ms, and a timeout gives nullopt. Callers therefore
    // check the optional before they read a field of it.
    return QTest::qWaitFor([&result] { return result.has_value(); }, 20000) ? result : std::nullopt;
}
} // namespace

// Checks how a command template becomes an argument list, how CommandProcess runs that list and
// reports its end, and how file names are made fit for a command line. Qt Test calls the private
// slots by name and runs a test once for each row of the slot with the same name plus "_data".
// Tests that start a program go through runProcess().
class TestCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void splitsAtRunsOfBlanks_data();
    void splitsAtRunsOfBlanks();
    void templatesReachTheProgram_data();
    void templatesReachTheProgram();
    void runsInTheWorkingFolder();
    void reportsHowTheCommandEnded_data();
    void reportsHowTheCommandEnded();
    void outputStopsAtNul();
    void cancelEndsTheProgram();
    void closedInputEndsAQuestion();
    void leadingDashGetsDotSlash_data();
    void leadingDashGetsDotSlash();
};

void TestCommandRunner::splitsAtRunsOfBlanks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("parts");

    // Blanks at the ends yield no empty parts: "tar xvf " gives two parts, not a third empty one.
    QTest::newRow("trailing blank") << "tar xvf " << QStringList{"tar", "xvf"};
    QTest::newRow("leading and doubled blanks") << "  tar   xvf" << QStringList{"tar", "xvf"};
    QTest::newRow("tabs") << "\tunzip\t-o\t" << QStringList{"unzip", "-o"};
    QTest::newRow("blanks and tabs mixed") << "unzip \t -o" << QStringList{"unzip", "-o"};
    // Splitting leaves the placeholder alone, so %1 comes back as written.
    QTest::newRow("template with %1") << "tar  cvzf %1.tgz " << QStringList{"tar", "cvzf", "%1.tgz"};
    // Nothing but blanks gives an empty list, not a list holding one empty string.
    QTest::newRow("only blanks") << "  \t " << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestCommandRunner::splitsAtRunsOfBlanks()
{
    QFETCH(QString, command);
    QFETCH(QStringList, parts);

    QCOMPARE(splitAtWhitespace(command), parts);
}

// printf repeats its format for every argument, so "[%s]" shows each one, empty ones too.
void TestCommandRunner::templatesReachTheProgram_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("lastArg");
    QTest::addColumn<QString>("output");

    // The program gets [%s], a, b and then z. An empty part between the two blanks would show up
    // as "[a][][b][z]".
    QTest::newRow("run of blanks acts as one") << "printf [%s] a  b"
                                               << "z"
                                               << "[a][b][z]";
    QTest::newRow("trimmed, tabs split too") << "  printf [%s] a\tb  "
                                             << "z"
                                             << "[a][b][z]";
    // Dropping the empty argument would print "[a]" alone; the second pair of brackets proves that
    // it arrived.
    QTest::newRow("empty last argument is passed") << "printf [%s] a"
                                                   << ""
                                                   << "[a][]";
    // The last argument is added after splitting, so its blank survives. Splitting it too would
    // print "[My][Addon]".
    QTest::newRow("blank inside last argument stays") << "printf [%s] "
                                                      << "My Addon"
                                                      << "[My Addon]";
}

void TestCommandRunner::templatesReachTheProgram()
{
    QFETCH(QString, command);
    QFETCH(QString, lastArg);
    QFETCH(QString, output);
    QTemporaryDir dir;

    const auto result = runProcess(dir.path(), splitAtWhitespace(command), lastArg);

    // The optional is tested first because succeeded() can't be read from an empty one. A failed
    // QVERIFY leaves the test, which also protects the next line.
    QVERIFY(result && result->succeeded());
    QCOMPARE(result->output, output);
}

void TestCommandRunner::runsInTheWorkingFolder()
{
    QTemporaryDir dir;
    FileTools::writeFile(dir.filePath("marker"), "x");

    // The search starts at ".", so the marker is found only if the program runs in the temporary
    // folder. The last argument completes "-name marker".
    const auto result = runProcess(dir.path(), {"find", ".", "-name"}, "marker");

    QVERIFY(result);
    QCOMPARE(result->output, QString("./marker\n"));
}

void TestCommandRunner::reportsHowTheCommandEnded_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("succeeded");

    QTest::newRow("clean exit") << QStringList{"true"} << true << 0 << true;
    QTest::newRow("failure status") << QStringList{"false"} << true << 1 << false;
    // A program that can't start must still report, with started false and -1 as the exit code,
    // instead of leaving the helper to time out.
    QTest::newRow("program does not exist") << QStringList{"orvane-no-such-program"} << false << -1 << false;
    // An empty list, which is what a blank template splits into, has to end in the same way as a
    // missing program.
    QTest::newRow("no program at all") << QStringList{} << false << -1 << false;
}

void TestCommandRunner::reportsHowTheCommandEnded()
{
    QFETCH(QStringList, args);
    QFETCH(bool, started);
    QFETCH(int, exitCode);
    QFETCH(bool, succeeded);
    QTemporaryDir dir;

    const auto result = runProcess(dir.path(), args, QString());

    QVERIFY(result);
    QCOMPARE(result->started, started);
    QCOMPARE(result->exitCode, exitCode);
    QCOMPARE(result->succeeded(), succeeded);
    if (!started) {
        QVERIFY(result->output.isEmpty());
        QVERIFY(result->errors.isEmpty());
    }
}

void TestCommandRunner::outputStopsAtNul()
{
    QTemporaryDir dir;

    // The doubled backslash hands printf the text \000, which it turns into a NUL byte; an
    // argument could not carry that byte itself. The program writes "before", NUL, "after", and
    // the result keeps the part ahead of the NUL.
    const auto result = runProcess(dir.path(), {"printf", "%s\\000after"}, "before");

    QVERIFY(result);
    QCOMPARE(result->output, QString("before"));
}

// No time limit ends a command: only a cancel does, and the result says it did not end by itself.
void TestCommandRunner::cancelEndsTheProgram()
{
    QTemporaryDir dir;

    // The sleep of 30 seconds outlasts the helper's 20, so without a working cancel there would be
    // no result at all. The 200 ms wait lets the program get going before isRunning() is checked.
    const auto result = runProcess(dir.path(), {"sleep"}, "30", [](CommandProcess &process) {
        QTest::qWait(200);
        QVERIFY(process.isRunning());
        process.cancel();
    });

    QVERIFY(result);
    QVERIFY(result->started);
    QVERIFY(!result->finished);
    QVERIFY(!result->succeeded());
}

// An archiver that asks a question reads the end of its input and goes on, instead of waiting.
void TestCommandRunner::closedInputEndsAQuestion()
{
    QTemporaryDir dir;

    // With its input at an end, read fails and leaves the variable empty. The semicolon lets the
    // shell go on to echo, whose status 0 makes the command succeed with "[]".
    const auto result = runProcess(dir.path(), {"sh", "-c", "read answer; echo \"[$answer]\""}, QString());

    QVERIFY(result && result->succeeded());
    QCOMPARE(result->output, QString("[]\n"));
}

void TestCommandRunner::leadingDashGetsDotSlash_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("argument");

    // A program would take "-rf" for options, while "./-rf" names the same file and can't be
    // mistaken for one.
    QTest::newRow("leading dash") << "-rf"
                                  << "./-rf";
    QTest::newRow("plain") << "Addon"
                           << "Addon";
    // A dash matters at the start alone, so this name stays unchanged.
    QTest::newRow("dash inside") << "My-Addon.zip"
                                 << "My-Addon.zip";
}

void TestCommandRunner::leadingDashGetsDotSlash()
{
    QFETCH(QString, name);
    QFETCH(QString, argument);

    QCOMPARE(commandLineName(name), argument);
}

// The macro supplies main() with the application object that the event loop needs. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCommandRunner)
#include "TestCommandRunner.moc"
