// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "FileTools.h"
#include "RecordingHost.h"
#include "operations/AddonOperations.h"
#include "operations/BackupJob.h"
#include "operations/InstallJob.h"
#include "operations/InstallOperation.h"
#include "operations/OperationJob.h"
#include "operations/OperationQueue.h"
#include "operations/RestoreOperation.h"
#include "operations/UninstallJob.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
using H = FileTools;

const QString uid = QStringLiteral("77");
// The archive belonging to the page info77-Alpha.html that the tests give as Alpha's address.
const QString archivePath = QStringLiteral("/downloads/dl77/Alpha.zip");

// A shell script in the folder, run as an archiver: it marks that it has begun, leaves a
// partial file where its work would go and then runs until it is stopped.
QString slowScript(const QTemporaryDir &tools, const QString &partial)
{
    // The text in partial is put into the script unescaped, so "$1" is expanded by the shell to
    // the first argument. The partial file is written before the "begun" mark: a test that sees
    // the mark knows there is something to clean up. With exec, sleep takes over the shell's
    // process, so stopping the archiver stops the sleep too and leaves no child behind.
    const QString path = tools.filePath("slow");
    H::writeFile(path,
                 "#!/bin/sh\nmkdir -p \"$(dirname \"" + partial.toUtf8() + "\")\"\necho partial > \""
                     + partial.toUtf8() + "\"\ntouch " + QFile::encodeName(tools.filePath("begun"))
                     + "\nexec sleep 60\n");
    // Without the execute permission the script could not be started as a command.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void writeAddon(const QString &root, const QString &content)
{
    // The same word goes into the manifest and into main.lua, so reading main.lua is enough to
    // tell which version lies in a folder.
    H::writeFile(root + "/Alpha/Alpha.txt", AddonFixture::manifest("Title Alpha", content.toUtf8()));
    H::writeFile(root + "/Alpha/main.lua", content.toUtf8());
}

// Alpha "current" in the AddOns folder, an "older" backup of it, and a "newer" archive new.zip
// in source.
bool writeVersions(const AddonFixture &fixture, const QTemporaryDir &source)
{
    // The order matters: source/Alpha is first packed as the "older" backup, then overwritten and
    // packed as "newer". Both archivers run inside source, so the paths in the archives begin with
    // Alpha/.
    writeAddon(fixture.addonsPath(), "current");
    writeAddon(source.path(), "older");
    QDir().mkpath(fixture.backupPath());
    if (!H::run(source.path(), "tar", {"czf", fixture.backupPath() + "/Alpha.tgz", "Alpha"})) {
        return false;
    }
    writeAddon(source.path(), "newer");
    return H::run(source.path(), "zip", {"-q", "-r", source.filePath("new.zip"), "Alpha"});
}

// The job as the operations make it, after the questions, which the host answers.
OperationJob *makeJob(const QString &operation, RecordingHost *host, const AddonRef &addon)
{
    // Restore and install ask their questions in prepare(), so the result is checked for null by
    // the caller. Any other operation name ends at the uninstall job, which is given the addon's
    // folder: for .../Alpha/Alpha.txt that is .../Alpha.
    if (operation == "backup") {
        return new BackupJob(host, {addon}, BackupJob::Progress::Single);
    }
    if (operation == "restore") {
        return RestoreOperation(host).prepare(addon);
    }
    if (operation == "install") {
        return InstallOperation(host).prepare(addon);
    }
    return new UninstallJob(host, {QFileInfo(addon.manifestPath).absolutePath()}, addon.title);
}
} // namespace

// Two ways lead into the queue here. Most tests go through AddonOperations, which asks the
// questions, queues the job and reports its end to the host. jobEndsWithItsResult() hands a job
// straight to a bare queue, to show which part of the reporting is not the job's own. The
// RecordingHost answers the questions and keeps a list of the calls, and the servers and scripts
// hold a job at a chosen moment.
class TestOperationQueue : public QObject
{
    Q_OBJECT

private slots:
    void jobs_data();
    void jobs();
    void jobEndsWithItsResult_data();
    void jobEndsWithItsResult();
    void jobsRunOneAtATime();
    void downloadsRunAhead();
};

