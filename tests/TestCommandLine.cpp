// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "app/CommandLineOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {
// The expected outputs in this test are put together from these constants: the banner, then the
// help, the version or an unknown-option message, then the closing line. Whole texts are compared,
// so one changed tab or newline in what the program prints fails the rows.
const QString banner = QStringLiteral("orvane TESO addon manager\n"
                                      "Created by: the Orvane developers <developers@orvane.example>\n\n");
const QString closing
    = QStringLiteral("Launch this application without any parameters to see its main functional\n\n");
// A change to the program's usage text has to be made here too, tabs included. TestCommandLineRun
// looks for the --update-all line of this usage in the error stream after wrong options.
const QString help = QStringLiteral(
    "Usage orvane [options]\n"
    "Valid options:\n"
    "-h, -H, --help\t\tshow this help\n"
    "-v, -V, --version\tdisplay version\n"
    "--list\t\t\tlist the installed addons, one tab-separated line each\n"
    "--list --json\t\tlist the installed addons as JSON\n"
    "--list --refresh\task the catalogue service first, even with a kept copy\n"
    "--update-all\t\tupdate every installed addon that has an update\n"
    "--backup-all\t\tback up every installed addon\n"
    "--install NAME...\tinstall addons of the catalogue by folder name or UID\n"
    "--export FILE\t\twrite the installed addons to an addon list file\n"
    "--import FILE\t\tinstall the addons of an addon list file that are missing here\n"
    "--server NAME\t\twork on one chosen game folder: of the server NAME (live, liveeu, pts), "
    "or the AddOns folder NAME\n"
    "--catalogue-wait S\twait at most S seconds (5) for the catalogue service, then use the kept "
    "copy\n"
    "--time-limit S\t\tstop the work after S seconds (60), leaving every folder whole\n"
    "--window\t\tshow the progress in a window too, with Start the game now (with --update-all and --)\n"
    "... -- COMMAND...\tthen run COMMAND, such as the game, whatever the outcome\n"
    "Exit status: 0 done, 1 already running, 2 an addon or the settings failed, "
    "64 wrong options\n\n");
const QString version = QStringLiteral("orvane v.1.0-8\n\n");

// The option is put in exactly as typed: "--Foo" keeps its capital, and an empty argument leaves
// nothing between "Unknown option " and the line break.
QString unknown(const QString &option)
{
    return QStringLiteral("Unknown option %1\nLaunch orvane -h or orvane --help for help\n\n").arg(option);
}

} // namespace

// Checks what the program prints and how it reads its arguments. The answers tests start the built
// binary and compare its whole standard output and exit status, also under another name, in German
// and without a display. optionsRead calls the parser directly, so its rows can tell the action,
// the names and the trailing command apart without doing any of the work.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void programNameWithoutFolders();
    void startedThroughPathOrSearchPath();
    void germanAnswer();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void optionsRead_data();
    void optionsRead();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-h") << QStringList{"-h"} << banner + help + closing;
    QTest::newRow("-H") << QStringList{"-H"} << banner + help + closing;
    QTest::newRow("--HELP") << QStringList{"--HELP"} << banner + help + closing;
    QTest::newRow("-v") << QStringList{"-v"} << banner + version + closing;
    QTest::newRow("--Version") << QStringList{"--Version"} << banner + version + closing;
    // One dash goes with the single letters only: "-h" is help, but "-help" is echoed as unknown.
    QTest::newRow("-help is unknown") << QStringList{"-help"} << banner + unknown("-help") + closing;
    // Only the first argument counts here: "x" is reported, and the "--help" after it is not acted
    // on.
    QTest::newRow("first argument decides") << QStringList{"x", "--help"} << banner + unknown("x") + closing;
    QTest::newRow("case kept in echo") << QStringList{"--Foo"} << banner + unknown("--Foo") + closing;
    // An empty argument is still an argument, so it is answered as an unknown option rather than
    // treated like a start without parameters.
    QTest::newRow("empty argument") << QStringList{""} << banner + unknown("") + closing;
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const ProgramRun run = ProgramRun::of(ORVANE_BINARY, args);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    // The status is 0 in every row, the unknown options included: the old style of options answers
    // and does not fail.
    QCOMPARE(run.status, 0);
}

void TestCommandLine::programNameWithoutFolders()
{
    // The name is what follows the last slash; without a slash the whole text is the name.
    QCOMPARE(programNameFrom("/usr/local/bin/tool"), QString("tool"));
    QCOMPARE(programNameFrom("tool"), QString("tool"));
}

