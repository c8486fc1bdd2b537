// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "LibraryArchives.h"
#include "OperationsHarness.h"
#include "ScanWait.h"
#include "app/InstalledAddonList.h"
#include "model/AddonManifest.h"
#include "model/QAddonListModel.h"
#include "operations/InstalledVersions.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = OperationsHarness;

// An installed addon at the old version, and its catalogue entry at the new one, served as a
// real zip (or as a damaged one) by the loopback server.
QJsonObject offerUpdate(H &harness, CatalogueServer &server, const QString &dir, const QString &uid,
                        const QString &installedVersion, const QString &catalogueVersion,
                        bool damaged = false)
{
    // The old and new states can be told apart by main.lua: "old Alpha" on disk, "new Alpha" once
    // the served archive has been unpacked. The returned entry has no effect until the test passes
    // it to scan().
    harness.fixture.addAddon(dir, "Title " + dir, installedVersion);
    H::writeFile(harness.addonDir(dir) + "/main.lua", "old " + dir.toUtf8());
    return LibraryArchives::serveAddon(server, dir, uid, catalogueVersion, damaged);
}

// Names the folders whose rows offer an update, sorted so that a test can compare the list
// whatever the order of the rows.
QStringList rowsWithUpdates(const H &harness)
{
    QStringList folders;
    for (int row = 0; row < harness.model->rowCount(); ++row) {
        const QModelIndex index = harness.model->index(row);
        if (index.data(QAddonListModel::HasUpdateRole).toBool()) {
            // The folder is the part before the file name: ".../AddOns/Alpha/Alpha.txt" gives
            // "Alpha".
            folders << index.data(QAddonListModel::ManifestPathRole).toString().section('/', -2, -2);
        }
    }
    folders.sort();
    return folders;
}

// Alpha at "v1" against the catalogue's "1", whose update still says "v1" (the author forgot
// the manifest), so that only the record tells the two apart.
QJsonObject offerUnmatched(H &harness, CatalogueServer &server)
{
    // Starts from an ordinary update, then replaces the archive at the same address below. The
    // order matters, since offerUpdate() serves its own zip there first.
    const QJsonObject entry = offerUpdate(harness, server, "Alpha", "1", "v1", "1");
    QTemporaryDir source;
    H::writeFile(source.filePath("Alpha/Alpha.txt"), AddonFixture::manifest("Title Alpha", "v1"));
    H::writeFile(source.filePath("Alpha/main.lua"), "new Alpha");
    // Zips from within the source folder, so the names in the archive start with "Alpha/". The
    // bytes are handed to the server before the temporary folder is deleted on return.
    H::run(source.path(), "zip", {"-q", "-r", source.filePath("a.zip"), "Alpha"});
    server.serve("/downloads/dl1/Alpha.zip", H::readFile(source.filePath("a.zip")));
    return entry;
}

// Alpha's status in that AddOns folder, as the window's row and the command line's list have it.
QStringList statusesIn(H &harness, const QString &addonsPath, const QJsonObject &entry)
{
    // The setting must be changed before the scan, which then reads the given AddOns folder. The
    // row's answer is put into the words of the command line's list, so an AddOns folder holding
    // Alpha alone gives two equal strings when both agree.
    harness.setSetting("addonFolderPath", addonsPath);
    harness.scan({});
    QStringList statuses{rowsWithUpdates(harness).contains("Alpha") ? "update" : "up-to-date"};
    const InstalledAddonList listed(addonsPath, AddonFixture::read({entry}));
    for (const InstalledAddonList::Addon &addon : listed.addons()) {
        statuses << addon.status();
    }
    return statuses;
}
} // namespace

// Follows updates from the rule that offers them to the record that remembers them. The tests work
// with real archives from a loopback server. Update All asks one question and ends with one
// summary, so the usual pair of queued answers is Yes and then Ok; tests that expect no summary
// check that the history stays shorter.
class TestUpdateAll : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void updateRule_data();
    void updateRule();
    void recordSurvivesAndIsWhole();
    void damagedUpdateLeavesItsAddon();
    void unmatchedVersionOfferedOnce();
    void recordFollowsItsFolder_data();
    void recordFollowsItsFolder();
    void answerNoQueuesNothing();
    void cancelShowsNoSummary();
    void backupBeforeUpdate_data();
    void backupBeforeUpdate();
};

// An unused Ok, as cancelShowsNoSummary() leaves on purpose, must not answer a box of the next
// test.
void TestUpdateAll::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

