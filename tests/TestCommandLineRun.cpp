// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "FakeHome.h"
#include "FifoTrap.h"
#include "FileTools.h"
#include "LibraryArchives.h"
#include "ProgramRun.h"
#include "model/CatalogueCache.h"
#include "operations/ManifestFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
using H = FileTools;

// Tests place the catalogue, a failure or a stall at this path of the loopback server, and count
// the requests for it to prove that a run asked once or not at all.
const QString cataloguePath = QStringLiteral("/v3/game/ESO/filelist.json");

// The real program in a home of its own: its settings point at an AddOns folder and a backup
// folder beside the home, the catalogue service is the test's loopback server, and there is no
// display at all.
class CliHome
{
public:
    // The server's address is taken once, here, so each test starts its server before it builds a
    // home.
    explicit CliHome(const CatalogueServer &server)
        : baseUrl(server.baseUrl())
    {
        QDir().mkpath(addons());
        // The folder for temporary files must exist before a run, since environment() points
        // TMPDIR at it. The backup folder is not made: several tests take its absence as proof
        // that no backup was written.
        QDir().mkpath(fake.path("tmp"));
        setAddonFolder(addons());
    }

    QString addons() const { return fake.path("game/AddOns"); }
    QString backups() const { return fake.path("backups"); }
    QString home() const { return fake.path("home"); }
    QString root() const { return fake.root(); }
    // While a run holds the guard, the first line of this file is the process number of the one
    // doing the work; commandAfterChildEndsBadly sends its signal there.
    QString lockFile() const { return home() + "/.config/orvane/instance.lock"; }

    // Writes settings with a single game folder and no list of chosen ones. The program reads them
    // at its start, so a call between two runs moves the second run to another folder.
    void setAddonFolder(const QString &folder) const
    {
        H::writeFile(home() + "/.config/orvane/config.conf",
                     "[General]\naddonFolderPath=" + folder.toUtf8() + "\nbackupPath=" + backups().toUtf8()
                         + '\n');
    }

    // The folders the player chose, each "<folder below the root> <server> <source>", the first in
    // use; each has the backup folder "backups-<index>".
    QStringList setChosenFolders(const QStringList &chosen) const
    {
        QStringList folders;
        // This is the layout QSettings uses for arrays in an ini file: a size, then entries
        // numbered from 1. The first folder, i = 0, becomes "1\addonFolder" and so on, with the
        // backup folder "backups-1".
        QByteArray array = "[gameFolders]\nsize=" + QByteArray::number(chosen.size()) + '\n';
        for (int i = 0; i < chosen.size(); ++i) {
            // Fields are separated by single spaces, so neither the folder nor the server nor the
            // source may hold one, and all three must be given.
            const QStringList fields = chosen.at(i).split(' ');
            folders << root() + '/' + fields.at(0);
            QDir().mkpath(folders.last());
            const QByteArray n = QByteArray::number(i + 1);
            array += n + "\\addonFolder=" + folders.last().toUtf8() + '\n' + n
                + "\\server=" + fields.at(1).toUtf8() + '\n' + n + "\\source=" + fields.at(2).toUtf8() + '\n'
                + n + "\\backupPath=" + backups().toUtf8() + '-' + n + '\n';
        }
        // The general settings repeat the first entry, its folder and its "-1" backup folder; that
        // is what makes it the one in use. The two must agree, or the list and the folder in use
        // would contradict each other.
        H::writeFile(home() + "/.config/orvane/config.conf",
                     "[General]\naddonFolderPath=" + folders.first().toUtf8()
                         + "\nbackupPath=" + backups().toUtf8() + "-1\n" + array);
        return folders;
    }

    // Besides the manifest, the addon gets a main.lua reading "old <folder>". The archives of
    // LibraryArchives bring "new <folder>", so this one file shows whether an update took place.
    QString addAddon(const QString &folder, const QByteArray &manifest) const
    {
        const QString path = addons() + '/' + folder + '/' + folder + ".txt";
        H::writeFile(path, manifest);
        H::writeFile(addons() + '/' + folder + "/main.lua", "old " + folder.toUtf8());
        return path;
    }

    // Puts a kept catalogue where the program looks for it. With the default empty etag the copy
    // has no validator; a test that wants the service to confirm the copy passes the etag the
    // server will use.
    void writeCache(const QList<QJsonObject> &entries, const QByteArray &etag = QByteArray()) const
    {
        QJsonArray array;
        for (const QJsonObject &entry : entries) {
            array.append(entry);
        }
        CatalogueCopy copy = CatalogueCopy::fromJson(QJsonDocument(array).toJson());
        copy.etag = etag;
        // QVERIFY leaves the function with a plain return when it fails, which is why this helper
        // returns nothing.
        QVERIFY(CatalogueCache::write(copy, home() + "/.cache/orvane/catalogue.bin"));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"}) {
            env.remove(name);
        }
        // HOME alone would not do: XDG variables inherited from the session take precedence over
        // the folders derived from it, and a run would then read and write the real user's
        // settings, cache and records.
        env.insert("HOME", home());
        env.insert("XDG_CONFIG_HOME", home() + "/.config");
        env.insert("XDG_CACHE_HOME", home() + "/.cache");
        env.insert("XDG_DATA_HOME", home() + "/.local/share");
        // The instance guard's keys live in the temporary folder: this home's runs share them only.
        env.insert("TMPDIR", fake.path("tmp"));
        // Sends the program's catalogue requests to the loopback server instead of the public
        // service.
        env.insert("ORVANE_CATALOGUE_BASE_URL", baseUrl);
        return env;
    }

    std::unique_ptr<QProcess> start(const QStringList &args, const QStringList &extraEnv = {},
                                    const QString &program = ORVANE_BINARY) const
    {
        // The caller owns the process and may signal or kill it while it runs. The environment has
        // to be set before start(), since a process gets it only when it is launched.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        for (const QString &setting : extraEnv) {
            // Each setting is "NAME=value", cut at the first equals sign only: "MARKER=/a=b" sets
            // MARKER to "/a=b".
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        }
        process->setProcessEnvironment(env);
        process->start(program, args);
        return process;
    }

    // Runs the program while this test's event loop serves its requests.
    ProgramRun run(const QStringList &args, const QStringList &extraEnv = {},
                   const QString &program = ORVANE_BINARY) const
    {
        const std::unique_ptr<QProcess> process = start(args, extraEnv, program);
        // The catalogue server lives in this very process. A blocking waitForFinished() would keep
        // it from answering, and program and test would wait for each other; the spy waits in the
        // event loop, which goes on serving requests.
        QSignalSpy done(process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        if (!done.wait(120000)) {
            // After two minutes the program is taken to hang. It is killed and waited for, so that
            // the outcome is read from a process that has ended.
            process->kill();
            process->waitForFinished();
        }
        return ProgramRun::outcome(*process);
    }

private:
    FakeHome fake;
    const QString baseUrl;
};

// An addon at the old version whose catalogue entry offers the new one, served as a real zip or
// a damaged one.
QJsonObject offerUpdate(const CliHome &home, CatalogueServer &server, const QString &dir, const QString &uid,
                        bool damaged = false)
{
    // The installed version 1.0 is below the 2.0 served next, which is what makes it an update.
    // The returned entry is not in the catalogue yet: the caller still has to serve or cache it.
    home.addAddon(dir, AddonFixture::manifest("Title " + dir, "1.0"));
    return LibraryArchives::serveAddon(server, dir, uid, "2.0", damaged);
}

