// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "OperationsHarness.h"
#include "app/InstalledAddonList.h"
#include "model/AddonManifest.h"
#include "model/CatalogueEntry.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "operations/InstalledVersions.h"
#include "ui/MessageBox.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = OperationsHarness;
using Files = QMap<QString, QByteArray>;

// Runs real installs, updates, uninstalls, backups and restores of one catalogue entry that spans
// several AddOns folders, and compares the folder trees and message texts with what is expected.
// The helpers build the catalogue entry and the archive from the same folder names, so expected
// trees can be computed from the very files that were zipped. A download test starts a local
// server, puts old or foreign folders in place, lets the harness read the entry with scan or
// listAvailable, and then clicks through the model. Answers to message boxes must be queued before
// the click that opens them, and what is on disk must be set up before the scan that is to see it.
// A record stored through InstalledVersions, or left by an install, decides which further folders
// belong to the addon.
const QString addon = QStringLiteral("ExampleAddon");
const QString library = QStringLiteral("ExampleLib");
const QString data = QStringLiteral("ExampleData");
const QString archivePath = QStringLiteral("/downloads/dl1234/ExampleAddon.zip");

// The version the manifest shows is its AddOnVersion.
QByteArray manifest(const QString &title, int addOnVersion, const QString &dependsOn = QString())
{
    QByteArray text = AddonFixture::manifest(title, QString::number(addOnVersion));
    // Each prepend goes above what is there, so the finished text starts with DependsOn if there
    // is one, then AddOnVersion, then the fixture's own lines.
    text.prepend("## AddOnVersion: " + QByteArray::number(addOnVersion) + '\n');
    if (!dependsOn.isEmpty()) {
        text.prepend("## DependsOn: " + dependsOn.toUtf8() + '\n');
    }
    return text;
}

// The entry lists the addon, its library, its data addon and a folder no archive holds.
QJsonObject bundleEntry(const QString &baseUrl = QString())
{
    QJsonObject entry = AddonFixture::entry("1234", addon, "Example Addon", "2");
    // The order counts: the addon's own folder comes first and the others are its further folders,
    // and messages name them in this order, library before data. ExampleMissing checks that a
    // listed folder which the archive lacks does not make the install fail.
    entry.insert("UIDir", QJsonArray{addon, library, data, "ExampleMissing"});
    // Without a base URL this is only a path, which is enough for the tests that never download.
    // Tests that install must pass the local server's URL.
    entry.insert("UIFileInfoURL", baseUrl + "/downloads/info1234-ExampleAddon.html");
    return entry;
}

// The archive's files: the three listed folders that it holds, and one the entry does not list.
Files archiveFiles(int libraryVersion = 3)
{
    // The addon depends on the library that comes in the same archive. The library's version is a
    // parameter so that a test can place it below, at or above an installed copy; the default 3 is
    // higher than the 1 that installOld gives it.
    return {{addon + '/' + addon + ".txt", manifest("Example Addon", 2, library)},
            {addon + "/main.lua", "new"},
            {library + '/' + library + ".txt", manifest("Example Lib", libraryVersion)},
            {library + "/lib.lua", "new lib"},
            {data + '/' + data + ".txt", manifest("Example Data", 1)},
            {"Unlisted/Unlisted.txt", manifest("Unlisted", 1)}};
}

// The tree of the files below the AddOns folder that lie in that top folder, as archiveFiles names them.
QStringList expectedTree(const Files &files, const QString &top)
{
    QStringList tree;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The slash keeps a folder whose name merely begins with top from matching. With top
        // ExampleLib, the key ExampleLib/lib.lua becomes the line lib.lua=new lib, the form in
        // which H::tree reports a file.
        if (it.key().startsWith(top + '/')) {
            tree << it.key().mid(top.size() + 1) + '=' + QString::fromUtf8(it.value());
        }
    }
    // Sorting the finished lines gives an order that does not depend on the map's keys, so the
    // result can be compared directly with a tree.
    tree.sort();
    return tree;
}