// An update is offered when the catalogue's text equals neither the manifest's version nor the
// recorded one; an empty record means none. The texts are compared for equality: "v1.2" against
// "1.2" is an update without a record and none with the record "1.2", and a catalogue at "1.3"
// makes it one again.
void TestUpdateAll::updateRule_data()
{
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("update");

    QTest::newRow("same text") << "1.2"
                               << "1.2"
                               << "" << false;
    QTest::newRow("newer, no record") << "1.2"
                                      << "1.3"
                                      << "" << true;
    QTest::newRow("prefix never matches, no record") << "v1.2"
                                                     << "1.2"
                                                     << "" << true;
    QTest::newRow("prefix never matches, recorded") << "v1.2"
                                                    << "1.2"
                                                    << "1.2" << false;
    QTest::newRow("recorded, then a newer one") << "v1.2"
                                                << "1.3"
                                                << "1.2" << true;
    // The manifest alone settles this case: it matches the catalogue, so the outdated record "1.2"
    // does not count.
    QTest::newRow("updated by other means") << "1.3"
                                            << "1.3"
                                            << "1.2" << false;
}

void TestUpdateAll::updateRule()
{
    QFETCH(QString, manifest);
    QFETCH(QString, catalogue);
    QFETCH(QString, recorded);
    QFETCH(bool, update);

    QCOMPARE(InstalledVersions::hasUpdate(manifest, catalogue, recorded), update);
}

// Uses three objects on one file, as separate runs of the program would. The second stores Beta
// and must keep what the first wrote for Alpha; the third sees only what reached the disk.
void TestUpdateAll::recordSurvivesAndIsWhole()
{
    QTemporaryDir dir;
    // The sub-folder "data" does not exist yet, so the first store() has to create it.
    const QString path = dir.filePath("data/installed.json");
    const QString addons = dir.filePath("AddOns");
    // The record holds the catalogue's version, then the manifest's version at the time of the
    // update, then the further folders. The two versions differ here so that a mix-up would be
    // noticed.
    QVERIFY(InstalledVersions(addons, versionTextOf, path).store("Alpha", {"1.2", "v1.2", {"AlphaData"}}));
    InstalledVersions versions(addons, versionTextOf, path);
    QVERIFY(versions.store("Beta", {"3", "3", {}}));

    const InstalledVersions reread(addons, versionTextOf, path);
    // The caller passes the version the manifest has now and gets the recorded catalogue version
    // back: "v1.2" on disk leads to "1.2".
    QCOMPARE(reread.versionOf("Alpha", "v1.2"), QString("1.2"));
    QCOMPARE(reread.recordOf("Alpha", "v1.2").furtherFolders, QStringList{"AlphaData"});
    QCOMPARE(reread.versionOf("Beta", "3"), QString("3"));
    QCOMPARE(reread.versionOf("Gamma", QString()), QString());
    // Written whole through a temporary file: nothing but the record is left in its folder.
    QCOMPARE(H::entries(dir.filePath("data")), QStringList{"installed.json"});
    QVERIFY(QJsonDocument::fromJson(H::readFile(path)).isObject());
}