void TestOperationQueue::jobs_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fault"); // none, archiver fails, cancel, quit

    // Three operations with four faults make 12 rows, named like "backup, cancel". The two rows
    // below bring it to 14: a cancel in the download, which only an install has, and an uninstall,
    // which is run without an archiver fault.
    for (const char *operation : {"backup", "restore", "install"}) {
        for (const char *fault : {"none", "archiver fails", "cancel", "quit"}) {
            QTest::addRow("%s, %s", operation, fault) << QString(operation) << QString(fault);
        }
    }
    QTest::newRow("install, cancel mid-download") << "install"
                                                  << "cancel download";
    QTest::newRow("uninstall") << "uninstall"
                               << "none";
}

// Each operation through the queue, with the real archivers. A failure or a cancel leaves the
// addon folder and the older backup byte for byte as they were, and no work folder behind.
void TestOperationQueue::jobs()
{
    QFETCH(QString, operation);
    QFETCH(QString, fault);
    AddonFixture fixture;
    QTemporaryDir tools;
    QTemporaryDir source;
    CatalogueServer server;
    QVERIFY(server.start());
    QVERIFY(writeVersions(fixture, source));
    if (fault == "cancel download") {
        // Stalling after the headers keeps the download open, so the cancel meets it half done.
        server.serveStall(archivePath, CatalogueServer::StallAfterHeaders);
    } else {
        server.serveFile(archivePath, source.filePath("new.zip"));
    }

    AppSettings settings = AppSettings::fromMap(fixture.settings());
    // An install is to be tested without a backup of its own before it, which would run the
    // archiver a second time.
    settings.backupBeforeUpdate = false;
    // A reference to the one command this operation runs, so that the faults below are set in the
    // right place. It has to be changed before the host is built from the settings.
    QString &command = operation == "backup" ? settings.tarCommand
        : operation == "restore"             ? settings.tarExtractCommand
                                             : settings.zipExtractCommand;
    // A backup writes to the archive named by its first argument. The two that unpack write into
    // their work folder, so a relative path stands for a half-unpacked addon.
    const QString partial = operation == "backup" ? "$1" : "Alpha/partial.lua";
    if (fault == "archiver fails") {
        // The command "false" does nothing and exits with status 1. The backup keeps %1.tgz, which
        // is where its target name is filled in.
        command = operation == "backup" ? "false %1.tgz" : "false";
    } else if (fault == "cancel" || fault == "quit") {
        command = slowScript(tools, partial) + (operation == "backup" ? " %1.tgz" : "");
    }
    RecordingHost host(settings);
    AddonRef addon{"Title Alpha",
                   fixture.addonsPath() + "/Alpha/Alpha.txt",
                   server.baseUrl() + "/downloads/info77-Alpha.html",
                   true,
                   "current",
                   "newer"};
    // Both trees are taken before the operation starts, for the comparison after a failure or a
    // cancel.
    const QStringList addonBefore = H::tree(fixture.addonsPath());
    const QStringList backupBefore = H::tree(fixture.backupPath());
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Work folders now go to an empty folder of this test's own, where a forgotten one shows up.
    // This must be set before the operation asks for its temporary folder.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // Held by a pointer so that the "quit" rows can destroy it while a job runs.
    auto operations = std::make_unique<AddonOperations>(&host, nullptr);
    QSignalSpy idle(operations->queue(), &OperationQueue::idle);
    // The spy must exist before the install starts, or an early request would be missed.
    QSignalSpy received(&server, &CatalogueServer::requestReceived);

    if (operation == "backup") {
        operations->backup(addon);
    } else if (operation == "restore") {
        operations->restore(addon);
    } else if (operation == "install") {
        operations->install(addon);
    } else {
        operations->uninstall(addon);
    }
    // The host answers at once, so the job is queued by the time the call returns.
    QCOMPARE(operations->queue()->count(), 1);
    if (fault == "cancel download") {
        // The request may have come already, and wait() reacts only to a further one, so the count
        // is looked at first.
        QVERIFY(received.count() > 0 || received.wait(10000));
    } else if (fault == "cancel" || fault == "quit") {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tools.filePath("begun")), 20000);
    }
    // This covers both "cancel" and "cancel download".
    if (fault.startsWith("cancel")) {
        operations->queue()->cancelAll();
    } else if (fault == "quit") {
        // Takes the queue down with a job still running, as when the program is closed.
        operations.reset();
    }
    // After a quit there is no queue left to become idle. In the other rows idle comes once, and
    // its argument is true only after a cancel.
    if (operations) {
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 20000);
        QCOMPARE(idle.first().first().toBool(), fault.startsWith("cancel"));
    }
    qputenv("TMPDIR", oldTemp);

    // The work folder may go a little after the job has ended, so its removal is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(H::entries(temp.path()), QStringList(), 20000);
    const QStringList outcomes = host.outcomes();
    // The first word tells the kind of question: "confirmStrictly: ..." gives "confirmStrictly:".
    // Restore and uninstall need the strict one. With no outcome at all, value(0) gives an empty
    // string and the comparison fails without a crash.
    QCOMPARE(outcomes.value(0).section(' ', 0, 0),
             operation == "uninstall" || operation == "restore" ? "confirmStrictly:" : "confirm:");
    if (fault != "none") {
        QCOMPARE(H::tree(fixture.addonsPath()), addonBefore);
        QCOMPARE(H::tree(fixture.backupPath()), backupBefore);
        // A failure ends with its box and the count of problems, so the status bar never says
        // "All completed" after it.
        QCOMPARE(outcomes.size(), fault == "archiver fails" ? 3 : 1);
        if (fault == "archiver fails") {
            QVERIFY2(outcomes.at(1).startsWith("fail: "), qPrintable(outcomes.at(1)));
            QCOMPARE(outcomes.at(2), QString("problems: 1"));
        }
        return;
    }
    QVERIFY2(!outcomes.join('\n').contains("fail:"), qPrintable(outcomes.join('|')));
    if (operation == "backup") {
        QTemporaryDir out;
        // Alpha.tgz held "older" before, so finding "current" in it proves that the backup was
        // replaced.
        QVERIFY(H::run(out.path(), "tar", {"xzf", fixture.backupPath() + "/Alpha.tgz"}));
        QCOMPARE(H::readFile(out.filePath("Alpha/main.lua")), QByteArray("current"));
        QCOMPARE(H::tree(fixture.addonsPath()), addonBefore);
    } else if (operation == "restore") {
        QCOMPARE(H::readFile(fixture.addonsPath() + "/Alpha/main.lua"), QByteArray("older"));
    } else if (operation == "install") {
        QCOMPARE(H::readFile(fixture.addonsPath() + "/Alpha/main.lua"), QByteArray("newer"));
        QCOMPARE(outcomes.last(), "installed: " + fixture.addonsPath() + "/Alpha/Alpha.txt");
    } else {
        QVERIFY(!QFileInfo::exists(fixture.addonsPath() + "/Alpha"));
    }
}