// Old copies of the addon and its library, each with a hidden entry of the player's.
void installOld(H &harness, int libraryVersion = 1)
{
    // Turned off here so that updates make no backup; a test that wants one must turn the setting
    // on after calling this, or it is overwritten.
    harness.setSetting("backupBeforeUpdate", false);
    harness.fixture.addAddon(addon, manifest("Example Addon", 1, library));
    harness.fixture.addAddon(library, manifest("Example Lib", libraryVersion));
    // The archive has this file with the text new, so a leftover old copy shows up in the tree
    // comparison.
    H::writeFile(harness.addonDir(addon) + "/main.lua", "old");
    // No archive holds this file. After an update it must still be in the library's folder, which
    // shows that the swap carries over hidden entries instead of dropping them.
    H::writeFile(harness.addonDir(library) + "/.hidden", "h");
}

// Installs the row, or updates all, answering Yes, and a later Fatal or summary box with OK.
void installRow(H &harness, int row = 0, bool updateAll = false)
{
    // The spy must exist before the click, or a signal sent early would be missed. A failed check
    // in this helper returns only from the helper, so the calling test still runs on to its own
    // checks.
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);
    QVERIFY(harness.selectRow(row));
    // Answers are used up in the order they are queued: Yes goes to the question, OK to a closing
    // box. If no such box appears, OK stays queued, so a test that goes on to another question has
    // to clear it first.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    if (updateAll) {
        harness.model->updateAllClicked();
    } else {
        // The same call serves a first install from the available list and the update or reinstall
        // of an installed row.
        harness.model->reinstallAddonClicked(harness.selected());
    }
    // Either outcome ends the wait, so an operation that fails does not use up the 20 seconds. The
    // macro keeps the event loop running, which the download and the server need.
    QTRY_VERIFY_WITH_TIMEOUT(back.count() == 1 || H::endedWithFatal(), 20000);
    QVERIFY(harness.waitForOperations());
}

// Zips the given files into a temporary folder and serves them at archivePath for as long as the
// object lives. The archive is deleted with it, so it must outlive each operation that downloads.
class Served
{
public:
    explicit Served(const Files &files)
    {
        // A constructor cannot report a failed check to the test, so the result is kept in
        // started, which each test verifies before it goes on. If the server does not start, no
        // archive is made.
        started = server.start() && H::makeZip(archives.filePath("a.zip"), files);
        server.serveFile(archivePath, archives.filePath("a.zip"));
    }

    CatalogueServer server;
    QTemporaryDir archives;
    bool started = false;
};
} // namespace

// Qt Test runs each private slot as a test; a slot with the suffix _data supplies the rows for the
// slot of the same name without it.
class TestMultiFolder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void everyListedFolderArrives_data();
    void everyListedFolderArrives();
    void chosenEntryBringsItsFolders();
    void failedSwapKeepsEveryFolder();
    void backupBeforeUpdateTakesEveryFolder();
    void higherSeparateCopyStays_data();
    void higherSeparateCopyStays();
    void bundledFolderNotQueuedTwice();
    void foreignFolderStays_data();
    void foreignFolderStays();
    void uninstallTakesTheFurtherFolders();
    void uninstallTakesOnlyWhatCameWithIt_data();
    void uninstallTakesOnlyWhatCameWithIt();
    void oneRowPerAddon_data();
    void oneRowPerAddon();
    void foldedFoldersBackedUpAndRestored_data();
    void foldedFoldersBackedUpAndRestored();
};

void TestMultiFolder::init()
{
    // The queued answers and the history are static and outlive a test. An answer left by one row
    // would otherwise be given to the first question of the next.
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestMultiFolder::everyListedFolderArrives_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("updateAll");

    QTest::newRow("install") << false << false;
    QTest::newRow("reinstall") << true << false;
    QTest::newRow("update all") << true << true;
}