// An empty list gives "[]", a readable catalogue without addons, which is not the same as having
// no catalogue.
QByteArray catalogueJson(const QList<QJsonObject> &entries)
{
    QJsonArray array;
    for (const QJsonObject &entry : entries) {
        array.append(entry);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Reads the file that tells the versions apart: "old <folder>" as addAddon wrote it, or "new
// <folder>" from a served archive.
QByteArray fileOf(const CliHome &home, const QString &dir)
{
    return H::readFile(home.addons() + '/' + dir + "/main.lua");
}

// A script that records its arguments and whether the guard is free again, then exits with 7.
QString writeGameScript(const QTemporaryDir &dir)
{
    const QString script = dir.filePath("game.sh");
    // The script first runs the program's own --backup-all, which needs the guard: it gives 0 when
    // the guard is free and 1 when another run holds it. That status and the script's arguments go
    // into the marker file, for example "0 started". The final 7 is none of the program's own
    // statuses, so a run ending with 7 shows that the command's status was passed on. Callers must
    // set ORVANE and MARKER.
    H::writeFile(script,
                 "#!/bin/sh\n"
                 "\"$ORVANE\" --backup-all >/dev/null 2>&1\n"
                 "echo \"$? $*\" > \"$MARKER\"\n"
                 "exit 7\n");
    // The program starts the script directly, without naming a shell, so the file itself must be
    // executable.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}
} // namespace

// Runs the built program from start to end, each test in a home of its own. A test starts the
// loopback server, builds a CliHome, lays out addons, a kept catalogue and served archives, then
// runs the program and compares exit status, output, folders and request counts. The server
// answers from this process, so runs are awaited in the event loop. The last tests put a command
// after "--" and check that it starts whatever became of the work before it.
class TestCommandLineRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void list_data();
    void list();
    void listWithoutKeptCopy_data();
    void listWithoutKeptCopy();
    void listAsJson();
    void listPassesHostileManifests();
    void optionsInAnyCase_data();
    void optionsInAnyCase();
    void updateAllWithOneDamagedArchive();
    void updateInEachAddonsFolder();
    void heldAddonsLeftOut();
    void updateEveryChosenFolder();
    void oneServer_data();
    void oneServer();
    void progressOnTerminal();
    void updateAllCatalogueSources_data();
    void updateAllCatalogueSources();
    void updateAllAfterInterruptedSwap_data();
    void updateAllAfterInterruptedSwap();
    void backupAll();
    void installByFolderOrUid();
    void installFailures_data();
    void installFailures();
    void installWithLibraries_data();
    void installWithLibraries();
    void updateBringsLibrary();
    void bundledFolders_data();
    void bundledFolders();
    void exportImportRoundTrip();
    void importOfUnusableList_data();
    void importOfUnusableList();
    void wrongOptions_data();
    void wrongOptions();
    void unusableSettings_data();
    void unusableSettings();
    void secondRunWhileGuardHeld();
    void commandAfterwards_data();
    void commandAfterwards();
    void commandThatCannotStart();
    void commandAfterHangingService_data();
    void commandAfterHangingService();
    void commandAfterChildEndsBadly_data();
    void commandAfterChildEndsBadly();
    void commandGetsStartingSignals_data();
    void commandGetsStartingSignals();

private:
    std::unique_ptr<QProcess> holdGuard(const CliHome &home, CatalogueServer &server);
};

void TestCommandLineRun::initTestCase()
{
    // The spies on a process's finished signal record its arguments, which needs this type known
    // to the meta-type system.
    qRegisterMetaType<QProcess::ExitStatus>();
    // Without a built binary every test below would fail for the same reason, so this stops the
    // whole class at once.
    QVERIFY(QFileInfo(ORVANE_BINARY).isExecutable());
}

// A run that waits for a catalogue that never comes holds the guard until it is killed.
std::unique_ptr<QProcess> TestCommandLineRun::holdGuard(const CliHome &home, CatalogueServer &server)
{
    // The stall must be in place before the program starts. The request then reaches the server
    // but gets no answer, and the long catalogue wait keeps the run from giving up.
    server.serveStall(cataloguePath);
    QSignalSpy asked(&server, &CatalogueServer::requestReceived);
    std::unique_ptr<QProcess> holder = home.start({"--update-all", "--catalogue-wait", "3600"});
    // The request's arrival is the sign that the run is at work and has the guard. If none comes,
    // null is returned and the process is ended with its owner, so callers check the result first.
    // On success they have to kill the holder themselves.
    if (!asked.wait(30000)) {
        return nullptr;
    }
    return holder;
}

void TestCommandLineRun::list_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("expected");
    // The fields are folder, title, installed version, catalogue version, state and missing
    // libraries. The rows are sorted without regard to case, so alpha comes before Beta. A field
    // without a value stays as an empty one between its tabs, which keeps the columns in place.
    const QByteArray withCatalogue("alpha\tAlpha\t3\t3\tup-to-date\t\n"
                                   "Beta\tBeta Two\t1\t2\tupdate\t\n"
                                   "gamma\tGamma\t0.1\t\tnot-in-catalogue\tLibMissing,LibGone\n");
    QTest::newRow("with the cached catalogue") << true << QByteArray() << withCatalogue;
    // A start of the window would rewrite it; a list leaves it for that.
    QTest::newRow("beside a damaged record file") << true << QByteArray("{ not json") << withCatalogue;
}

// The list goes by the cache alone and leaves everything as it was, the guard's lock included.
void TestCommandLineRun::list()
{
    QFETCH(bool, cached);
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, expected);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    // The title holds colour codes and a tab. Since tabs separate the fields, a tab kept in the
    // title would shift the columns; the expected title is "Beta Two".
    home.addAddon("Beta", "## Title: |cFF0000Beta|r\tTwo\n## Version: 1\n");
    // The version condition is cut from the library's name, so "LibMissing>=2" is listed as
    // "LibMissing". LibOptional is absent too, but an optional library is not reported.
    home.addAddon("gamma",
                  "## Title: Gamma\n## Version: 0.1\n## DependsOn: LibMissing>=2 LibGone\n"
                  "## OptionalDependsOn: LibOptional\n");
    home.addAddon("alpha", AddonFixture::manifest("Alpha", "3"));
    if (cached) {
        // The catalogue calls the second addon "B", yet the list shows "Beta Two": the title comes
        // from the installed manifest.
        home.writeCache(
            {AddonFixture::entry("1", "alpha", "Alpha", "3"), AddonFixture::entry("2", "Beta", "B", "2")});
    }
    if (!records.isEmpty()) {
        H::writeFile(home.home() + "/.local/share/orvane/installed.json", records);
    }
    // A catalogue is ready to be fetched, so a count of 0 below means that the run did not ask,
    // not that it could not.
    server.serve(cataloguePath, catalogueJson({}));
    // The whole home is recorded before the run, so a new lock, log, cache or record file would
    // show up in the comparison at the end.
    const QStringList before = H::tree(home.root());

    const ProgramRun run = home.run({"--list"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(server.requestCount(cataloguePath), 0);
    QCOMPARE(H::tree(home.root()), before);
}

void TestCommandLineRun::listWithoutKeptCopy_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("serviceStatus");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QStringList>("errors");
    // The version tells which catalogue was used: the service offers 4, giving "update", while the
    // kept copy knows 3, giving "up-to-date".
    const QByteArray listed("alpha\tAlpha\t3\t4\tupdate\t\n");
    const QString unknown("No catalogue is known yet");
    // 0 serves the catalogue, -1 never answers.
    QTest::newRow("no copy, the service sends one")
        << false << 0 << QStringList{"--list"} << 0 << listed << QStringList();
    QTest::newRow("no copy, the service fails")
        << false << 503 << QStringList{"--list"} << 2 << QByteArray() << QStringList{unknown};
    // Two messages are expected together: the one about the wait, with "second" in the singular
    // for 1, and the one that no catalogue is known.
    QTest::newRow("no copy, the service never answers")
        << false << -1 << QStringList{"--list", "--catalogue-wait", "1"} << 2 << QByteArray()
        << QStringList{"did not answer within 1 second.", unknown};
    QTest::newRow("--refresh, the service sends one")
        << true << 0 << QStringList{"--list", "--refresh"} << 0 << listed << QStringList();
    // A failed refresh is no failure of the list: the kept copy answers with status 0, and only
    // the error stream says that the data is not fresh.
    QTest::newRow("--refresh, the service fails, the copy answers")
        << true << 503 << QStringList{"--refresh", "--list"} << 0
        << QByteArray("alpha\tAlpha\t3\t3\tup-to-date\t\n") << QStringList{"Offline: the catalogue from"};
}

// Without a kept copy the list would call every addon not in the catalogue: it asks the service
// first, and says so when there is no catalogue to go by.
void TestCommandLineRun::listWithoutKeptCopy()
{
    QFETCH(bool, kept);
    QFETCH(int, serviceStatus);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QStringList, errors);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("alpha", AddonFixture::manifest("Alpha", "3"));
    if (kept) {
        home.writeCache({AddonFixture::entry("1", "alpha", "Alpha", "3")});
    }
    if (serviceStatus == 0) {
        server.serve(cataloguePath, catalogueJson({AddonFixture::entry("1", "alpha", "Alpha", "4")}));
    } else if (serviceStatus < 0) {
        server.serveStall(cataloguePath);
    } else {
        server.serveStatus(cataloguePath, serviceStatus);
    }

    const ProgramRun run = home.run(args);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, out);
    // One request in every row, so a failing or silent service is not asked a second time.
    QCOMPARE(server.requestCount(cataloguePath), 1);
    for (const QString &error : errors) {
        QVERIFY2(run.err.contains(error.toUtf8()), run.err.constData());
    }
    // Works in both directions: a row with expected messages must have some, and a row without any
    // must leave the error stream empty.
    QCOMPARE(run.err.isEmpty(), errors.isEmpty());
}