// Three updates, the second a damaged archive: the other two are updated, the damaged one
// keeps its folder exactly, and the one summary names it and why.
void TestUpdateAll::damagedUpdateLeavesItsAddon()
{
    H harness;
    // Keeps backups out of this test, so the operations and the summary concern the updates alone.
    harness.setSetting("backupBeforeUpdate", false);
    CatalogueServer server;
    QVERIFY(server.start());
    const QList<QJsonObject> entries = {offerUpdate(harness, server, "Alpha", "1", "1", "2"),
                                        offerUpdate(harness, server, "Beta", "2", "1", "2", true),
                                        offerUpdate(harness, server, "Gamma", "3", "1", "2")};
    const QStringList betaBefore = H::tree(harness.addonDir("Beta"));
    harness.scan(entries);
    // The damaged archive is offered like the others, as its state does not show until it is
    // downloaded and unpacked.
    QCOMPARE(rowsWithUpdates(harness), (QStringList{"Alpha", "Beta", "Gamma"}));
    QVERIFY(harness.model->hasUpdates());
    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->updateAllClicked();
    QVERIFY(harness.waitForOperations());

    // The question and the summary, with no box of its own for Beta. The signal is likewise
    // expected once for the whole run.
    QCOMPARE(MessageBox::history().size(), 2);
    const MessageBox::Record question = MessageBox::history().first();
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.title, QString("Info"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.text,
             QString::fromUtf8("Do you want to update 3 addon(s)?\nTitle Alpha 1 → 2\n"
                               "Title Beta 1 → 2\nTitle Gamma 1 → 2"));
    const MessageBox::Record summary = MessageBox::history().last();
    QCOMPARE(summary.icon, QMessageBox::Warning);
    QCOMPARE(summary.title, QString("Info"));
    // The beginning and the reason are fixed, the words between them are left free.
    QVERIFY2(summary.text.startsWith("Updated 2 of 3 addons.\nNot updated: Title Beta (")
                 && summary.text.contains("could not be unpacked"),
             qPrintable(summary.text));
    QCOMPARE(problems.count(), 1);
    QCOMPARE(H::readFile(harness.addonDir("Alpha") + "/main.lua"), QByteArray("new Alpha"));
    QCOMPARE(H::readFile(harness.addonDir("Gamma") + "/main.lua"), QByteArray("new Gamma"));
    QCOMPARE(H::tree(harness.addonDir("Beta")), betaBefore);
    const InstalledVersions recorded(harness.fixture.addonsPath(), versionTextOf);
    QCOMPARE(recorded.versionOf("Alpha", "2"), QString("2"));
    // Beta must not be recorded as updated. A record of "2" would match the catalogue and hide the
    // update that still has to be made.
    QCOMPARE(recorded.versionOf("Beta", "1"), QString());
}

// The manifest says "v1.2", the catalogue "1.2": offered once, and after that update no more,
// neither by the row nor by Update All.
void TestUpdateAll::unmatchedVersionOfferedOnce()
{
    H harness;
    harness.setSetting("backupBeforeUpdate", false);
    CatalogueServer server;
    QVERIFY(server.start());
    QJsonObject entry = offerUpdate(harness, server, "Alpha", "1", "v1.2", "1.2");
    // The author forgot the manifest: the new archive still says "v1.2".
    QTemporaryDir source;
    H::writeFile(source.filePath("Alpha/Alpha.txt"), AddonFixture::manifest("Title Alpha", "v1.2"));
    H::writeFile(source.filePath("Alpha/main.lua"), "new Alpha");
    H::run(source.path(), "zip", {"-q", "-r", source.filePath("a.zip"), "Alpha"});
    server.serve("/downloads/dl1/Alpha.zip", H::readFile(source.filePath("a.zip")));
    harness.scan({entry});
    QCOMPARE(rowsWithUpdates(harness), QStringList{"Alpha"});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->updateAllClicked();
    QVERIFY(harness.waitForOperations());
    QCOMPARE(MessageBox::history().last().text, QString("Updated 1 of 1 addons."));
    // The rows are worked out again from the manifest, which still says "v1.2", so only the record
    // "1.2" can now keep the update from being offered.
    harness.model->scanInstalledAddons();
    QVERIFY(waitForScan(harness.model));

    QCOMPARE(rowsWithUpdates(harness), QStringList());
    QVERIFY(!harness.model->hasUpdates());
    MessageBox::clearHistory();
    // No answer is queued, because with nothing to update the click must end without a question.
    harness.model->updateAllClicked();
    QCOMPARE(MessageBox::history().size(), 0);
    QCOMPARE(harness.model->operationCount(), 0);
}

// Each row gives what happens to Alpha, the status then shown, and whether its record is still in
// the file. The last two are independent: a record can remain and yet not apply.
void TestUpdateAll::recordFollowsItsFolder_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("otherFolder"); // the status is read in a second AddOns folder
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("recorded"); // the file ends up holding Alpha's record for the first

    QTest::newRow("updated folder") << "update" << false << "up-to-date" << true;
    QTest::newRow("other AddOns folder") << "update" << true << "update" << true;
    // The restored manifest reads "v1", just as the updated one did, so the versions cannot reveal
    // the change. The restore itself has to drop the record, and the same goes for the uninstall
    // in the next row.
    QTest::newRow("older copy restored") << "restore" << false << "update" << false;
    QTest::newRow("uninstalled, put back by hand") << "uninstall" << false << "update" << false;
    // The record was made for "v1" and the manifest now says "v1 mine", so it no longer applies.
    // It stays in the file all the same.
    QTest::newRow("manifest changed by hand") << "edit" << false << "update" << true;
    QTest::newRow("first format") << "first format" << false << "up-to-date" << true;
    QTest::newRow("first format, other folder") << "first format" << true << "update" << true;
    QTest::newRow("damaged file") << "damaged" << false << "update" << false;
}