void TestMultiFolder::everyListedFolderArrives()
{
    QFETCH(bool, update);
    QFETCH(bool, updateAll);
    H harness;
    const Files files = archiveFiles();
    Served served(files);
    QVERIFY(served.started);
    if (update) {
        installOld(harness);
        // scan lists what is installed, so the old copies must be on disk by now; listAvailable in
        // the other branch offers the entry to a player who has none of its folders.
        harness.scan({bundleEntry(served.server.baseUrl())});
    } else {
        harness.listAvailable({bundleEntry(served.server.baseUrl())});
    }

    installRow(harness, 0, updateAll);

    QVERIFY(!H::endedWithFatal());
    if (updateAll) {
        QCOMPARE(MessageBox::history().last().text, QString("Updated 1 of 1 addons."));
    }
    // The exact list also shows that Unlisted was not unpacked into AddOns and that no folder was
    // made for ExampleMissing. In the update rows ExampleData is new, as installOld does not
    // create it.
    QCOMPARE(H::entries(harness.fixture.addonsPath()), (QStringList{addon, data, library}));
    QCOMPARE(H::tree(harness.addonDir(addon)), expectedTree(files, addon));
    QCOMPARE(H::tree(harness.addonDir(data)), expectedTree(files, data));
    const QStringList hidden = update ? QStringList{".hidden=h"} : QStringList();
    // The hidden file can simply be put in front, because a dot sorts before the letters that the
    // archive's file names start with.
    QCOMPARE(H::tree(harness.addonDir(library)), hidden + expectedTree(files, library));
}

// Two entries share the first folder: the one chosen brings the further folders it lists.
void TestMultiFolder::chosenEntryBringsItsFolders()
{
    H harness;
    const Files files = archiveFiles();
    Served served(files);
    QVERIFY(served.started);
    QJsonObject single = AddonFixture::entry("99", addon, "Example Addon Alone", "2");
    // This entry gets an info address of its own, while the server holds only the archive of entry
    // 1234.
    single.insert("UIFileInfoURL", served.server.baseUrl() + "/downloads/info99-Other.html");
    harness.listAvailable({single, bundleEntry(served.server.baseUrl())});
    int row = 0;
    // Both rows have the same folder, so only the entry's id tells them apart, and the row is
    // looked up rather than assumed. The check inside the loop ends the test if the id is not
    // listed.
    while (harness.proxy->index(row, 0).data(QAddonListModel::UidRole).toString() != "1234") {
        QVERIFY(++row < harness.proxy->rowCount());
    }

    installRow(harness, row);

    QVERIFY(!H::endedWithFatal());
    QCOMPARE(H::entries(harness.fixture.addonsPath()), (QStringList{addon, data, library}));
}

// The library's folder cannot be moved aside, so its swap fails after the addon's own one has
// been made: that one is undone, and no journal is left behind.
void TestMultiFolder::failedSwapKeepsEveryFolder()
{
    H harness;
    Served served(archiveFiles());
    QVERIFY(served.started);
    installOld(harness);
    harness.scan({bundleEntry(served.server.baseUrl())});
    // Taken over the whole AddOns folder and before the library is locked, so that the later
    // comparison finds any half-made swap, leftover temporary folder or journal.
    const QStringList before = H::tree(harness.fixture.addonsPath());
    if (!H::setUnmovable(harness.addonDir(library), true)) {
        QSKIP("This system cannot make a folder that rename refuses to move");
    }

    installRow(harness);
    // Undone before any check can end the test, so that the folder can be removed again when the
    // harness cleans up.
    H::setUnmovable(harness.addonDir(library), false);

    QCOMPARE(MessageBox::history().last().text, QString("Could not update Example Addon: I/O error."));
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
}

