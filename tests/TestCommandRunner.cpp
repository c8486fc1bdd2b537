#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "operations/CommandRunner.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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
    void silentCommandStillReports();
    void leadingDashGetsDotSlash_data();
    void leadingDashGetsDotSlash();
};

void TestCommandRunner::splitsAtRunsOfBlanks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("trailing blank") << "tar xvf " << QStringList{"tar", "xvf"};
    QTest::newRow("leading and doubled blanks") << "  tar   xvf" << QStringList{"tar", "xvf"};
    QTest::newRow("tabs") << "\tunzip\t-o\t" << QStringList{"unzip", "-o"};
    QTest::newRow("blanks and tabs mixed") << "unzip \t -o" << QStringList{"unzip", "-o"};
    QTest::newRow("template with %1") << "tar  cvzf %1.tgz " << QStringList{"tar", "cvzf", "%1.tgz"};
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

    QTest::newRow("run of blanks acts as one") << "printf [%s] a  b"
                                               << "z"
                                               << "[a][b][z]";
    QTest::newRow("trimmed, tabs split too") << "  printf [%s] a\tb  "
                                             << "z"
                                             << "[a][b][z]";
    QTest::newRow("empty last argument is passed") << "printf [%s] a"
                                                   << ""
                                                   << "[a][]";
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

    const CommandResult result = runProcess(dir.path(), splitAtWhitespace(command), lastArg);

    QVERIFY(result.succeeded());
    QCOMPARE(result.output, output);
}

void TestCommandRunner::runsInTheWorkingFolder()
{
    QTemporaryDir dir;
    OperationsHarness::writeFile(dir.filePath("marker"), "x");

    const CommandResult result = runProcess(dir.path(), {"find", ".", "-name"}, "marker");

    QCOMPARE(result.output, QString("./marker\n"));
}

void TestCommandRunner::reportsHowTheCommandEnded_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("succeeded");

    QTest::newRow("clean exit") << QStringList{"true"} << true << 0 << true;
    QTest::newRow("failure status") << QStringList{"false"} << true << 1 << false;
    QTest::newRow("program does not exist") << QStringList{"orvane-no-such-program"} << false << -1 << false;
    QTest::newRow("no program at all") << QStringList{} << false << -1 << false;
}

void TestCommandRunner::reportsHowTheCommandEnded()
{
    QFETCH(QStringList, args);
    QFETCH(bool, started);
    QFETCH(int, exitCode);
    QFETCH(bool, succeeded);
    QTemporaryDir dir;

    const CommandResult result = runProcess(dir.path(), args, QString());

    QCOMPARE(result.started, started);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.succeeded(), succeeded);
    if (!started) {
        QVERIFY(result.output.isEmpty());
        QVERIFY(result.errors.isEmpty());
    }
}

void TestCommandRunner::outputStopsAtNul()
{
    QTemporaryDir dir;

    const CommandResult result = runProcess(dir.path(), {"printf", "%s\\000after"}, "before");

    QCOMPARE(result.output, QString("before"));
}

void TestCommandRunner::silentCommandStillReports()
{
    OperationsHarness harness;
    QSignalSpy finished(harness.model, &QAddonListModel::processFinished);

    harness.model->runCommand(harness.fixture.addonsPath(), {"true"}, QString());

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QVariantList{QString(), QString()}));
}

void TestCommandRunner::leadingDashGetsDotSlash_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("argument");

    QTest::newRow("leading dash") << "-rf"
                                  << "./-rf";
    QTest::newRow("plain") << "Addon"
                           << "Addon";
    QTest::newRow("dash inside") << "My-Addon.zip"
                                 << "My-Addon.zip";
}

void TestCommandRunner::leadingDashGetsDotSlash()
{
    QFETCH(QString, name);
    QFETCH(QString, argument);

    QCOMPARE(commandLineName(name), argument);
}

QTEST_MAIN(TestCommandRunner)
#include "TestCommandRunner.moc"