void TestCommandLineRun::listAsJson()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Beta", "## Title: Beta\n## Version: 1\n## DependsOn: LibMissing\n");
    home.addAddon("alpha", AddonFixture::manifest("Alpha", "3"));
    // Only Beta is in the catalogue. That makes alpha "not-in-catalogue" with an empty catalogue
    // version, while the copy as such exists and the service need not be asked.
    home.writeCache({AddonFixture::entry("2", "Beta", "B", "2")});

    const ProgramRun run = home.run({"--list", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonArray array = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(array.size(), 2);
    // Comparing whole objects fixes the set of keys as well: an added or dropped key fails the
    // test. Values without content keep their type, an empty text for the version and an empty
    // array for the libraries.
    const QJsonObject alpha{{"folder", "alpha"},
                            {"title", "Alpha"},
                            {"version", "3"},
                            {"catalogueVersion", ""},
                            {"status", "not-in-catalogue"},
                            {"libraries", QJsonArray()}};
    const QJsonObject beta{{"folder", "Beta"},   {"title", "Beta"},
                           {"version", "1"},     {"catalogueVersion", "2"},
                           {"status", "update"}, {"libraries", QJsonArray{"LibMissing"}}};
    QCOMPARE(array.at(0).toObject(), alpha);
    QCOMPARE(array.at(1).toObject(), beta);
}

// A named pipe where a manifest would be is never opened, and a huge manifest is read in part.
void TestCommandLineRun::listPassesHostileManifests()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("alpha", AddonFixture::manifest("Alpha", "3"));
    const QByteArray head = "## Title: Big\n## Version: 1\n";
    // Line breaks fill the file up to the bound exactly: the head takes 28 bytes, so bound minus
    // 28 follow, and the dependency line starts with the first byte past it. LibLate missing from
    // the expected row proves that reading stopped there.
    home.addAddon("Big",
                  head + QByteArray(manifestReadBound - head.size(), '\n') + "## DependsOn: LibLate\n");
    // Opening a pipe for reading blocks until someone writes to it, so a program that opened this
    // one would hang. With no other manifest in it, Foo is left out of the list.
    QVERIFY(QDir().mkpath(home.addons() + "/Foo"));
    FifoTrap trap(home.addons() + "/Foo/foo.txt");
    QVERIFY(trap.isValid());

    // The copy knows none of these addons, but its presence keeps the list from asking the
    // service, for which nothing is set up here.
    home.writeCache({AddonFixture::entry("9", "Other", "Other", "1")});
    const ProgramRun run = home.run({"--list"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QByteArray("alpha\tAlpha\t3\t\tnot-in-catalogue\t\n"
                        "Big\tBig\t1\t\tnot-in-catalogue\t\n"));
    QCOMPARE(trap.readers(), 0);
}

void TestCommandLineRun::optionsInAnyCase_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("--LIST") << QStringList{"--LIST"} << QByteArray("Foo\tFoo\t1\t1\tup-to-date\t\n");
    QTest::newRow("--List --JSON") << QStringList{"--List", "--JSON"}
                                   << QByteArray("[\n    {\n        \"catalogueVersion\": \"1\"");
    // A backup writes nothing to standard output. As any output starts with an empty text, this
    // row rests on the status and on the absence of "Unknown option".
    QTest::newRow("--Backup-All") << QStringList{"--Backup-All"} << QByteArray();
}

// The actions are compared as the first option always was, without regard to case.
void TestCommandLineRun::optionsInAnyCase()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Foo", AddonFixture::manifest("Foo", "1"));
    home.writeCache({AddonFixture::entry("1", "Foo", "Foo", "1")});

    const ProgramRun run = home.run(args);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(out), run.out.constData());
    QVERIFY2(!run.out.contains("Unknown option"), run.out.constData());
}

void TestCommandLineRun::updateAllWithOneDamagedArchive()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    // Three updates are offered, the second with a damaged archive, and Current already has the
    // catalogue's version. Current is therefore not counted, and the summary speaks of 2 of 3.
    const QList<QJsonObject> entries{
        offerUpdate(home, server, "AddA", "11"), offerUpdate(home, server, "AddB", "12", true),
        offerUpdate(home, server, "AddC", "13"), AddonFixture::entry("14", "Current", "Current", "1.0")};
    home.addAddon("Current", AddonFixture::manifest("Current", "1.0"));
    server.serve(cataloguePath, catalogueJson(entries));

    const ProgramRun run = home.run({"--update-all"});
    // One failed addon is enough for status 2, although AddC after it is still updated: a failure
    // does not end the run.
    QCOMPARE(run.status, 2);
    QCOMPARE(fileOf(home, "AddA"), QByteArray("new AddA"));
    QCOMPARE(fileOf(home, "AddB"), QByteArray("old AddB"));
    QCOMPARE(fileOf(home, "AddC"), QByteArray("new AddC"));
    QCOMPARE(fileOf(home, "Current"), QByteArray("old Current"));
    const QStringList lines = QString::fromUtf8(run.err).split('\n');
    QVERIFY2(lines.contains(QString("Updated Title AddA 1.0 \u2192 2.0")), run.err.constData());
    QVERIFY2(lines.contains(QString("Updated Title AddC 1.0 \u2192 2.0")), run.err.constData());
    QVERIFY2(lines.filter(QRegularExpression("^Not updated Title AddB: .+")).size() == 1,
             run.err.constData());
    QCOMPARE(lines.filter("Not updated").size(), 1);
    // The summary goes on to name Roll Back as the way back.
    QVERIFY2(lines.filter(QRegularExpression("^Updated 2 of 3 addons\\. .*Roll Back")).size() == 1,
             run.err.constData());
    // Not a terminal: plain lines, no redrawn progress.
    QVERIFY(lines.contains("Downloading Title AddA"));
    QVERIFY(!run.err.contains('\r'));
    // The backup before an update is on by default.
    QVERIFY(QFileInfo::exists(home.backups() + "/AddA.tgz"));
    // The guard's lock file is removed at the end of the run, after a partial failure too.
    QVERIFY(!QFileInfo::exists(home.lockFile()));
}

// Foo held by the player and Bar a working copy, both with 2.0 in the catalogue: --list says
// "held" and --update-all leaves both as they are.
void TestCommandLineRun::heldAddonsLeftOut()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    server.serve(
        cataloguePath,
        catalogueJson({offerUpdate(home, server, "Foo", "1"), offerUpdate(home, server, "Bar", "2")}));
    // The .git folder alone marks Bar as a working copy; unlike Foo, it gets no record saying that
    // it is held.
    H::writeFile(home.addons() + "/Bar/.git/HEAD", "ref: refs/heads/main");
    const QJsonObject held{
        {"catalogueVersion", ""}, {"manifestVersion", ""}, {"furtherFolders", QJsonArray()}, {"held", true}};
    // Records are grouped by the canonical path of the AddOns folder, then by the addon's folder.
    // Writing the path uncanonicalised could miss the group when the temporary folder is reached
    // through a link.
    const QJsonObject file{
        {"format", 2},
        {"folders", QJsonObject{{QFileInfo(home.addons()).canonicalFilePath(), QJsonObject{{"Foo", held}}}}}};
    H::writeFile(home.home() + "/.local/share/orvane/installed.json", QJsonDocument(file).toJson());

    const ProgramRun update = home.run({"--update-all"});
    // Leaving a held addon alone is no failure, hence status 0, and held addons are not counted:
    // the summary says 0 of 0, not 0 of 2.
    QCOMPARE(update.status, 0);
    QVERIFY2(update.err.contains("Updated 0 of 0 addons."), update.err.constData());
    // Each says why it stayed, on the terminal and in the log.
    const QByteArray log = H::readFile(home.home() + "/.local/state/orvane/update-all.log");
    for (const QByteArray &line : {QByteArray("Skipped Title Foo: held at version 1.0."),
                                   QByteArray("Skipped Title Bar: held at version 1.0.")}) {
        QVERIFY2(update.err.contains(line), update.err.constData());
        QVERIFY2(log.contains(line), log.constData());
    }
    QCOMPARE(fileOf(home, "Foo"), QByteArray("old Foo"));
    QCOMPARE(fileOf(home, "Bar"), QByteArray("old Bar"));
    // The catalogue the update fetched is kept for the list.
    QCOMPARE(home.run({"--list"}).out,
             QByteArray("Bar\tTitle Bar\t1.0\t2.0\theld\t\nFoo\tTitle Foo\t1.0\t2.0\theld\t\n"));
}