void TestMultiFolder::backupBeforeUpdateTakesEveryFolder()
{
    H harness;
    const Files files = archiveFiles();
    Served served(files);
    QVERIFY(served.started);
    installOld(harness);
    // Must come after installOld, which turns the setting off.
    harness.setSetting("backupBeforeUpdate", true);
    // Read before the update, because afterwards the file on disk is the archive's version 3 and
    // the old text exists only in the backup.
    const QByteArray oldLibrary = H::readFile(harness.addonDir(library) + '/' + library + ".txt");
    harness.scan({bundleEntry(served.server.baseUrl())});

    installRow(harness);

    QVERIFY(!H::endedWithFatal());
    // There is no archive for ExampleData: the update brings that folder for the first time, so
    // there is no old copy to save.
    QCOMPARE(H::entries(harness.fixture.backupPath()),
             (QStringList{".history", addon + ".tgz", library + ".tgz"}));
    QTemporaryDir out;
    // Unpacking the backup and comparing the manifest proves that it was made before the swap. The
    // mere presence of the file would not show which version is inside.
    QVERIFY(H::run(out.path(), "tar", {"xzf", harness.backupEntry(library + ".tgz")}));
    QCOMPARE(H::readFile(out.filePath(library + '/' + library + ".txt")), oldLibrary);
    QCOMPARE(H::tree(harness.addonDir(library)), QStringList{".hidden=h"} + expectedTree(files, library));
}

void TestMultiFolder::higherSeparateCopyStays_data()
{
    QTest::addColumn<int>("installed");
    QTest::addColumn<int>("brought");
    QTest::addColumn<bool>("kept");

    QTest::newRow("installed copy higher") << 5 << 3 << true;
    // At equal versions the archive's copy wins. Only a strictly higher installed version keeps
    // the folder, so 5 against 3 stays and 3 against 3 is replaced.
    QTest::newRow("same version") << 3 << 3 << false;
    QTest::newRow("archive's copy higher") << 3 << 5 << false;
}

void TestMultiFolder::higherSeparateCopyStays()
{
    QFETCH(int, installed);
    QFETCH(int, brought);
    QFETCH(bool, kept);
    H harness;
    const Files files = archiveFiles(brought);
    Served served(files);
    QVERIFY(served.started);
    installOld(harness, installed);
    const QStringList libraryBefore = H::tree(harness.addonDir(library));
    harness.scan({bundleEntry(served.server.baseUrl())});
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    installRow(harness);

    QVERIFY(!H::endedWithFatal());
    // Keeping the library does not hold back the addon, whose own folder is replaced in each of
    // the rows.
    QCOMPARE(H::tree(harness.addonDir(addon)), expectedTree(files, addon));
    // The trees differ even when both versions are 3, because only the archive's copy holds
    // lib.lua. A kept library must match its earlier tree exactly, with nothing merged in.
    QCOMPARE(H::tree(harness.addonDir(library)),
             kept ? libraryBefore : QStringList{".hidden=h"} + expectedTree(files, library));
    QStringList output;
    for (const QList<QVariant> &call : commands) {
        output << call.first().toString();
    }
    const QString note
        = QString("ExampleLib is kept: the installed copy has AddOnVersion %1, the archive's %2.")
              .arg(installed)
              .arg(brought);
    // Checked both ways: the note must appear when the copy is kept, here with 5 and 3, and must
    // be absent when it is replaced.
    QCOMPARE(output.contains(note), kept);
}

// While the bundle's install waits for its download, its library is not queued on its own.
void TestMultiFolder::bundledFolderNotQueuedTwice()
{
    H harness;
    // Held by pointer so that the test can destroy the server in the middle and so end the stalled
    // download.
    auto server = std::make_unique<CatalogueServer>();
    QVERIFY(server->start());
    server->serveStall(archivePath);
    installOld(harness);
    harness.scan({bundleEntry(server->baseUrl())});
    QSignalSpy received(server.get(), &CatalogueServer::requestReceived);
    QVERIFY(harness.select(addon));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->reinstallAddonClicked(harness.selected());
    // Waiting for the request makes sure that the install has reached its download and is still
    // under way when the library is clicked.
    QVERIFY(received.wait(10000));
    // The library has a row of its own because nothing is recorded yet, so it is not folded into
    // the addon's row. That is what makes a second operation on it possible to ask for.
    QVERIFY(harness.select(library));
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->uninstallAddonClicked(harness.selected());

    QCOMPARE(MessageBox::history().last().text, QString("Example Lib is already waiting in the queue."));
    // Only the bundle's install is counted, so the uninstall was refused and not merely put behind
    // it.
    QCOMPARE(harness.model->operationCount(), 1);
    QVERIFY(QFileInfo::exists(harness.addonDir(library)));
    // Queued before the server goes, as the broken download may bring up a box, and an unanswered
    // box would hold up the wait that follows.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    server.reset();
    QVERIFY(harness.waitForOperations());
}