void TestOperationQueue::jobEndsWithItsResult_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    // The results travel through the table as int, so the enum need not be known to Qt's type
    // system.
    const int done = int(OperationJob::Result::Done);
    const int failed = int(OperationJob::Result::Failed);
    QTest::newRow("backup") << "backup" << false << done << QString();
    // Status 1 is the exit status of the command "false", set in the test below.
    QTest::newRow("backup, archiver fails")
        << "backup" << true << failed << "Could not back up Title Alpha: the archiver failed with status 1.";
    QTest::newRow("restore, archiver fails")
        << "restore" << true << failed
        << "Could not restore Title Alpha: the archive could not be unpacked completely.";
    QTest::newRow("install") << "install" << false << done << QString();
    QTest::newRow("install, not found")
        << "install" << true << failed << "Could not update Title Alpha: the server answered 404.";
    QTest::newRow("uninstall") << "uninstall" << false << done << QString();
}

// A job run by the queue alone ends with its result and shows nothing of its end itself: what
// the player sees is left to what started it.
void TestOperationQueue::jobEndsWithItsResult()
{
    QFETCH(QString, operation);
    QFETCH(bool, fault);
    QFETCH(int, result);
    QFETCH(QString, text);
    AddonFixture fixture;
    QTemporaryDir source;
    CatalogueServer server;
    QVERIFY(server.start());
    QVERIFY(writeVersions(fixture, source));
    // Both kinds of fault are set together, since each operation meets only its own: the install
    // the 404, the others the failing archiver.
    if (fault) {
        server.serveStatus(archivePath, 404);
    } else {
        server.serveFile(archivePath, source.filePath("new.zip"));
    }
    AppSettings settings = AppSettings::fromMap(fixture.settings());
    settings.backupBeforeUpdate = false;
    if (fault) {
        settings.tarCommand = "false %1.tgz";
        settings.tarExtractCommand = "false";
    }
    RecordingHost host(settings);
    const AddonRef addon{"Title Alpha",
                         fixture.addonsPath() + "/Alpha/Alpha.txt",
                         server.baseUrl() + "/downloads/info77-Alpha.html",
                         true,
                         "current",
                         "newer"};
    OperationJob *const job = makeJob(operation, &host, addon);
    QVERIFY(job);
    OperationQueue queue(nullptr);
    QSignalSpy idle(&queue, &OperationQueue::idle);
    QList<QPair<int, QString>> ends;
    // Connected before the job is queued, so that an early end is not missed. Result and text are
    // read inside the handler, while the job surely exists.
    connect(job, &OperationJob::finished, this, [job, &ends] {
        ends.append({int(job->result()), job->errorText()});
    });

    queue.enqueue(job);

    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 20000);
    // Comparing the whole list also proves that finished came exactly once.
    QCOMPARE(ends, (QList<QPair<int, QString>>{{result, text}}));
    // Questions asked while the job was prepared are allowed; calls that report an end are not.
    for (const QString &call : host.outcomes()) {
        QVERIFY2(!call.startsWith("fail:") && !call.startsWith("summarize:") && !call.startsWith("problems:"),
                 qPrintable(call));
    }
}