// Foo 1.0 in two AddOns folders, the catalogue at 2.0: the update of the first leaves the second
// offered and updated in its turn, each with a record of its own.
void TestCommandLineRun::updateInEachAddonsFolder()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    server.serve(cataloguePath, catalogueJson({offerUpdate(home, server, "Foo", "1")}));
    const QString other = home.root() + "/game-eu/AddOns";
    // The second folder has its own copy at 1.0 but no main.lua, so the "new Foo" read there later
    // can only come from its own update.
    H::writeFile(other + "/Foo/Foo.txt", AddonFixture::manifest("Title Foo", "1.0"));
    QCOMPARE(home.run({"--update-all"}).status, 0);
    QCOMPARE(fileOf(home, "Foo"), QByteArray("new Foo"));
    home.setAddonFolder(other);

    // Foo was just updated in the first folder, yet it is still listed as 1.0 with an update here.
    // A record shared between the folders would wrongly show it as up to date.
    QCOMPARE(home.run({"--list"}).out, QByteArray("Foo\tTitle Foo\t1.0\t2.0\tupdate\t\n"));
    const ProgramRun update = home.run({"--update-all"});
    QCOMPARE(update.status, 0);
    QVERIFY2(update.err.contains("Updated 1 of 1 addons."), update.err.constData());
    QCOMPARE(H::readFile(other + "/Foo/main.lua"), QByteArray("new Foo"));
    QCOMPARE(home.run({"--list"}).out, QByteArray("Foo\tTitle Foo\t2.0\t2.0\tup-to-date\t\n"));
    const QJsonObject file
        = QJsonDocument::fromJson(H::readFile(home.home() + "/.local/share/orvane/installed.json")).object();
    // Each update names the backup it made, dated by the backup file.
    const QJsonObject record{{"catalogueVersion", "2.0"},
                             {"manifestVersion", "2.0"},
                             {"furtherFolders", QJsonArray()},
                             {"backupFile", "Foo.tgz"},
                             {"backupVersion", "1.0"}};
    // The time of the backup differs from run to run. It is taken out of each record and only
    // checked to be a positive number, so that the rest can be compared exactly. It is stored as
    // text, hence the conversion.
    QJsonObject folders = file.value("folders").toObject();
    for (auto it = folders.begin(); it != folders.end(); ++it) {
        QJsonObject foo = it.value().toObject().value("Foo").toObject();
        QVERIFY(foo.take("backupModified").toString().toLongLong() > 0);
        it.value() = QJsonObject{{"Foo", foo}};
    }
    QCOMPARE(folders,
             QJsonObject({{QFileInfo(home.addons()).canonicalFilePath(), QJsonObject{{"Foo", record}}},
                          {QFileInfo(other).canonicalFilePath(), QJsonObject{{"Foo", record}}}}));
}

// The hook cannot know which server the game's launcher starts: every chosen folder is updated,
// each backed up into its own backup folder, and each line names its folder.
void TestCommandLineRun::updateEveryChosenFolder()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    // Both folders are for the same server and differ only in the launcher. Steam is first in the
    // settings and so in use, while the expected lines begin with Lutris: the order of the work
    // does not follow the settings.
    const QStringList folders
        = home.setChosenFolders({"steam/liveeu/AddOns liveeu Steam", "lutris/liveeu/AddOns liveeu Lutris"});
    for (const QString &folder : folders) {
        H::writeFile(folder + "/Foo/Foo.txt", AddonFixture::manifest("Title Foo", "1.0"));
        H::writeFile(folder + "/Foo/main.lua", "old Foo");
    }
    server.serve(cataloguePath, catalogueJson({LibraryArchives::serveAddon(server, "Foo", "1", "2.0")}));

    const ProgramRun run = home.run({"--update-all"});
    QCOMPARE(run.status, 0);
    for (const QString &folder : folders) {
        QCOMPARE(H::readFile(folder + "/Foo/main.lua"), QByteArray("new Foo"));
    }
    // Each folder's backup goes into the folder given for it, "-1" for Steam and "-2" for Lutris.
    // In a shared one the second Foo.tgz would take the place of the first.
    QCOMPARE(H::entries(home.backups() + "-1"), (QStringList{".history", "Foo.tgz"}));
    QCOMPARE(H::entries(home.backups() + "-2"), (QStringList{".history", "Foo.tgz"}));
    const QStringList lines = QString::fromUtf8(run.err).split('\n');
    // In the fixed order: by server, then by launcher.
    QCOMPARE(lines.filter("Updated "),
             QStringList({"liveeu (Lutris): Updated Title Foo 1.0 \u2192 2.0",
                          "liveeu (Lutris): Updated 1 of 1 addons.",
                          "liveeu (Steam): Updated Title Foo 1.0 \u2192 2.0",
                          "liveeu (Steam): Updated 1 of 1 addons."}));
    // The catalogue is fetched once and used for both folders.
    QCOMPARE(server.requestCount(cataloguePath), 1);
}

void TestCommandLineRun::oneServer_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // One digit for each folder in the order they are set up below, live, Steam, Lutris, with 1
    // for updated. "001" means that only the Lutris folder changed.
    QTest::addColumn<QByteArray>("updated");
    QTest::addColumn<QString>("message");
    // The server is given in capitals while the settings have "live": its name is compared without
    // regard to case.
    QTest::newRow("live") << QStringList{"--update-all", "--server", "LIVE"} << 0 << QByteArray("100") << "";
    // The "@" stands for the home's root, which is known only once the test runs. Two folders
    // share the server liveeu, so the full path is what picks one of them.
    QTest::newRow("a folder of a shared server")
        << QStringList{"--update-all", "--server", "@lutris/liveeu/AddOns"} << 0 << QByteArray("001") << "";
    QTest::newRow("a shared server")
        << QStringList{"--update-all", "--server", "liveeu"} << 64 << QByteArray("000")
        << "--server liveeu names several game folders; give the AddOns folder of one instead: liveeu "
           "(Lutris): @lutris/liveeu/AddOns; liveeu (Steam): @steam/liveeu/AddOns.";
    // The wrong option still keeps all folders as they were, but the run's status is the command's
    // 9 instead of 64: the game starts even so.
    QTest::newRow("a shared server, then the game")
        << QStringList{"--update-all", "--server", "liveeu", "--", "sh", "-c", "exit 9"} << 9
        << QByteArray("000") << "--server liveeu names several";
    QTest::newRow("no such server") << QStringList{"--backup-all", "--server", "pts"} << 64
                                    << QByteArray("000")
                                    << "--server pts names none of the chosen game folders: live (WINE)";
    QTest::newRow("--list, another folder")
        << QStringList{"--list", "--server", "@steam/liveeu/AddOns"} << 0 << QByteArray("000") << "";
}

// --server keeps a run to one folder; a name that fits several is wrong options, and names them.
void TestCommandLineRun::oneServer()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, updated);
    QFETCH(QString, message);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    const QStringList folders
        = home.setChosenFolders({"wine/live/AddOns live WINE", "steam/liveeu/AddOns liveeu Steam",
                                 "lutris/liveeu/AddOns liveeu Lutris"});
    for (const QString &folder : folders) {
        H::writeFile(folder + "/Foo/Foo.txt", AddonFixture::manifest("Title Foo", "1.0"));
        H::writeFile(folder + "/Foo/main.lua", "old Foo");
    }
    // The kept copy has 1.0 and the service 2.0. The --list row expects "up-to-date" with 1.0, so
    // it also shows that a list goes by the copy, while the updates fetch the newer catalogue.
    home.writeCache({AddonFixture::entry("1", "Foo", "Foo", "1.0")});
    server.serve(cataloguePath, catalogueJson({LibraryArchives::serveAddon(server, "Foo", "1", "2.0")}));
    args.replaceInStrings("@", home.root() + '/');

    const ProgramRun run = home.run(args);
    QCOMPARE(run.status, status);
    QByteArray done;
    for (const QString &folder : folders) {
        // Builds the same kind of digits as the rows, in the order of the folders: after an update
        // of the first alone the text is "100".
        done += H::readFile(folder + "/Foo/main.lua") == "new Foo" ? '1' : '0';
    }
    QCOMPARE(done, updated);
    // A row without a message has an empty text here, which any output contains, so the check
    // matters only for the rows that name one.
    QVERIFY2(run.err.contains(message.replace("@", home.root() + '/').toUtf8()), run.err.constData());
    if (args.contains("--list")) {
        QCOMPARE(run.out, QByteArray("Foo\tTitle Foo\t1.0\t1.0\tup-to-date\t\n"));
    }
}

// util-linux's script gives the program a terminal: the download is one line redrawn in place,
// cleared before the addon's own line.
void TestCommandLineRun::progressOnTerminal()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    server.serve(cataloguePath, catalogueJson({offerUpdate(home, server, "AddA", "11")}));

    // With -e, script returns the status of the command it runs, without which the check of the
    // status below would say nothing about the program; -q leaves out its own messages, and the
    // recording goes to /dev/null.
    const ProgramRun run
        = home.run({"-qec", QString("'%1' --update-all").arg(ORVANE_BINARY), "/dev/null"}, {}, "script");
    QCOMPARE(run.status, 0);
    QCOMPARE(fileOf(home, "AddA"), QByteArray("new AddA"));
    const QByteArray screen = run.out + run.err;
    // The carriage return goes back to the start of the line and the escape sequence clears what
    // is left of it. The same pair before "Updated" shows that the progress is wiped first, so no
    // remains of a longer line stay on the screen.
    QVERIFY2(screen.contains("\r\x1b[KDownloading Title AddA [##"), screen.constData());
    QVERIFY2(screen.contains("\r\x1b[KUpdated Title AddA 1.0 \u2192 2.0"), screen.constData());
    QVERIFY2(!screen.contains("\nDownloading Title AddA"), screen.constData());
}