void TestMultiFolder::foreignFolderStays_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("note"); // %1 is the library's path

    QTest::newRow("symbolic link") << true << "The addon folder %1 is a symbolic link and is not replaced.";
    QTest::newRow("no addon") << false << "The folder %1 holds no addon and is kept as it is.";
}

// What holds the library's name without being an addon there is never written through.
void TestMultiFolder::foreignFolderStays()
{
    QFETCH(bool, link);
    QFETCH(QString, note);
    H harness;
    QTemporaryDir outside;
    // Neither row has a manifest in the library's folder, so in both cases the name is taken by
    // something that is not an addon.
    H::writeFile(outside.filePath("mine.lua"), "mine");
    if (link) {
        QVERIFY(QFile::link(outside.path(), harness.addonDir(library)));
    } else {
        H::writeFile(harness.addonDir(library) + "/mine.lua", "mine");
    }
    Served served(archiveFiles());
    QVERIFY(served.started);
    harness.listAvailable({bundleEntry(served.server.baseUrl())});
    const QStringList before = H::tree(harness.addonDir(library));
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    installRow(harness);

    QVERIFY(!H::endedWithFatal());
    // The folder that is passed over does not stop the rest: the data addon, listed after the
    // library, still arrives.
    QVERIFY(QFileInfo::exists(harness.addonDir(data) + '/' + data + ".txt"));
    QCOMPARE(QFileInfo(harness.addonDir(library)).isSymLink(), link);
    QCOMPARE(H::tree(harness.addonDir(library)), before);
    // A write through the link would leave the link itself unchanged and show only here, in the
    // folder it points to.
    QCOMPARE(H::tree(outside.path()), QStringList{"mine.lua=mine"});
    // The note is expected as the last output of the install, with the library's full path filled
    // in.
    QCOMPARE(commands.last().first().toString(), note.arg(harness.addonDir(library)));
}

// The library stays, as another addon requires it; the data addon goes. A library nested in the
// addon's folder is required by a third addon, which the question names.
void TestMultiFolder::uninstallTakesTheFurtherFolders()
{
    H harness;
    harness.fixture.addAddon(addon, manifest("Example Addon", 2, library));
    H::writeFile(harness.addonDir(addon) + "/Libs/NestedLib/NestedLib.txt", manifest("Nested Lib", 1));
    harness.fixture.addAddon(library, manifest("Example Lib", 3));
    // The data addon requires both others but is deleted along with the addon, so its needs do not
    // count: it neither keeps the library nor appears among the addons that need something.
    harness.fixture.addAddon(data, manifest("Example Data", 1, addon + ' ' + library));
    harness.fixture.addAddon("OtherAddon", manifest("Other Addon", 1, library));
    harness.fixture.addAddon("ThirdAddon", manifest("Third Addon", 1, "NestedLib>=1"));
    // Stores the record that an install would leave, without running one. It must be there before
    // the scan. The list names the further folders that came with the addon, not the addon's own
    // folder.
    QVERIFY(InstalledVersions(harness.fixture.addonsPath(), versionTextOf)
                .store(addon, {"2", "2", {library, data}}));
    harness.scan({bundleEntry()});
    QVERIFY(harness.select(addon));
    MessageBox::setNextAnswer(QMessageBox::Yes);

    harness.model->uninstallAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you really want to delete this addon: Example Addon?\n"
                     "The folders that came with it are deleted too: ExampleData.\n"
                     "These folders stay, as other addons need them: ExampleLib.\n"
                     "It is needed by: Third Addon."));
    // The addon is deleted although Third Addon needs the library nested in it: the question only
    // warns, and Yes goes through with it.
    QCOMPARE(H::entries(harness.fixture.addonsPath()), (QStringList{library, "OtherAddon", "ThirdAddon"}));
}