void TestCommandLine::startedThroughPathOrSearchPath()
{
    QTemporaryDir bin;
    const QString tool = bin.filePath("tool");
    // The link gives the same binary a second name, so the output shows whether the program names
    // itself after the way it was started.
    QVERIFY(QFile::link(ORVANE_BINARY, tool));
    // replace() changes a string in place, hence the copy of the constant. Matching "orvane TESO"
    // renames only the first banner line; the second line, with the developers' address, stays as
    // it is.
    const QString expected
        = QString(banner).replace("orvane TESO", "tool TESO") + "tool v.1.0-8\n\n" + closing;

    const ProgramRun byPath = ProgramRun::of(tool, {"--version"});
    QCOMPARE(QString::fromUtf8(byPath.out), expected);
    QCOMPARE(byPath.status, 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The folder with the link goes in front of the inherited search path, so the shell finds this
    // "tool" before any other. Started this way, the program gets a bare name without a folder.
    env.insert("PATH", bin.path() + ":" + env.value("PATH"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram("/bin/sh");
    process.setArguments({"-c", "tool --version"});
    process.start();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
    QCOMPARE(process.exitCode(), 0);
}

void TestCommandLine::germanAnswer()
{
    QTranslator german;
    // The expected text is made in this process by the same function, with the German translation
    // installed for that one call.
    QVERIFY(german.load(":/i18n/mainwindow_de.qm"));
    QCoreApplication::installTranslator(&german);
    const QString expected = commandLineAnswer({"orvane", "--help"});
    QCoreApplication::removeTranslator(&german);
    // With the translator gone the answer must differ. Otherwise a translation without effect
    // would let an English output pass as German below.
    QVERIFY(expected != commandLineAnswer({"orvane", "--help"}));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG, so one inherited from the desktop would decide
    // the language instead of the value set below.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        env.remove(name);
    }
    env.insert("LANG", "de_DE.UTF-8");
    const ProgramRun run = ProgramRun::of(ORVANE_BINARY, {"--help"}, QString(), env);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QCOMPARE(run.status, 0);
}

void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing set") << QStringList{"--version"} << QString() << QString()
                                 << banner + version + closing;
    // Named, but no display can be opened.
    QTest::newRow("xcb without DISPLAY")
        << QStringList{"--help"} << "xcb" << QString() << banner + help + closing;
    // The variable is set, but no compositor listens on a socket of that name, so a program that
    // tried to connect before answering would fail.
    QTest::newRow("wayland socket that is not there")
        << QStringList{"--version"} << QString() << "orvane-absent-wayland" << banner + version + closing;
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(QString, wayland);
    QFETCH(QString, expected);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variables of the session running the tests are removed first. An empty column then means
    // that the variable is not set at all, not that it is set to nothing.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(name);
    }
    if (!platform.isEmpty()) {
        env.insert("QT_QPA_PLATFORM", platform);
    }
    if (!wayland.isEmpty()) {
        env.insert("WAYLAND_DISPLAY", wayland);
    }
    const ProgramRun run = ProgramRun::of(ORVANE_BINARY, args, QString(), env);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QCOMPARE(run.status, 0);
}

void TestCommandLine::optionsRead_data()
{
    using Action = CommandLineOptions::Action;
    QTest::addColumn<QStringList>("args");
    // The action is kept as an int, which a test column can hold without registering the enum as a
    // metatype.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("wrong");
    QTest::newRow("list") << QStringList{"--list"} << int(Action::List) << false << QStringList()
                          << QStringList() << false;
    QTest::newRow("json first") << QStringList{"--json", "--list"} << int(Action::List) << true
                                << QStringList() << QStringList() << false;
    // The first "--" ends the program's own options: "A" and "7" are names, while the second
    // "--install" belongs to the command and starts no new action.
    QTest::newRow("names, then the command")
        << QStringList{"--install", "A", "7", "--", "game", "--install"} << int(Action::Install) << false
        << QStringList{"A", "7"} << QStringList{"game", "--install"} << false;
    // The list file does not appear among the names; that list is for --install.
    QTest::newRow("a list file, then the command")
        << QStringList{"--import", "list.json", "--", "game"} << int(Action::Import) << false << QStringList()
        << QStringList{"game"} << false;
    QTest::newRow("launch option") << QStringList{"--update-all", "--", "%command%"} << int(Action::UpdateAll)
                                   << false << QStringList() << QStringList{"%command%"} << false;
    QTest::newRow("old option before a command") << QStringList{"-v", "--", "game"} << int(Action::Answer)
                                                 << false << QStringList() << QStringList{"game"} << false;
    // An unknown first option leads to an answer, not to a usage error, and the --list after it
    // has no effect.
    QTest::newRow("unknown first option") << QStringList{"--foo", "--list"} << int(Action::Answer) << false
                                          << QStringList() << QStringList() << false;
    // The command is read even though the options are wrong, so it can still be run after the
    // error is shown.
    QTest::newRow("nothing before the command") << QStringList{"--", "game"} << int(Action::Answer) << false
                                                << QStringList() << QStringList{"game"} << true;
}

void TestCommandLine::optionsRead()
{
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(bool, json);
    QFETCH(QStringList, names);
    QFETCH(QStringList, command);
    QFETCH(bool, wrong);
    // The parser expects the program's name as the first element, as in the arguments of a
    // process.
    const CommandLineOptions options = CommandLineOptions::parse(QStringList{"orvane"} + args);
    QCOMPARE(int(options.action), action);
    QCOMPARE(options.json, json);
    QCOMPARE(options.names, names);
    QCOMPARE(options.command, command);
    // Only the presence of an error is compared here; its wording is covered by wrongOptions in
    // TestCommandLineRun.
    QCOMPARE(!options.usageError.isEmpty(), wrong);
}

// The test runs on a core application, so it needs no display itself.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