void TestCommandLineRun::updateAllCatalogueSources_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("serviceStatus");
    QTest::addColumn<bool>("saysOffline");
    // 0 serves the catalogue with validators: a 304 answers a request that sends them.
    QTest::newRow("no cache, the service sends it") << false << 0 << false;
    // The copy carries the same etag as the service, so the answer is a 304 without a body and the
    // update works from the copy.
    QTest::newRow("the service confirms the cache") << true << 0 << false;
    QTest::newRow("the service fails, the cache serves") << true << 503 << true;
}

void TestCommandLineRun::updateAllCatalogueSources()
{
    QFETCH(bool, cached);
    QFETCH(int, serviceStatus);
    QFETCH(bool, saysOffline);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    const QJsonObject entry = offerUpdate(home, server, "AddA", "11");
    if (cached) {
        // The quotation marks are part of an etag in HTTP, so they have to be in the text on both
        // sides for the two to match.
        home.writeCache({entry}, "\"v1\"");
    }
    if (serviceStatus == 0) {
        server.serveVersioned(cataloguePath, catalogueJson({entry}), "\"v1\"", "");
    } else {
        server.serveStatus(cataloguePath, serviceStatus);
    }

    const ProgramRun run = home.run({"--update-all"});
    QCOMPARE(run.status, 0);
    QCOMPARE(fileOf(home, "AddA"), QByteArray("new AddA"));
    QCOMPARE(run.err.contains("Offline: the catalogue from"), saysOffline);
    // The catalogue itself is sent only when the service works and no copy is there, so the three
    // rows expect 1, 0 and 0.
    QCOMPARE(server.bodiesSent(cataloguePath), cached || serviceStatus != 0 ? 0 : 1);
    QVERIFY(QFileInfo::exists(home.home() + "/.cache/orvane/catalogue.bin"));
}

void TestCommandLineRun::updateAllAfterInterruptedSwap_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("serviceFails");
    QTest::newRow("no cache") << false << false;
    QTest::newRow("from the cache, confirmed") << true << false;
    QTest::newRow("no cache, the service fails") << false << true;
}

// The folders are scanned while the service is asked, but only once a crash's swap has been
// finished: the addon it had taken aside is updated. An answer that ends the run waits for the
// swap to be finished too.
void TestCommandLineRun::updateAllAfterInterruptedSwap()
{
    QFETCH(bool, cached);
    QFETCH(bool, serviceFails);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    const QJsonObject entry = offerUpdate(home, server, "AddA", "11");
    if (cached) {
        home.writeCache({entry}, "\"v1\"");
    }
    if (serviceFails) {
        server.serveStatus(cataloguePath, 503);
    } else {
        server.serveVersioned(cataloguePath, catalogueJson({entry}), "\"v1\"", "");
    }
    const QString swap = home.addons() + "/.orvane-swap-0000cafe";
    QVERIFY(QDir().mkpath(swap + "/o0"));
    H::writeFile(swap + "/.lock", "99999999\norvane\n\n");
    // From here on AddA exists only inside the swap folder, as after a crash between the two moves
    // of a swap. A scan of the AddOns folder at this point would not find it and would offer no
    // update for it.
    QVERIFY(QDir().rename(home.addons() + "/AddA", swap + "/n0"));
    // The journal tells the next run how to go on: what waits in n0 belongs at AddA, and o0 is the
    // place for what was there before.
    H::writeFile(swap + "/journal",
                 R"({"step": "swapping", "swaps": [{"target": "AddA", "staging": "n0", "aside": "o0"}]})");

    const ProgramRun run = home.run({"--update-all"});
    // Holds for every row: the interrupted swap is cleaned up whether or not the service answers.
    QVERIFY(!QFileInfo::exists(swap));
    if (serviceFails) {
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("Nothing was done, since no copy of the catalogue is at hand."),
                 run.err.constData());
        // Without a catalogue nothing is updated, but the addon is back in its place. Only its
        // presence is checked, and the test ends here, since the lines below expect an update.
        QVERIFY(QFileInfo::exists(home.addons() + "/AddA/AddA.txt"));
        return;
    }
    QCOMPARE(run.status, 0);
    QCOMPARE(fileOf(home, "AddA"), QByteArray("new AddA"));
}

void TestCommandLineRun::backupAll()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Foo", AddonFixture::manifest("Foo", "1"));
    home.addAddon("bar", AddonFixture::manifest("Bar", "1"));

    const ProgramRun run = home.run({"--backup-all"});
    QCOMPARE(run.status, 0);
    // The entries are compared in an order that puts capitals first, so Foo.tgz comes before
    // bar.tgz. The .history entry is made by the backup as well.
    QCOMPARE(H::entries(home.backups()), (QStringList{".history", "Foo.tgz", "bar.tgz"}));
    QVERIFY2(QString::fromUtf8(run.err).split('\n').contains("Backed up 2 of 2 addons."),
             run.err.constData());
    // A backup needs no catalogue, so it also works without a connection.
    QCOMPARE(server.requestCount(cataloguePath), 0);
}

void TestCommandLineRun::installByFolderOrUid()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    server.serve(cataloguePath,
                 catalogueJson({LibraryArchives::serveAddon(server, "Alpha", "21", "1.5"),
                                LibraryArchives::serveAddon(server, "Beta", "22", "2.5"),
                                LibraryArchives::serveAddon(server, "Other", "23", "1.0")}));

    // Three kinds of names in one call: a folder name in another case, one the catalogue does not
    // know, and the UID of Beta.
    const ProgramRun run = home.run({"--install", "alpha", "Nope", "22"});
    // The unknown name makes the status 2 and counts in the total, hence "2 of 3", but the other
    // two are installed all the same.
    QCOMPARE(run.status, 2);
    QCOMPARE(fileOf(home, "Alpha"), QByteArray("new Alpha"));
    QCOMPARE(fileOf(home, "Beta"), QByteArray("new Beta"));
    // Other is in the catalogue but was not asked for, so it must not appear.
    QCOMPARE(H::entries(home.addons()), (QStringList{"Alpha", "Beta"}));
    const QStringList lines = QString::fromUtf8(run.err).split('\n');
    QVERIFY2(lines.contains("Nope is not in the catalogue."), run.err.constData());
    QVERIFY2(lines.contains("Installed Title Alpha 1.5"), run.err.constData());
    QVERIFY2(lines.contains("Installed 2 of 3 addons."), run.err.constData());
}

void TestCommandLineRun::installFailures_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("fault");
    // The reason after "Not installed Title <dir>: "; %1 is the AddOns folder.
    QTest::addColumn<QString>("reason");
    QTest::newRow("archive not found") << "Beta"
                                       << "404"
                                       << "the server answered 404";
    QTest::newRow("damaged archive") << "Beta"
                                     << "damaged"
                                     << "the archive could not be unpacked completely";
    QTest::newRow("archive holding a link") << "Beta"
                                            << "link"
                                            << "the archive holds a symbolic link";
    // No fault is set for this row: the archive is fine, and the leading dot in the catalogue's
    // folder name is itself the reason for the refusal.
    QTest::newRow("unusable folder name")
        << ".Beta" << QString() << "the catalogue's folder name .Beta cannot be used (Invalid data)";
    QTest::newRow("a folder of the player's in the way")
        << "Beta"
        << "in the way"
        << "the folder %1/Beta is not this addon; install it from the window";
}

// Every failure has one line with the addon's title and the reason, and the folders stay as
// they were: the command line never moves a player's folder aside.
void TestCommandLineRun::installFailures()
{
    QFETCH(QString, dir);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    // Must match the path under which serveAddon offers the archive, made of the UID and the
    // folder, since two of the faults replace the answer given there.
    const QString archive = "/downloads/dl22/" + dir + ".zip";
    server.serve(cataloguePath,
                 catalogueJson({LibraryArchives::serveAddon(server, dir, "22", "2.0", fault == "damaged")}));
    QTemporaryDir source;
    if (fault == "404") {
        server.serveStatus(archive, 404);
    } else if (fault == "link") {
        // The -y option makes zip store the link itself. Without it the archive would hold the
        // contents of the file it points to, and there would be no link to refuse.
        const QString zip = source.filePath("a.zip");
        QVERIFY(H::makeZip(zip,
                           {{dir + "/" + dir + ".txt", AddonFixture::manifest("Title " + dir, "2.0")},
                            {dir + "/passwd", "->/etc/passwd"}},
                           {"-y"}));
        server.serveFile(archive, zip);
    } else if (fault == "in the way") {
        // The folder has the addon's name but no manifest, only a file of the player's, so the
        // program cannot take it for an older installation.
        H::writeFile(home.addons() + '/' + dir + "/notes.txt", "the player's own");
    }
    const QStringList before = H::tree(home.addons());

    const ProgramRun run = home.run({"--install", "22"});
    QCOMPARE(run.status, 2);
    const QStringList shown
        = QString::fromUtf8(run.err).split('\n').filter(QRegularExpression("^(Installed|Not installed)"));
    QCOMPARE(shown,
             (QStringList{"Not installed Title " + dir + ": " + reason.arg(home.addons()),
                          "Installed 0 of 1 addons."}));
    QCOMPARE(H::tree(home.addons()), before);
    // No backup folder either: a failed installation does not touch what was there, so there is
    // nothing to keep.
    QVERIFY(!QFileInfo::exists(home.backups()));
}