void TestMultiFolder::uninstallTakesOnlyWhatCameWithIt_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("question"); // after its first line

    // Used for further folders that the entry lists but the record does not claim, or whose
    // content no longer matches what was put there.
    const QString kept = "These folders stay (kept: not known to have come with it): %1.";
    QTest::newRow("put in place by the install")
        << "install"
        << "The folders that came with it are deleted too: ExampleLib, ExampleData.";
    // The second archive lacks the data folder, yet the folder is still deleted: a later install
    // must not forget what an earlier one put in place.
    QTest::newRow("put in place by an earlier install")
        << "update without data"
        << "The folders that came with it are deleted too: ExampleLib, ExampleData.";
    QTest::newRow("player's folder without manifest")
        << "own data"
        << "The folders that came with it are deleted too: ExampleLib.\n" + kept.arg(data);
    QTest::newRow("newer library kept by the install")
        << "newer library"
        << "The folders that came with it are deleted too: ExampleData.\n" + kept.arg(library);
    QTest::newRow("symbolic link") << "linked library"
                                   << "The folders that came with it are deleted too: ExampleData.\n"
            + kept.arg(library);
    QTest::newRow("put in place, then replaced by a link")
        << "relinked library"
        << "The folders that came with it are deleted too: ExampleData.\n" + kept.arg(library);
    QTest::newRow("put in place, then its manifest removed")
        << "data emptied"
        << "The folders that came with it are deleted too: ExampleLib.\n" + kept.arg(data);
    // Nothing was installed through the program here, so no folder is known to have come with the
    // addon. Both stay, although the entry lists them and their manifests are in order.
    QTest::newRow("in place before any record") << "by hand" << kept.arg(library + ", " + data);
}

// Whatever the player had in the AddOns folder before the install is there after the uninstall,
// and the question names what goes and what stays.
void TestMultiFolder::uninstallTakesOnlyWhatCameWithIt()
{
    QFETCH(QString, setup);
    QFETCH(QString, question);
    H harness;
    harness.setSetting("backupBeforeUpdate", false);
    // A library's working copy elsewhere, which the player may link in.
    QTemporaryDir outside;
    H::writeFile(outside.filePath("mine.lua"), "mine");
    // Version 4 is a complete addon, higher than the archive's 3, so the linked folder looks like
    // a proper installed library and only the link sets it apart.
    H::writeFile(outside.filePath(library + ".txt"), manifest("Example Lib", 4));
    const QStringList outsideTree = H::tree(outside.path());
    if (setup == "own data") {
        H::writeFile(harness.addonDir(data) + "/mine.lua", "mine");
    } else if (setup == "newer library") {
        harness.fixture.addAddon(library, manifest("Example Lib", 5));
    } else if (setup == "linked library") {
        QVERIFY(QFile::link(outside.path(), harness.addonDir(library)));
    } else if (setup == "by hand") {
        installOld(harness, 3);
        harness.fixture.addAddon(data, manifest("Example Data", 1));
    }
    QStringList before;
    for (const QString &entry : H::tree(harness.fixture.addonsPath())) {
        // The addon's own folder is left out because the uninstall is meant to remove it. What
        // remains is the player's property and must be found unchanged at the end; for a plain
        // install the list is empty.
        if (!entry.startsWith(addon + '/')) {
            before << entry;
        }
    }
    Served served(archiveFiles());
    QVERIFY(served.started);
    if (setup != "by hand") {
        harness.listAvailable({bundleEntry(served.server.baseUrl())});
        installRow(harness);
        QVERIFY(!H::endedWithFatal());
        // After a successful install the OK from installRow is still queued and would be given to
        // the next question in place of Yes.
        MessageBox::clearNextAnswers();
    }
    if (setup == "update without data") {
        Files files = archiveFiles();
        files.remove(data + '/' + data + ".txt");
        QVERIFY(H::makeZip(served.archives.filePath("b.zip"), files));
        // Serving the same path again swaps the archive behind an unchanged entry, so the second
        // install differs only in the missing data folder.
        served.server.serveFile(archivePath, served.archives.filePath("b.zip"));
        harness.scan({bundleEntry(served.server.baseUrl())});
        QVERIFY(harness.select(addon));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        harness.model->reinstallAddonClicked(harness.selected());
        QVERIFY(harness.waitForOperations());
        QVERIFY(!H::endedWithFatal());
    }
    if (setup == "relinked library") {
        QVERIFY(QDir(harness.addonDir(library)).removeRecursively());
        QVERIFY(QFile::link(outside.path(), harness.addonDir(library)));
        // The state to be preserved is now the one the player made after the install, so the
        // earlier list is replaced. A tree shows a link as its name, an arrow and the target.
        before = QStringList{library + "->" + outside.path()};
    } else if (setup == "data emptied") {
        QVERIFY(QFile::remove(harness.addonDir(data) + '/' + data + ".txt"));
        // The manifest was the data folder's only file, so an empty folder is left, shown in a
        // tree as its name and a slash.
        before = QStringList{data + '/'};
    }
    // Scanned again so that the question is based on the folders as they are now, including the
    // link or the missing manifest.
    harness.scan({bundleEntry(served.server.baseUrl())});
    QVERIFY(harness.select(addon));
    // Messages from the installs are dropped, so that the count of one below refers to the
    // uninstall's question alone.
    MessageBox::clearHistory();
    MessageBox::setNextAnswer(QMessageBox::Yes);

    harness.model->uninstallAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text,
             "Do you really want to delete this addon: Example Addon?\n" + question);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    // Deleting must never follow the link: the working copy outside AddOns has to be complete even
    // where the library's name pointed to it.
    QCOMPARE(H::tree(outside.path()), outsideTree);
}