// Both AddOns folders hold Alpha "v1"; the update is made in the first, the window's first scan
// is there. The backup is a plain copy of the old Alpha, whose manifest reads the same.
void TestUpdateAll::recordFollowsItsFolder()
{
    QFETCH(QString, step);
    QFETCH(bool, otherFolder);
    QFETCH(QString, status);
    QFETCH(bool, recorded);
    H harness;
    harness.setSetting("backupBeforeUpdate", false);
    CatalogueServer server;
    QVERIFY(server.start());
    const QJsonObject entry = offerUnmatched(harness, server);
    QTemporaryDir other;
    const QString otherAddons = other.filePath("AddOns");
    H::writeFile(otherAddons + "/Alpha/Alpha.txt", AddonFixture::manifest("Title Alpha", "v1"));
    H::writeFile(harness.backupEntry("Alpha/Alpha.txt"), AddonFixture::manifest("Title Alpha", "v1"));
    const QString path = InstalledVersions::defaultPath();
    if (step == "first format") {
        // The first format maps a folder name straight to the catalogue version, with neither an
        // AddOns folder nor a manifest version. Both have to be filled in when it is carried over.
        H::writeFile(path, R"({"Alpha": "1"})");
    } else if (step == "damaged") {
        // The text breaks off in the middle, so it cannot be parsed and counts as no record at
        // all.
        H::writeFile(path, R"({"format": 2, "folders": {"Alpha": )");
    } else {
        harness.scan({entry});
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        harness.model->updateAllClicked();
        QVERIFY(harness.waitForOperations());
        QCOMPARE(MessageBox::history().last().text, QString("Updated 1 of 1 addons."));
    }
    // For the two hand-written files this is the first scan, and it takes place in the first
    // AddOns folder. An old record is thereby tied to that folder before statusesIn() may switch
    // to the other one.
    harness.scan({entry});
    if (step == "restore") {
        QVERIFY(harness.select("Alpha"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        harness.model->restoreAddonClicked(harness.selected());
        QVERIFY(harness.waitForOperations());
        QVERIFY(!H::endedWithFatal());
    } else if (step == "uninstall") {
        QVERIFY(harness.select("Alpha"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        harness.model->uninstallAddonClicked(harness.selected());
        QVERIFY(harness.waitForOperations());
        QVERIFY(!QFileInfo::exists(harness.addonDir("Alpha")));
        // Put back with the old version. A record that outlived the uninstall would match "v1" and
        // wrongly show the addon as up to date.
        harness.fixture.addAddon("Alpha", "Title Alpha", "v1");
    } else if (step == "edit") {
        H::writeFile(harness.addonDir("Alpha") + "/Alpha.txt",
                     AddonFixture::manifest("Title Alpha", "v1 mine"));
    }

    const QString addons = otherFolder ? otherAddons : harness.fixture.addonsPath();
    // The window's row comes first and the command line's list second; both must reach the same
    // status.
    QCOMPARE(statusesIn(harness, addons, entry), QStringList({status, status}));
    const QJsonObject file = QJsonDocument::fromJson(H::readFile(path)).object();
    // Expected for each step, so a file in the first format and a damaged one must have been
    // rewritten by now.
    QCOMPARE(file.value("format").toInt(), 2);
    const QJsonObject record{
        {"catalogueVersion", "1"}, {"manifestVersion", "v1"}, {"furtherFolders", QJsonArray()}};
    // Records are kept under the canonical path, with links resolved, so one AddOns folder has one
    // key however its path is written.
    const QString live = QFileInfo(harness.fixture.addonsPath()).canonicalFilePath();
    const QJsonObject folders{{live, QJsonObject{{"Alpha", record}}}};
    // Compares the whole object: a record under the second AddOns folder would fail, and so would
    // an empty entry left for the first after its last record is gone.
    QCOMPARE(file.value("folders").toObject(), recorded ? folders : QJsonObject());
}

void TestUpdateAll::answerNoQueuesNothing()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    harness.scan({offerUpdate(harness, server, "Alpha", "1", "1", "2")});
    const QStringList before = H::tree(harness.fixture.addonsPath());
    MessageBox::setNextAnswer(QMessageBox::No);

    harness.model->updateAllClicked();

    // Checked before waiting, as a queued update could have finished by the end of the wait and
    // would no longer be counted.
    QCOMPARE(harness.model->operationCount(), 0);
    QVERIFY(harness.waitForOperations());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    QCOMPARE(server.requestCount("/downloads/dl1/Alpha.zip"), 0);
}

// The running update is stopped and the waiting one dropped: neither is counted as failed, and
// no summary follows.
void TestUpdateAll::cancelShowsNoSummary()
{
    H harness;
    harness.setSetting("backupBeforeUpdate", false);
    CatalogueServer server;
    QVERIFY(server.start());
    harness.scan({offerUpdate(harness, server, "Alpha", "1", "1", "2"),
                  offerUpdate(harness, server, "Beta", "2", "1", "2")});
    // Replaces Alpha's archive with a reply that stops after the headers. The download therefore
    // cannot finish before it is cancelled, and the result does not depend on timing.
    server.serveStall("/downloads/dl1/Alpha.zip", CatalogueServer::StallAfterHeaders);
    const QStringList before = H::tree(harness.fixture.addonsPath());
    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Answers a summary, should one come, so that it is told here rather than left open.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->updateAllClicked();
    // Alpha is running and Beta waits behind it, so the cancel below has to deal with both states.
    QCOMPARE(harness.model->operationCount(), 2);
    harness.model->cancelOperations();
    QVERIFY(harness.waitForOperations());

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(problems.count(), 0);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
}

void TestUpdateAll::backupBeforeUpdate_data()
{
    QTest::addColumn<bool>("archiverFails");
    QTest::newRow("backup made first") << false;
    QTest::newRow("failed backup stops the update") << true;
}

// The archive only: the saved settings' backup stays as it was, so an automatic backup never
// replaces the last good one. An update whose backup failed is not started.
void TestUpdateAll::backupBeforeUpdate()
{
    QFETCH(bool, archiverFails);
    H harness;
    // With this setting on, a backup may include the saved settings, and the one made before an
    // update still has to leave them alone. Unlike in the tests above, backupBeforeUpdate is not
    // switched off here.
    harness.setSetting("backupSaved", true);
    if (archiverFails) {
        // The command "false" does nothing and exits with 1, which is the status quoted in the
        // expected summary.
        harness.setSetting("tarCommand", "false %1.tgz");
    }
    CatalogueServer server;
    QVERIFY(server.start());
    const QJsonObject entry = offerUpdate(harness, server, "Alpha", "1", "1", "2");
    H::writeFile(harness.savedVarsPath() + "/Alpha.lua", "current settings");
    // The two texts differ, so a copy of the current settings over this file would be noticed. The
    // check for a ".previous" file rules out that the old backup was moved aside.
    H::writeFile(harness.backupEntry("SavedVariables/Alpha.lua"), "last good settings");
    harness.scan({entry});
    const QStringList addonBefore = H::tree(harness.addonDir("Alpha"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->updateAllClicked();
    QVERIFY(harness.waitForOperations());

    QCOMPARE(H::readFile(harness.backupEntry("SavedVariables/Alpha.lua")), QByteArray("last good settings"));
    QVERIFY(!QFile::exists(harness.backupEntry("SavedVariables/Alpha.lua.previous")));
    const QString summary = MessageBox::history().last().text;
    if (archiverFails) {
        QCOMPARE(H::tree(harness.addonDir("Alpha")), addonBefore);
        QCOMPARE(summary,
                 QString("Updated 0 of 1 addons.\nAn addon not updated is as it was; Roll Back in an "
                         "addon's menu brings back the version before its last update.\nNot updated: Title "
                         "Alpha (the backup before the update failed: the archiver failed with status 1)"));
        // The download must wait for the backup: when that fails, the server is not even asked for
        // the archive.
        QCOMPARE(server.requestCount("/downloads/dl1/Alpha.zip"), 0);
        return;
    }
    QCOMPARE(summary, QString("Updated 1 of 1 addons."));
    QCOMPARE(H::readFile(harness.addonDir("Alpha") + "/main.lua"), QByteArray("new Alpha"));
    QTemporaryDir out;
    QVERIFY(H::run(out.path(), "tar", {"xzf", harness.backupEntry("Alpha.tgz")}));
    // The archive holds the old file while the addon folder already has the new one, which proves
    // that the backup was taken before the update replaced anything.
    QCOMPARE(H::readFile(out.filePath("Alpha/main.lua")), QByteArray("old Alpha"));
}

QTEST_MAIN(TestUpdateAll)
#include "TestUpdateAll.moc"