void TestCommandLineRun::installWithLibraries_data()
{
    QTest::addColumn<QStringList>("catalogue");
    // A library archive the server answers with 404.
    QTest::addColumn<QString>("missingArchive");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("status");
    // Addon asks for LibB and LibA. LibB is found in the entry whose first folder is LibBundle,
    // and LibA in turn needs LibC, which only its own requirements reveal. That makes 3 libraries,
    // and 4 addons together with Addon.
    QTest::newRow("through a second UIDir element, and a library needing another")
        << QStringList{"1|Addon||LibB LibA|", "2|LibBundle,LibB|LibB||", "3|LibA||LibC|", "4|LibC|||"}
        << QString() << QStringList{"Addon", "LibA", "LibBundle", "LibC"}
        << QStringList{"Installed Title Addon 1", "Installed Title LibBundle 1", "Installed Title LibA 1",
                       "Installed Title LibC 1",  "Installed 3 of 3 libraries.", "Installed 4 of 4 addons."}
        << 0;
    // The addon is installed although its library cannot be had. The missing one counts in the
    // total, 1 of 2, and makes the status 2.
    QTest::newRow("a required library the catalogue lacks")
        << QStringList{"1|Addon||LibX|"} << QString() << QStringList{"Addon"}
        << QStringList{"LibX is not in the catalogue.", "Installed Title Addon 1", "Installed 1 of 2 addons."}
        << 2;
    // LibY becomes known only after LibA is installed, so its line comes later. It counts among
    // the addons, 2 of 3, but not among the libraries, 1 of 1.
    QTest::newRow("a library's own requirement the catalogue lacks")
        << QStringList{"1|Addon||LibA|", "3|LibA||LibY|"} << QString() << QStringList{"Addon", "LibA"}
        << QStringList{"Installed Title Addon 1", "Installed Title LibA 1", "LibY is not in the catalogue.",
                       "Installed 1 of 1 libraries.", "Installed 2 of 3 addons."}
        << 2;
    // The library is in the catalogue but its download fails, so unlike one the catalogue lacks it
    // does count among the libraries: 0 of 1.
    QTest::newRow("a library that cannot be downloaded")
        << QStringList{"1|Addon||LibA|", "3|LibA|||"} << "/downloads/dl3/LibA.zip" << QStringList{"Addon"}
        << QStringList{"Installed Title Addon 1", "Not installed Title LibA: the server answered 404",
                       "Installed 0 of 1 libraries.", "Installed 1 of 2 addons."}
        << 2;
}

// The libraries come along without a question, each with its line, and count in the summary.
void TestCommandLineRun::installWithLibraries()
{
    QFETCH(QStringList, catalogue);
    QFETCH(QString, missingArchive);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, lines);
    QFETCH(int, status);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    server.serve(cataloguePath, catalogueJson(LibraryArchives::serveAll(server, catalogue)));
    if (!missingArchive.isEmpty()) {
        server.serveStatus(missingArchive, 404);
    }

    const ProgramRun run = home.run({"--install", "Addon"});
    QCOMPARE(run.status, status);
    QCOMPARE(H::entries(home.addons()), folders);
    const QStringList shown = QString::fromUtf8(run.err).split('\n').filter(
        QRegularExpression("^(Installed|Not installed|\\S+ is not in the catalogue)"));
    // The order is compared too: each addon's line, then the summary of the libraries, then the
    // one for everything.
    QCOMPARE(shown, lines);
}

// The window offers the library a new version needs; the command line takes it.
void TestCommandLineRun::updateBringsLibrary()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    // Version 1 needs no library. The requirement comes only with version 2, so it cannot be known
    // from the installed manifest.
    home.addAddon("Addon", LibraryArchives::manifest("Addon", 1, {}));
    server.serve(cataloguePath,
                 catalogueJson(LibraryArchives::serveAll(server, {"1|Addon||LibA|2", "2|LibA|||"})));

    const ProgramRun run = home.run({"--update-all"});
    QCOMPARE(run.status, 0);
    QCOMPARE(H::entries(home.addons()), (QStringList{"Addon", "LibA"}));
    const QStringList shown = QString::fromUtf8(run.err).split('\n');
    QVERIFY2(shown.contains("Updated Title Addon 1 \u2192 2"), run.err.constData());
    QVERIFY2(shown.contains("Installed Title LibA 1"), run.err.constData());
    // The summary counts the updates alone; the library has its own "Installed" line and does not
    // make it 2 of 2.
    QVERIFY2(shown.contains("Updated 1 of 1 addons."), run.err.constData());
}

void TestCommandLineRun::bundledFolders_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("installed");

    QTest::newRow("install") << QStringList{"--install", "Alpha"} << false;
    QTest::newRow("update-all") << QStringList{"--update-all"} << true;
}

// The folders an archive bundles beside the addon's own come along, as in the window.
void TestCommandLineRun::bundledFolders()
{
    QFETCH(QStringList, args);
    QFETCH(bool, installed);

    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    if (installed) {
        home.addAddon("Alpha", AddonFixture::manifest("Title Alpha", "1.0"));
    }
    // AlphaData is packed in Alpha's archive and has no entry of its own in the catalogue, so it
    // can arrive only together with Alpha.
    server.serve(
        cataloguePath,
        catalogueJson({LibraryArchives::serveAddon(server, "Alpha", "21", "2.0", false, {"AlphaData"})}));

    const ProgramRun run = home.run(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(H::entries(home.addons()), (QStringList{"Alpha", "AlphaData"}));
    QCOMPARE(fileOf(home, "Alpha"), QByteArray("new Alpha"));
    QCOMPARE(fileOf(home, "AlphaData"), QByteArray("new AlphaData"));
}

// One machine's list brings to another what it lacks there, with the libraries the catalogue's
// archives now need, and touches nothing that is there already.
void TestCommandLineRun::exportImportRoundTrip()
{
    CatalogueServer server;
    QVERIFY(server.start());
    const QList<QJsonObject> entries
        = LibraryArchives::serveAll(server, {"1|Alpha||LibB|2", "2|LibB|||", "3|Beta|||4"});
    server.serve(cataloguePath, catalogueJson(entries));
    CliHome from(server);
    // Alpha 1 needs no library and LibB is not installed here, so the exported list does not
    // mention LibB. The import fetches it because the catalogue's Alpha 2 asks for it.
    from.addAddon("Alpha", LibraryArchives::manifest("Alpha", 1, {}));
    from.addAddon("Beta", LibraryArchives::manifest("Beta", 4, {}));
    from.addAddon("Mine", AddonFixture::manifest("My Own", "0.1"));
    from.writeCache(entries);
    const QString listFile = from.root() + "/addons.json";

    const ProgramRun exported = from.run({"--export", listFile});
    QCOMPARE(exported.status, 0);
    QVERIFY2(exported.err.contains("Wrote 3 addons to " + listFile.toUtf8()), exported.err.constData());
    const QJsonObject list = QJsonDocument::fromJson(H::readFile(listFile)).object();
    QCOMPARE(list.value("format").toInt(), 1);
    // The server is named after the folder that holds AddOns, which is "game" in these homes.
    QCOMPARE(list.value("server").toString(), QString("game"));
    QCOMPARE(list.value("addons").toArray().size(), 3);
    // The version is the installed 1, not the catalogue's 2, and the UID comes from the kept
    // catalogue written above.
    QCOMPARE(
        list.value("addons").toArray().at(0).toObject(),
        (QJsonObject{
            {"uid", "1"}, {"folder", "Alpha"}, {"title", "Title Alpha"}, {"version", "1"}, {"held", false}}));

    CliHome to(server);
    // An older Beta stays as it is: an import never updates, downgrades or moves a folder aside.
    to.addAddon("Beta", AddonFixture::manifest("Old Beta", "0.5"));
    to.addAddon("Other", AddonFixture::manifest("Other", "1"));
    const QStringList before = H::tree(to.addons());

    const ProgramRun imported = to.run({"--import", listFile});
    // "My Own" is in the list but not in the catalogue, so the import cannot be complete, and that
    // gives status 2.
    QCOMPARE(imported.status, 2);
    QCOMPARE(H::entries(to.addons()), (QStringList{"Alpha", "Beta", "LibB", "Other"}));
    for (const QString &kept : before) {
        QVERIFY2(H::tree(to.addons()).contains(kept), qPrintable(kept));
    }
    QCOMPARE(fileOf(to, "Beta"), QByteArray("old Beta"));
    QCOMPARE(fileOf(to, "Other"), QByteArray("old Other"));
    QVERIFY(!QFileInfo::exists(to.backups()));
    const QStringList shown = QString::fromUtf8(imported.err).split('\n');
    // The total of 3 is made of Alpha, LibB and the missing "My Own". Beta is reported as already
    // here and stays out of the count.
    for (const char *line :
         {"Already here, left as it is: 1 addon.", "My Own is not in the catalogue.",
          "Installed Title Alpha 2", "Installed Title LibB 1", "Installed 2 of 3 addons."}) {
        QVERIFY2(shown.contains(QString::fromUtf8(line)), imported.err.constData());
    }
}

void TestCommandLineRun::importOfUnusableList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged") << QByteArray("{\"format\":1,\"addons\":[{\"uid\":") << "the file is damaged";
    // Readable JSON, but an array like the output of --list --json, where an addon list is an
    // object. The reason given must therefore differ from that of a damaged file.
    QTest::newRow("the list's own JSON")
        << QByteArray("[{\"folder\":\"Alpha\"}]") << "the file is no addon list";
    QTest::newRow("missing") << QByteArray() << "there is no such file";
}