void TestMultiFolder::oneRowPerAddon_data()
{
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<bool>("libraryEntry");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("folded");

    // The expected rows must be given in sorted order, the folded folders in the order in which
    // the entry lists them.
    QTest::newRow("recorded further folders folded")
        << QStringList{library, data} << false << QStringList{addon} << QStringList{library, data};
    QTest::newRow("unrecorded further folder keeps its row")
        << QStringList{library} << false << QStringList{addon, data} << QStringList{library};
    QTest::newRow("no record") << QStringList() << false << QStringList{addon, data, library}
                               << QStringList();
    // The library is recorded as a further folder but is also the first folder of entry 77. Being
    // an addon in its own right wins, so only the data folder is folded.
    QTest::newRow("another entry's first folder keeps its row")
        << QStringList{library, data} << true << QStringList{addon, library} << QStringList{data};
}

// The window's rows and the command line's list alike; the missing library of a folded folder
// still marks the row that stands for it.
void TestMultiFolder::oneRowPerAddon()
{
    QFETCH(QStringList, recorded);
    QFETCH(bool, libraryEntry);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, folded);
    H harness;
    harness.fixture.addAddon(addon, manifest("Example Addon", 2, library));
    harness.fixture.addAddon(library, manifest("Example Lib", 3));
    // The data addon is the only one with an unmet dependency, so a problem shown on the addon's
    // row can only have come from the folder folded into it.
    harness.fixture.addAddon(data, manifest("Example Data", 1, "MissingLib"));
    // With an empty list no record is stored at all, which is a different case from a record
    // without further folders.
    if (!recorded.isEmpty()) {
        QVERIFY(InstalledVersions(harness.fixture.addonsPath(), versionTextOf)
                    .store(addon, {"2", "2", recorded}));
    }
    QList<QJsonObject> entries{bundleEntry()};
    if (libraryEntry) {
        entries.append(AddonFixture::entry("77", library, "Example Lib", "3"));
    }

    harness.scan(entries);

    QStringList shown;
    for (int row = 0; row < harness.model->rowCount(); ++row) {
        // Takes the folder's name from the manifest's path: for a path ending in
        // /ExampleLib/ExampleLib.txt the second part from the end is ExampleLib.
        shown << harness.model->index(row)
                     .data(QAddonListModel::ManifestPathRole)
                     .toString()
                     .section('/', -2, -2);
    }
    shown.sort();
    QCOMPARE(shown, rows);
    QVERIFY(harness.select(addon));
    QCOMPARE(harness.selected().data(QAddonListModel::FoldedFoldersRole).toStringList(), folded);
    // True only where the data folder is folded. Where it has its own row, the addon's row is free
    // of the problem, as the library it needs is installed.
    QCOMPARE(harness.selected().data(QAddonListModel::LibraryProblemRole).toBool(), folded.contains(data));
    const InstalledAddonList list(harness.fixture.addonsPath(), AddonFixture::read(entries));
    QStringList listed;
    for (const InstalledAddonList::Addon &row : list.addons()) {
        listed << row.folder;
    }
    // Unlike the model's rows these are not sorted first, so the list itself must come in folder
    // order.
    QCOMPARE(listed, rows);
}