// A second operation queues behind the first and runs once it has ended; the archiver of the
// first is still running when the second is queued.
void TestOperationQueue::jobsRunOneAtATime()
{
    AddonFixture fixture;
    QTemporaryDir tools;
    writeAddon(fixture.addonsPath(), "current");
    fixture.addAddon("Beta", "Title Beta", "1");
    AppSettings settings = AppSettings::fromMap(fixture.settings());
    // The archiver script waits until this file exists and then becomes the real tar with the
    // arguments it was given. The test thus decides when the first backup may go on.
    const QString release = tools.filePath("release");
    const QString script = tools.filePath("wait");
    H::writeFile(script,
                 "#!/bin/sh\nwhile [ ! -e " + QFile::encodeName(release)
                     + " ]; do sleep 0.05; done\nexec tar czf \"$@\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings.tarCommand = script + " %1.tgz";
    RecordingHost host(settings);
    AddonOperations operations(&host, nullptr);
    QSignalSpy changed(operations.queue(), &OperationQueue::changed);

    operations.backup({"Title Alpha", fixture.addonsPath() + "/Alpha/Alpha.txt", QString(), true, {}, {}});
    operations.backup({"Title Beta", fixture.addonsPath() + "/Beta/Beta.txt", QString(), true, {}, {}});
    // The same addon again: it is turned down with a message, not queued twice. That leaves two
    // jobs, Alpha running and Beta waiting.
    operations.backup({"Title Alpha", fixture.addonsPath() + "/Alpha/Alpha.txt", QString(), true, {}, {}});

    QCOMPARE(operations.queue()->count(), 2);
    QCOMPARE(operations.queue()->waitingCount(), 1);
    QCOMPARE(host.outcomes().last(), QString("inform: Title Alpha is already waiting in the queue."));
    // Gives the jobs time to do something wrong; no archive may appear before the release.
    QTest::qWait(200);
    QCOMPARE(H::entries(fixture.backupPath()), QStringList());
    // The file stays in place, so Beta's script finds it at once when its turn comes.
    H::writeFile(release, "");
    QTRY_COMPARE_WITH_TIMEOUT(operations.queue()->count(), 0, 20000);
    QCOMPARE(H::entries(fixture.backupPath()), (QStringList{".history", "Alpha.tgz", "Beta.tgz"}));
}

// While a backup holds the addon folders, the downloads of the installs queued behind it start,
// but no more than four at once; none of them touches an addon folder before its turn.
void TestOperationQueue::downloadsRunAhead()
{
    AddonFixture fixture;
    QTemporaryDir tools;
    writeAddon(fixture.addonsPath(), "current");
    CatalogueServer server;
    QVERIFY(server.start());
    AppSettings settings = AppSettings::fromMap(fixture.settings());
    settings.backupBeforeUpdate = false;
    // The script runs for 60 s unless stopped, longer than the checks below should need, so the
    // backup keeps its turn until cancelAll().
    settings.tarCommand = slowScript(tools, "$1") + " %1.tgz";
    RecordingHost host(settings);
    AddonOperations operations(&host, nullptr);
    QSignalSpy received(&server, &CatalogueServer::requestReceived);
    operations.backup({"Title Alpha", fixture.addonsPath() + "/Alpha/Alpha.txt", QString(), true, {}, {}});
    // The installs are queued only once the backup's archiver is known to run.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tools.filePath("begun")), 20000);
    const QStringList before = H::tree(fixture.addonsPath());

    // For k = 3 the page is info3-Addon3.html and the archive /downloads/dl3/Addon3.zip. Each
    // stall is set before its install, whose download may start at once, and holds its place, so
    // no later download can move up.
    for (int k = 1; k <= 6; ++k) {
        const QString name = QString("Addon%1").arg(k);
        server.serveStall(QString("/downloads/dl%1/%2.zip").arg(k).arg(name),
                          CatalogueServer::StallAfterHeaders);
        operations.install({name,
                            fixture.addonsPath() + '/' + name + '/' + name + ".txt",
                            server.baseUrl() + QString("/downloads/info%1-%2.html").arg(k).arg(name),
                            false,
                            {},
                            "1"});
    }

    // What the README promises, written out, so that a change to the queue shows here.
    const int fourAtOnce = 4;
    // One backup and six installs.
    QCOMPARE(operations.queue()->count(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), fourAtOnce, 20000);
    // Four requests alone would not prove the limit: the extra 300 ms give a fifth the chance to
    // show.
    QTest::qWait(300);
    QCOMPARE(received.count(), fourAtOnce);
    QCOMPARE(H::tree(fixture.addonsPath()), before);
    operations.queue()->cancelAll();
    // The downloads and the backup must all end on the cancel, with the addon folders still as
    // they were.
    QTRY_COMPARE_WITH_TIMEOUT(operations.queue()->count(), 0, 20000);
    QCOMPARE(H::tree(fixture.addonsPath()), before);
}

QTEST_MAIN(TestOperationQueue)
#include "TestOperationQueue.moc"