// A file that is no list is named with the reason before anything is asked or touched.
void TestCommandLineRun::importOfUnusableList()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    CatalogueServer server;
    QVERIFY(server.start());
    server.serve(cataloguePath, catalogueJson(LibraryArchives::serveAll(server, {"1|Alpha|||"})));
    CliHome home(server);
    const QString listFile = home.root() + "/list.json";
    // Empty content stands for no file at all, which is what the "missing" row needs.
    if (!content.isEmpty()) {
        H::writeFile(listFile, content);
    }
    const QStringList before = H::tree(home.root());

    const ProgramRun run = home.run({"--import", listFile});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith("Could not import " + listFile.toUtf8() + ": " + reason.toUtf8()),
             run.err.constData());
    QCOMPARE(server.requestCount(cataloguePath), 0);
    QCOMPARE(H::tree(home.root()), before);
}

void TestCommandLineRun::wrongOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("--install without a name") << QStringList{"--install"} << "--install needs";
    QTest::newRow("--json alone") << QStringList{"--json"} << "--json goes with --list only.";
    QTest::newRow("--json with --update-all") << QStringList{"--update-all", "--json"} << "--json goes";
    QTest::newRow("two actions") << QStringList{"--list", "--backup-all"} << "Only one of";
    // The names of --install end at the next option, so --list is read as a second action and not
    // as an addon's name.
    QTest::newRow("--install, then another action")
        << QStringList{"--install", "A", "--list"} << "Only one of";
    QTest::newRow("an unknown option after an action") << QStringList{"--list", "-x"} << "Unknown option -x.";
    QTest::newRow("-- without a command") << QStringList{"--list", "--"} << "-- needs the command";
    QTest::newRow("--export without a file") << QStringList{"--export"} << "--export and --import need";
    // An option is not taken for the file either: the error is about two actions, not about a
    // missing file.
    QTest::newRow("--import, then an action") << QStringList{"--import", "--list"} << "Only one of";
    QTest::newRow("--time-limit 0") << QStringList{"--update-all", "--time-limit", "0"}
                                    << "--time-limit needs a whole number of seconds, at least 1.";
    QTest::newRow("--catalogue-wait without seconds")
        << QStringList{"--update-all", "--catalogue-wait"} << "--catalogue-wait needs a whole number";
    QTest::newRow("--server without a name") << QStringList{"--backup-all", "--server"} << "--server needs";
    QTest::newRow("--refresh with --update-all")
        << QStringList{"--update-all", "--refresh"} << "--refresh goes";
    QTest::newRow("--window without a command") << QStringList{"--update-all", "--window"} << "--window goes";
}

void TestCommandLineRun::wrongOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Foo", AddonFixture::manifest("Foo", "1"));
    const QStringList before = H::tree(home.root());

    const ProgramRun run = home.run(args);
    QCOMPARE(run.status, 64);
    QCOMPARE(run.out, QByteArray());
    // The reason comes first and the usage after it, both on the error stream. Standard output
    // stays empty, so a script reading the list gets no usage text by mistake.
    QVERIFY2(run.err.startsWith(reason.toUtf8()), run.err.constData());
    QVERIFY2(run.err.contains("--update-all\t\tupdate every installed addon"), run.err.constData());
    QCOMPARE(H::tree(home.root()), before);
}

void TestCommandLineRun::unusableSettings_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder, list") << "game/Gone/AddOns"
                                          << "--list"
                                          << "does not exist";
    QTest::newRow("missing folder, update") << "game/Gone/AddOns"
                                            << "--update-all"
                                            << "does not exist";
    QTest::newRow("missing folder, backup") << "game/Gone/AddOns"
                                            << "--backup-all"
                                            << "does not exist";
    QTest::newRow("not chosen, install") << QString() << "--install"
                                         << "has not been chosen";
}

// Nothing is written anywhere, and no catalogue is asked for.
void TestCommandLineRun::unusableSettings()
{
    QFETCH(QString, folder);
    QFETCH(QString, option);
    QFETCH(QString, message);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Foo", AddonFixture::manifest("Foo", "1"));
    // An empty folder in the row puts the home folder itself into the settings, which the program
    // treats as no AddOns folder chosen.
    home.setAddonFolder(folder.isEmpty() ? home.home() : home.root() + '/' + folder);
    server.serve(cataloguePath, catalogueJson({}));
    const QStringList before = H::tree(home.root());

    // --install gets a name, since without one the run would end earlier with a usage error and
    // status 64.
    const QStringList args = option == "--install" ? QStringList{option, "Foo"} : QStringList{option};
    const ProgramRun run = home.run(args);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // One line exactly: the problem is told once and not for every addon, and no usage follows.
    QCOMPARE(run.err.count('\n'), 1);
    // Only the update log tells of the run.
    QCOMPARE(H::tree(home.root()).filter(QRegularExpression("^(?!home/\\.local/$|home/\\.local/state/)")),
             before);
    QCOMPARE(server.requestCount(cataloguePath), 0);
}

void TestCommandLineRun::secondRunWhileGuardHeld()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Foo", AddonFixture::manifest("Foo", "1"));
    // The service is stalled by the holder below, so the --list in this test must be able to
    // answer from a kept copy.
    home.writeCache({AddonFixture::entry("9", "Other", "Other", "1")});
    const std::unique_ptr<QProcess> holder = holdGuard(home, server);
    QVERIFY(holder);

    const ProgramRun second = home.run({"--backup-all"});
    // Status 1 is kept for this case, so a caller can tell "another run is at work" from a failed
    // one. The missing backup folder shows that the second run stopped before doing anything.
    QCOMPARE(second.status, 1);
    QVERIFY2(second.err.contains("already running"), second.err.constData());
    QVERIFY(!QFileInfo::exists(home.backups()));
    // A list takes no guard.
    const ProgramRun list = home.run({"--list"});
    QCOMPARE(list.status, 0);
    QVERIFY(list.out.startsWith("Foo\tFoo\t1\t"));

    // The holder would otherwise go on waiting for the catalogue for up to an hour.
    holder->kill();
    holder->waitForFinished();
}

void TestCommandLineRun::commandAfterwards_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("guardHeld");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("innerStatus");
    QTest::newRow("after a successful update")
        << QStringList{"--update-all"} << false << false << QString() << 0;
    QTest::newRow("after a failed update")
        << QStringList{"--update-all"} << true << false << "Not updated" << 0;
    QTest::newRow("after a usage error")
        << QStringList{"--update-all", "--json"} << false << false << "--json goes" << 0;
    // The other instance goes on holding the guard while the script runs, so the script's own
    // --backup-all gets 1 here and 0 in the other rows.
    QTest::newRow("while another instance holds the guard")
        << QStringList{"--update-all"} << false << true << "already running" << 1;
}