void TestMultiFolder::foldedFoldersBackedUpAndRestored_data()
{
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("tar") << true << ".tgz";
    QTest::newRow("zip") << false << ".zip";
}

// The row's backup makes one archive per folder, Backup Installed too, and its restore brings
// each back.
void TestMultiFolder::foldedFoldersBackedUpAndRestored()
{
    QFETCH(bool, useTar);
    QFETCH(QString, suffix);
    H harness;
    harness.setSetting("useTar", useTar);
    // Exactly one of the two formats is on, so the suffix of the row holds for each archive.
    harness.setSetting("useZip", !useTar);
    harness.fixture.addAddon(addon, manifest("Example Addon", 2, library));
    harness.fixture.addAddon(library, manifest("Example Lib", 3));
    harness.fixture.addAddon(data, manifest("Example Data", 1));
    H::writeFile(harness.addonDir(data) + "/data.lua", "kept");
    QVERIFY(InstalledVersions(harness.fixture.addonsPath(), versionTextOf)
                .store(addon, {"2", "2", {library, data}}));
    harness.scan({bundleEntry()});
    // This is the state the restore must bring back, so it is taken before anything is changed.
    const QStringList before = H::tree(harness.fixture.addonsPath());
    const QStringList archives{".history", addon + suffix, data + suffix, library + suffix};

    QVERIFY(harness.select(addon));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    QCOMPARE(H::entries(harness.fixture.backupPath()), archives);
    // Without this the second backup could pass on the archives that the first one left.
    QVERIFY(QDir(harness.fixture.backupPath()).removeRecursively());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    harness.model->backupAllClicked();
    QVERIFY(harness.waitForOperations());
    // The summary counts rows and not folders: three folders are backed up, but they stand for one
    // addon.
    QCOMPARE(MessageBox::history().last().text, QString("Backed up 1 of 1 addons."));
    QCOMPARE(H::entries(harness.fixture.backupPath()), archives);

    H::writeFile(harness.addonDir(data) + "/data.lua", "changed");
    // This file is in no backup. It must be gone after the restore, which shows that a folder is
    // replaced and not just written over; the changed data.lua must read kept again.
    H::writeFile(harness.addonDir(library) + "/lib.lua", "added");
    harness.scan({bundleEntry()});
    QVERIFY(harness.select(addon));
    MessageBox::clearHistory();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->restoreAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());

    QVERIFY(!H::endedWithFatal());
    // Only the end is compared, as the part about the further folders follows the question itself.
    // They are named in the order of the record, library before data.
    QVERIFY(MessageBox::history().first().text.endsWith(
        "\nThe folders that came with it are restored from their own backups too: " + library + ", " + data
        + "."));
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
}

// Supplies main, with the application object and event loop that signals and timed waits need. The
// moc file is included because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestMultiFolder)
#include "TestMultiFolder.moc"
