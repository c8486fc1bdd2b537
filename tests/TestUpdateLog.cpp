// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileTools.h"
#include "WindowFixture.h"
#include "model/UpdateLog.h"
#include "ui/MainWindow.h"

#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = FileTools;

// Builds one finished run as it lies on disk: header, one tab-separated line, end mark. The index
// makes the runs differ. With lineBytes 40000 and a two-digit index a run takes 40101 bytes.
QByteArray oldRun(int index, int lineBytes)
{
    return "# run 2026-01-01T00:00:00\n2026-01-01T00:00:00\tlive\t" + QByteArray(lineBytes, 'x') + ' '
        + QByteArray::number(index) + "\n# end 2026-01-01T00:00:01 updated=" + QByteArray::number(index)
        + " failed=0\n";
}
} // namespace

// Both tests write a run through UpdateLog and look at what is left: bounded() reads the log file
// back, outcomeShownOnce() reads it through two windows in turn.
class TestUpdateLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bounded_data();
    void bounded();
    void outcomeShownOnce();

private:
    QTemporaryDir state;
};

void TestUpdateLog::init()
{
    QVERIFY(state.isValid());
    // Set again before each test and each data row, because cleanup() takes it away.
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
}

void TestUpdateLog::cleanup()
{
    qunsetenv("XDG_STATE_HOME");
    QFile::remove(UpdateLog::filePath());
    QFile::remove(UpdateLog::shownMarkerPath());
}

void TestUpdateLog::bounded_data()
{
    QTest::addColumn<int>("runsBefore");
    QTest::addColumn<int>("lineBytes");
    QTest::addColumn<int>("runsAfter");
    QTest::newRow("a few runs") << 3 << 10 << 4;
    QTest::newRow("more than 200 runs") << 250 << 10 << 200;
    // 24 old runs take about 962 kB, and the new run makes the 25th.
    QTest::newRow("runs past 1 MiB") << 40 << 40000 << 25;
    // The old run alone is past the limit, so just the new one can stay.
    QTest::newRow("one run past 1 MiB") << 1 << 2000000 << 1;
}

// The oldest runs go first; the new run is always kept, within 1 MiB with its end.
void TestUpdateLog::bounded()
{
    QFETCH(int, runsBefore);
    QFETCH(int, lineBytes);
    QFETCH(int, runsAfter);
    QByteArray before;
    for (int i = 0; i < runsBefore; ++i) {
        before += oldRun(i, lineBytes);
    }
    H::writeFile(UpdateLog::filePath(), before);

    UpdateLog log;
    QVERIFY(log.begin());
    log.line("liveeu (Steam)", "Updated Foo 1 \u2192 2");
    // 100 lines of 20000 characters are 2 MB, so the new run would pass the limit even with no old
    // run before it.
    for (int i = 0; i < 100; ++i) {
        log.line("live", QString(20000, 'y'));
    }
    log.end(1, 0);

    const QByteArray after = H::readFile(UpdateLog::filePath());
    QVERIFY(after.size() <= UpdateLog::maxBytes);
    QCOMPARE(after.count("# run "), runsAfter);
    // The run's first line and its end mark must both survive, so whatever is shortened lies
    // between them.
    QVERIFY(after.contains("\tliveeu (Steam)\tUpdated Foo 1 \u2192 2\n"));
    QVERIFY(after.endsWith(" updated=1 failed=0\n"));
    const std::optional<UpdateLog::Outcome> outcome = UpdateLog::lastOutcome();
    QVERIFY(outcome);
    QCOMPARE(outcome->updated, 1);
}

// The next window after a run tells its outcome on the status bar's left, and only that one.
void TestUpdateLog::outcomeShownOnce()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    // With an addon in place, no first-start question comes.
    fixture.addons.addAddon("Alpha", "Alpha", "1.0");
    fixture.serveCatalogue({});
    UpdateLog log;
    QVERIFY(log.begin());
    // The run has to be finished before the window exists, as the window tells of a run that came
    // before it.
    log.end(3, 1);
    const QString shown("Before the last game start: 3 updated, 1 failed");

    std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    QTRY_COMPARE(window->statusBar()->currentMessage(), shown);
    // The first window must be gone before the second opens, which then finds the outcome already
    // told.
    window.reset();

    window = fixture.createWindow();
    QVERIFY(window);
    QTRY_COMPARE(window->statusBar()->currentMessage(), QString("All completed"));
}

QTEST_MAIN(TestUpdateLog)
#include "TestUpdateLog.moc"