// The command gets the process once the work is over, whatever its outcome: its status is the
// run's, and the guard with its lock file is free again for what it starts.
void TestCommandLineRun::commandAfterwards()
{
    QFETCH(QStringList, options);
    QFETCH(bool, damaged);
    QFETCH(bool, guardHeld);
    QFETCH(QString, reason);
    QFETCH(int, innerStatus);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    const QJsonObject entry = offerUpdate(home, server, "AddA", "11", damaged);
    std::unique_ptr<QProcess> holder;
    if (guardHeld) {
        // holdGuard stalls the catalogue, so a normal answer is served only in the other branch.
        holder = holdGuard(home, server);
        QVERIFY(holder);
    } else {
        server.serve(cataloguePath, catalogueJson({entry}));
    }
    QTemporaryDir scripts;
    const QString script = writeGameScript(scripts);
    const QString marker = scripts.filePath("marker");

    // "%command%" is handed on untouched, like "-x", which would be an unknown option before the
    // "--".
    const ProgramRun run = home.run(options + QStringList{"--", script, "%command%", "-x"},
                                    {"ORVANE=" ORVANE_BINARY, "MARKER=" + marker});
    QCOMPARE(run.status, 7);
    // For the first row the marker reads "0 %command% -x": the status of the script's
    // --backup-all, then the arguments as they arrived.
    QCOMPARE(QString::fromUtf8(H::readFile(marker)), QString("%1 %command% -x\n").arg(innerStatus));
    if (reason.isEmpty()) {
        QVERIFY2(!run.err.contains("Not updated"), run.err.constData());
    } else {
        QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
    }
    // Before a command a usage error is one line, not the whole usage.
    QVERIFY(!run.err.contains("Valid options"));
    // Only the successful row changes the addon. A damaged archive, a held guard and wrong options
    // each leave the old one.
    QCOMPARE(fileOf(home, "AddA"),
             damaged || guardHeld || options.contains("--json") ? QByteArray("old AddA")
                                                                : QByteArray("new AddA"));
    if (holder) {
        holder->kill();
        holder->waitForFinished();
    }
}

void TestCommandLineRun::commandThatCannotStart()
{
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    const ProgramRun run = home.run({"--list", "--", home.root() + "/no-such-program"});
    // 127 is the status a shell gives for a command it cannot find, and it takes the place of the
    // 0 the list itself would have ended with.
    QCOMPARE(run.status, 127);
    QVERIFY2(run.err.contains("no-such-program"), run.err.constData());
}

void TestCommandLineRun::commandAfterHangingService_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("no copy kept")
        << false
        << QStringList{"The catalogue service did not answer within 1 second. Nothing was done, since no "
                       "copy of "
                       "the catalogue is at hand."}
        << QStringList{
               "\tgame/AddOns\tThe catalogue service did not answer within 1 second. Nothing was done",
               "updated=0 failed=1\n"};
    // The kept copy offers an update whose download hangs too, until the time limit.
    QTest::newRow("a copy kept, the download hangs")
        << true
        << QStringList{"The catalogue service did not answer within 1 second. Offline: the catalogue from",
                       "Stopped at the time limit of 3 seconds; what was not done yet is left as it was."}
        << QStringList{"\tgame/AddOns\tSkipped Title AddA: the time limit was reached.\n",
                       "updated=0 failed=1\n"};
}

// A service that never answers holds the game for the catalogue wait, and a download that never
// ends for the time limit; then the game starts, and the addon is as it was.
void TestCommandLineRun::commandAfterHangingService()
{
    QFETCH(bool, kept);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, logged);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    const QJsonObject entry = offerUpdate(home, server, "AddA", "11");
    if (kept) {
        home.writeCache({entry});
    }
    server.serveStall(cataloguePath);
    // This download sends its headers and then nothing more, so it has begun and the short
    // catalogue wait no longer applies; only the time limit can end it.
    server.serveStall("/downloads/dl11/AddA.zip", CatalogueServer::StallAfterHeaders);
    QTemporaryDir scripts;
    const QString marker = scripts.filePath("marker");

    // The catalogue is given up after 1 second and the whole work after 3. With a copy kept, the
    // download therefore has what is left of the 3 seconds.
    const ProgramRun run = home.run(
        {"--update-all", "--catalogue-wait", "1", "--time-limit", "3", "--", writeGameScript(scripts)},
        {"ORVANE=" ORVANE_BINARY, "MARKER=" + marker});
    QCOMPARE(run.status, 7);
    // The 0 shows that the guard is free again after the work was cut off. Nothing follows the
    // blank, since the script gets no arguments here.
    QCOMPARE(H::readFile(marker), QByteArray("0 \n"));
    for (const QString &line : lines) {
        QVERIFY2(run.err.contains(line.toUtf8()), run.err.constData());
    }
    QCOMPARE(fileOf(home, "AddA"), QByteArray("old AddA"));
    // Where no one saw the run, its log tells what was skipped and why.
    const QByteArray log = H::readFile(home.home() + "/.local/state/orvane/update-all.log");
    for (const QString &line : logged) {
        // The rows name the folder as "game/AddOns"; the log has the full path, known only now.
        QVERIFY2(log.contains(QString(line).replace("game/AddOns", home.addons()).toUtf8()), log.constData());
    }
}

void TestCommandLineRun::commandAfterChildEndsBadly_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("timeLimit");
    // The time limit is long here, so it is the crash that ends the work and not the limit.
    QTest::newRow("the work aborts") << "ABRT"
                                     << "3600";
    // A stopped child cannot take SIGTERM: SIGKILL ends it.
    QTest::newRow("the work hangs past SIGTERM") << "STOP"
                                                 << "1";
}

// Whatever ends the work, a crash or a hang, the game starts, and the guard is free for it.
void TestCommandLineRun::commandAfterChildEndsBadly()
{
    QFETCH(QString, signal);
    QFETCH(QString, timeLimit);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    home.addAddon("Foo", AddonFixture::manifest("Foo", "1"));
    server.serveStall(cataloguePath);
    // Made before the program starts, so that its first request cannot be missed.
    QSignalSpy asked(&server, &CatalogueServer::requestReceived);
    QTemporaryDir scripts;
    const QString marker = scripts.filePath("marker");
    const std::unique_ptr<QProcess> process
        = home.start({"--update-all", "--catalogue-wait", "3600", "--time-limit", timeLimit, "--",
                      writeGameScript(scripts), "started"},
                     {"ORVANE=" ORVANE_BINARY, "MARKER=" + marker});
    QVERIFY(asked.wait(30000));
    // The work's process holds the guard, and its lock names it.
    const QByteArray worker = H::readFile(home.lockFile()).split('\n').first();
    QVERIFY(worker.toLongLong() > 0);
    // The work is done by a process other than the one started here. That is why a signal to the
    // worker leaves the first one alive to start the command.
    QVERIFY(worker.toLongLong() != process->processId());
    // Returns only when kill has ended, and its 0 confirms that the signal was delivered to an
    // existing process.
    QCOMPARE(QProcess::execute("kill", {"-" + signal, QString::fromLatin1(worker)}), 0);

    QSignalSpy done(process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    QVERIFY(done.wait(60000));
    const ProgramRun run = ProgramRun::outcome(*process);
    QCOMPARE(run.status, 7);
    // "0" again means that the guard was free for the script, even though its holder was ended
    // without a chance to release it.
    QCOMPARE(H::readFile(marker), QByteArray("0 started\n"));
}

void TestCommandLineRun::commandGetsStartingSignals_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("underNohup");
    QTest::newRow("after --update-all") << QStringList{"--update-all"} << false;
    QTest::newRow("after --install") << QStringList{"--install", "Alpha"} << false;
    // nohup starts a program with SIGHUP ignored. This must reach the command unchanged, so simply
    // resetting all signals to their defaults would fail the row.
    QTest::newRow("after --install, started with SIGHUP ignored")
        << QStringList{"--install", "Alpha"} << true;
}

// Qt ignores SIGPIPE for its sockets; the game must not inherit that, nor any blocked signal (a
// launch script's "yes | head -c 1" would end yes with an error instead of the signal), but it
// keeps what the program was started with.
void TestCommandLineRun::commandGetsStartingSignals()
{
    QFETCH(QStringList, options);
    QFETCH(bool, underNohup);
    CatalogueServer server;
    QVERIFY(server.start());
    CliHome home(server);
    server.serve(cataloguePath, catalogueJson({LibraryArchives::serveAddon(server, "Alpha", "21", "1.0")}));
    // grep reads its own entry under /proc/self. Ignored and blocked signals pass on to a started
    // program, so its two lines show what the command was given.
    const QStringList shell{"/bin/sh", "-c", "grep -E '^Sig(Ign|Blk):' /proc/self/status"};
    const QStringList args = options + QStringList{"--"} + shell;

    const ProgramRun run
        = underNohup ? home.run(QStringList{ORVANE_BINARY} + args, {}, "nohup") : home.run(args);
    // The same command without the program in front gives the expected masks. They are measured,
    // not written down, because they depend on how the test itself was started.
    const ProgramRun plain
        = underNohup ? home.run(shell, {}, "nohup") : home.run(shell.mid(1), {}, shell.first());
    QCOMPARE(run.status, 0);
    // Both lines must be there, otherwise two empty outputs would count as equal.
    QCOMPARE(plain.out.count('\n'), 2);
    QCOMPARE(run.out, plain.out);
    // Bit 0 of the mask is signal 1, SIGHUP. This confirms that nohup had its effect in the one
    // row and that the other rows start without it.
    QCOMPARE(plain.out.contains("SigIgn:\t0000000000000001"), underNohup);
}

// The core application provides the event loop that the loopback server and the waits for the
// program depend on, and it needs no display.
QTEST_GUILESS_MAIN(TestCommandLineRun)
#include "TestCommandLineRun.moc"
