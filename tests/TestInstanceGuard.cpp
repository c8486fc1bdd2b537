// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ProgramRun.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

// Real instances of the program on a private X server, so that the refusal box of a
// second instance can be seen and closed the way a user would.
class TestInstanceGuard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test and cleanupTestCase once after the last. A slot
    // ending in _data fills the rows for the test it is named after, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void secondInstanceIsRefused();
    void startAfterKillSucceeds();
    void otherTemporaryFolderIsRefused();
    void commandLineWhileWindowOpen_data();
    void commandLineWhileWindowOpen();

private:
    std::unique_ptr<QProcess> startInstance(const QString &tmpdir = QString());
    ProgramRun xdotool(const QStringList &args) const;
    QString findWindow(const QStringList &searchArgs) const;
    bool windowAppears(const QStringList &searchArgs, int timeoutMs);
    bool boxAppears(int timeoutMs) { return windowAppears({"--name", "^Already Running$"}, timeoutMs); }
    bool mainWindowAppears(const QProcess &process)
    {
        return windowAppears({"--onlyvisible", "--pid", QString::number(process.processId())}, 20000);
    }
    bool pressReturnOn(const QString &title, QProcess &owner);
    void stop(QProcess &process);

    QProcess xvfb;
    QString display;
    QTemporaryDir home;
    // The instances' own temporary folder, so that other runs on this machine never share
    // the guard's keys with them.
    QTemporaryDir tmp;
};

void TestInstanceGuard::initTestCase()
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()
        || QStandardPaths::findExecutable("xdotool").isEmpty()) {
        QFAIL("Xvfb and xdotool are needed; scripts/test installs them");
    }
    // A server that starts over whenever its last client leaves, as after every xdotool call
    // here, turns away a window that connects meanwhile: -noreset keeps it up.
    xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1920x1080x24"});
    QVERIFY(xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), 10000);
    display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
    // An empty addon folder on a catalogue address nobody answers keeps the instance idle.
    QDir(home.path()).mkpath(".config/orvane");
    QFile config(home.filePath(".config/orvane/config.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[General]\naddonFolderPath=" + home.filePath("AddOns").toUtf8() + "\n");
}

void TestInstanceGuard::cleanupTestCase()
{
    xvfb.terminate();
    xvfb.waitForFinished();
}

std::unique_ptr<QProcess> TestInstanceGuard::startInstance(const QString &tmpdir)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.insert("HOME", home.path());
    // Set explicitly, because a value inherited from the caller's environment would take
    // precedence over HOME and lead the instance to the real settings.
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("TMPDIR", tmpdir.isEmpty() ? tmp.path() : tmpdir);
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(ORVANE_BINARY), QStringList());
    return process;
}

ProgramRun TestInstanceGuard::xdotool(const QStringList &args) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    return ProgramRun::of("xdotool", args, QString(), env);
}

// The id of the first window that matches, or nothing.
QString TestInstanceGuard::findWindow(const QStringList &searchArgs) const
{
    const ProgramRun search = xdotool(QStringList{"search"} + searchArgs);
    return QString::fromLatin1(search.out).section('\n', 0, 0).trimmed();
}

bool TestInstanceGuard::windowAppears(const QStringList &searchArgs, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (!findWindow(searchArgs).isEmpty()) {
            return true;
        }
        QTest::qWait(100);
    }
    return false;
}

bool TestInstanceGuard::pressReturnOn(const QString &title, QProcess &owner)
{
    // The box can be found before it is viewable, and a key sent then is lost: retry
    // until its process has ended.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QString box = findWindow({"--onlyvisible", "--name", "^" + title + "$"});
        // The key goes to the focused window as the keyboard's own: sent to the box by its id,
        // the release would go to a window that the press has closed, fail, and leave Return
        // held down for the next box. The release is sent again whatever happened to the press.
        if (!box.isEmpty() && xdotool({"windowfocus", "--sync", box}).status == 0) {
            xdotool({"key", "Return"});
        }
        xdotool({"keyup", "Return"});
        if (owner.waitForFinished(300)) {
            return true;
        }
    }
    return false;
}

void TestInstanceGuard::stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

void TestInstanceGuard::secondInstanceIsRefused()
{
    auto first = startInstance();
    QVERIFY(mainWindowAppears(*first));

    auto second = startInstance();
    QVERIFY(boxAppears(20000));
    QCOMPARE(second->state(), QProcess::Running);
    QVERIFY(pressReturnOn("Already Running", *second));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);

    stop(*first);
    auto third = startInstance();
    QVERIFY(mainWindowAppears(*third));
    // The guard must be free again once its holder has ended normally.
    QVERIFY(!boxAppears(1000));
    stop(*third);
}

void TestInstanceGuard::startAfterKillSucceeds()
{
    auto first = startInstance();
    QVERIFY(mainWindowAppears(*first));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the first instance gets no chance to clean up. Waiting here
    // makes sure it is gone before the next one starts.
    QVERIFY(first->waitForFinished(10000));

    auto next = startInstance();
    QVERIFY(mainWindowAppears(*next));
    QVERIFY(!boxAppears(1000));
    QCOMPARE(next->state(), QProcess::Running);
    stop(*next);
}

// The guard goes by the settings folder, which another temporary folder does not change.
void TestInstanceGuard::otherTemporaryFolderIsRefused()
{
    auto first = startInstance();
    QVERIFY(mainWindowAppears(*first));

    // Declared before the second process, so it is destroyed after it and the folder outlasts its
    // user.
    QTemporaryDir otherTmp;
    auto second = startInstance(otherTmp.path());
    QVERIFY(boxAppears(20000));
    QVERIFY(pressReturnOn("Already Running", *second));
    QCOMPARE(second->exitCode(), 1);
    stop(*first);
}

void TestInstanceGuard::commandLineWhileWindowOpen_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("update refused") << QStringList{"--update-all"} << 1 << QByteArray("already running");
    QTest::newRow("backup refused") << QStringList{"--backup-all"} << 1 << QByteArray("already running");
    QTest::newRow("the command still runs")
        << QStringList{"--update-all", "--", "sh", "-c", "exit 9"} << 9 << QByteArray("already running");
    // A list takes no guard; with no catalogue kept it says so rather than call every addon unknown.
    QTest::newRow("a list answers") << QStringList{"--list"} << 2 << QByteArray("No catalogue is known yet");
}

// The window and the command line share one guard.
void TestInstanceGuard::commandLineWhileWindowOpen()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    QVERIFY(QDir(home.path()).mkpath("AddOns"));
    auto window = startInstance();
    QVERIFY(mainWindowAppears(*window));

    QProcess run;
    // Copying the window's environment keeps both on the same home and temporary folders. Without
    // the display variables, the run has to manage with no X server.
    QProcessEnvironment env = window->processEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(ORVANE_BINARY), args);
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), status);
    const QByteArray errors = run.readAllStandardError();
    // An empty expected message demands that nothing at all is written to standard error.
    QVERIFY2(message.isEmpty() ? errors.isEmpty() : errors.contains(message), errors.constData());
    QCOMPARE(window->state(), QProcess::Running);
    stop(*window);
}

// The test itself needs no display: only the instances it starts open windows, on the server
// started in initTestCase.
QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "TestInstanceGuard.moc"
