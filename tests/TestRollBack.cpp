// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "LibraryArchives.h"
#include "OperationsHarness.h"
#include "ScanWait.h"
#include "WindowFixture.h"
#include "app/InstalledAddonList.h"
#include "model/QAddonListModel.h"
#include "operations/InstalledVersions.h"
#include "ui/BackupChooser.h"
#include "ui/BackupChooserDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QtTest>

namespace {
using H = OperationsHarness;

// The lookup key is the manifest's path, with the folder name repeated inside the addon's own
// folder, as in Alpha/Alpha.txt. The index describes the model as it is now, so ask again after a
// scan instead of keeping an earlier one.
QModelIndex rowOf(const H &harness, const QString &folder)
{
    return harness.model->rowOf(harness.addonDir(folder) + '/' + folder + ".txt");
}

// The status the command line's list and its --update-all see for the folder.
QString listedStatus(const H &harness, const QString &folder, const QJsonObject &entry)
{
    // Built afresh from the AddOns folder and the one catalogue entry, without the harness's
    // model, so a hold shows up here once it has been written to disk.
    const InstalledAddonList listed(harness.fixture.addonsPath(), AddonFixture::read({entry}));
    for (const InstalledAddonList::Addon &addon : listed.addons()) {
        if (addon.folder == folder) {
            // Status and update flag are joined so that one comparison checks both: an addon with
            // an update gives "update with update", a held one plain "held".
            return addon.status() + (addon.hasUpdate() ? " with update" : "");
        }
    }
    return "not listed";
}

// Runs one of the model's click slots on the folder's row and waits for the work it starts.
// Answers to the boxes the slot will show have to be queued before the call. QVERIFY returns from
// this helper alone: a failure here is recorded, but the calling test runs on.
void answerAndWait(H &harness, void (QAddonListModel::*slot)(const QModelIndex &), const QString &folder)
{
    QVERIFY(harness.select(folder));
    (harness.model->*slot)(harness.selected());
    QVERIFY(harness.waitForOperations());
}

// A hold is written on a worker thread, then the list is scanned again.
bool waitForHold(const H &harness, const QString &folder, bool held)
{
    // The row is looked up anew at each poll, because the scan that follows the write may replace
    // the model's rows. After 20 seconds without a match the result is false, which the caller's
    // QVERIFY reports.
    return QTest::qWaitFor(
        [&harness, &folder, held] {
            return rowOf(harness, folder).data(QAddonListModel::HeldByPlayerRole).toBool() == held;
        },
        20000);
}

// Reads the record file straight from disk: an object keyed by AddOns path, then by addon folder.
// Text that is not valid JSON or has no "folders" comes out as an empty object.
QJsonObject recordedFolders()
{
    return QJsonDocument::fromJson(H::readFile(InstalledVersions::defaultPath()))
        .object()
        .value("folders")
        .toObject();
}
} // namespace

// Tests of rolling back, holding and restoring addons. Most drive the list model through
// OperationsHarness and compare files, roles and the record on disk; menuFollowsTheRow uses a real
// main window, and the chooser tests build the dialog directly.
class TestRollBack : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rollBackAfterUpdate();
    void holdAndAllowUpdates();
    void workingCopyHeldByItself_data();
    void workingCopyHeldByItself();
    void previousRecordReadAndKept();
    void restoreChooserPicksAnOlderBackup_data();
    void restoreChooserPicksAnOlderBackup();
    void menuFollowsTheRow();
    void chooserDialogForm();
    void chooserEnterCancels();
    void chooserFitsTheScreen();
};

// Qt Test calls this before each test function and each data row. The queued answers and the
// histories are static, so without the clearing an answer left over from one test would be given
// in the next, and the checks on history sizes would count earlier boxes.
void TestRollBack::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
    BackupChooser::clearNextAnswers();
    BackupChooser::clearHistory();
}

// A real update from the loopback service, a backup after it that moves the update's backup
// into the history, then Roll Back: the files and the version come back, the addon is held, and
// neither Update All nor the command line's --update-all offers it again.
void TestRollBack::rollBackAfterUpdate()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("Alpha", "Title Alpha", "1");
    H::writeFile(harness.addonDir("Alpha") + "/main.lua", "old Alpha");
    const QJsonObject entry = LibraryArchives::serveAddon(server, "Alpha", "1", "2");
    // Taken after main.lua is written and before the update, so that the comparison after the roll
    // back covers the complete old folder.
    const QStringList before = H::tree(harness.addonDir("Alpha"));
    harness.scan({entry});
    // Yes confirms the update and Ok closes the report, whose text is checked below as the last
    // box shown.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    harness.model->updateAllClicked();
    QVERIFY(harness.waitForOperations());
    QCOMPARE(MessageBox::history().last().text, QString("Updated 1 of 1 addons."));
    QCOMPARE(H::readFile(harness.addonDir("Alpha") + "/main.lua"), QByteArray("new Alpha"));
    harness.scan({entry});
    // The offer holds the version that would come back, here 1 while 2 is installed; nullopt means
    // that nothing is offered.
    QCOMPARE(harness.model->rollBackOffer(rowOf(harness, "Alpha")), std::optional<QString>("1"));

    // This backup holds version 2. The offer must still name 1, the version from before the
    // update, and not the content of the newest backup.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    answerAndWait(harness, &QAddonListModel::backupAddonClicked, "Alpha");
    harness.scan({entry});
    QCOMPARE(harness.model->rollBackOffer(rowOf(harness, "Alpha")), std::optional<QString>("1"));
    // The offer also depends on this setting: it goes away while backups before updates are off
    // and must be back on for the roll back below.
    harness.setSetting("backupBeforeUpdate", false);
    QCOMPARE(harness.model->rollBackOffer(rowOf(harness, "Alpha")), std::nullopt);
    harness.setSetting("backupBeforeUpdate", true);

    // Emptied so that the size check counts just the boxes of the roll back: one question and no
    // report after it.
    MessageBox::clearHistory();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    answerAndWait(harness, &QAddonListModel::rollBackAddonClicked, "Alpha");
    QCOMPARE(MessageBox::history().size(), 1);
    // The text is matched by its start and its end; the rest of the backup's name after "Alpha-"
    // is left open.
    QVERIFY2(MessageBox::history().first().text.startsWith("Roll back Title Alpha to 1 from Alpha-")
                 && MessageBox::history().first().text.endsWith("It is then held at that version."),
             qPrintable(MessageBox::history().first().text));
    QCOMPARE(H::tree(harness.addonDir("Alpha")), before);

    // The catalogue entry still offers version 2, so the missing update in the checks below comes
    // from the hold and not from equal versions.
    harness.scan({entry});
    const QModelIndex row = rowOf(harness, "Alpha");
    QCOMPARE(row.data(QAddonListModel::VersionRole).toString(), QString("1"));
    QCOMPARE(row.data(QAddonListModel::HoldRole).toString(), QString("Held: you keep it at this version"));
    QVERIFY(row.data(Qt::ToolTipRole).toString().contains("Held: you keep it at this version"));
    QVERIFY(!row.data(QAddonListModel::HasUpdateRole).toBool());
    QVERIFY(!harness.model->hasUpdates());
    QCOMPARE(harness.model->rollBackOffer(row), std::nullopt);
    MessageBox::clearHistory();
    harness.model->updateAllClicked();
    // With its one candidate held, Update All must neither start an operation nor show a box; no
    // answer is queued for one.
    QCOMPARE(harness.model->operationCount(), 0);
    QCOMPARE(MessageBox::history().size(), 0);
    QCOMPARE(listedStatus(harness, "Alpha", entry), QString("held"));
}

void TestRollBack::holdAndAllowUpdates()
{
    H harness;
    harness.fixture.addAddon("Alpha", "Title Alpha", "1");
    // The catalogue has version 2 against the installed 1, so an update is offered until the hold
    // hides it.
    const QJsonObject entry = AddonFixture::entry("1", "Alpha", "Title Alpha", "2");
    harness.scan({entry});
    QVERIFY(rowOf(harness, "Alpha").data(QAddonListModel::HasUpdateRole).toBool());

    QVERIFY(harness.select("Alpha"));
    // The slot is called directly and waitForHold does the waiting, since the test needs the
    // rescanned row and not just the end of the write.
    harness.model->holdAddonClicked(harness.selected());
    QVERIFY(waitForHold(harness, "Alpha", true));
    QVERIFY(!rowOf(harness, "Alpha").data(QAddonListModel::HasUpdateRole).toBool());
    QCOMPARE(listedStatus(harness, "Alpha", entry), QString("held"));

    QVERIFY(harness.select("Alpha"));
    harness.model->allowUpdatesClicked(harness.selected());
    QVERIFY(waitForHold(harness, "Alpha", false));
    QVERIFY(rowOf(harness, "Alpha").data(QAddonListModel::HasUpdateRole).toBool());
    // The first "update" is the status, the second comes from hasUpdate, so both are back after
    // the hold is lifted.
    QCOMPARE(listedStatus(harness, "Alpha", entry), QString("update with update"));
    // Nothing is left of a record that only held the addon.
    QCOMPARE(recordedFolders(), QJsonObject());
}

// Each row names the repository entry and whether it is a file. In a git worktree .git is a file
// that points to the real repository, so a check for a directory alone would miss it.
void TestRollBack::workingCopyHeldByItself_data()
{
    QTest::addColumn<QString>("repository");
    QTest::addColumn<bool>("isFile");

    QTest::newRow("git") << ".git" << false;
    QTest::newRow("git worktree") << ".git" << true;
    QTest::newRow("subversion") << ".svn" << false;
    QTest::newRow("mercurial") << ".hg" << false;
}

// A newer version in the catalogue is not offered for a working copy, and its uninstall says
// that the repository goes with it.
void TestRollBack::workingCopyHeldByItself()
{
    QFETCH(QString, repository);
    QFETCH(bool, isFile);
    H harness;
    harness.fixture.addAddon("Alpha", "Title Alpha", "1");
    const QString path = harness.addonDir("Alpha") + '/' + repository;
    if (isFile) {
        H::writeFile(path, "gitdir: /elsewhere");
    } else {
        // Writing a file below the path makes the repository entry a directory.
        H::writeFile(path + "/config", "c");
    }
    const QJsonObject entry = AddonFixture::entry("1", "Alpha", "Title Alpha", "2");
    harness.scan({entry});

    const QModelIndex row = rowOf(harness, "Alpha");
    QCOMPARE(row.data(QAddonListModel::HoldRole).toString(), QString("Held: a working copy"));
    // The hold comes from the repository and not from the player, so the player's flag stays false
    // although the row reads as held.
    QVERIFY(!row.data(QAddonListModel::HeldByPlayerRole).toBool());
    QVERIFY(!row.data(QAddonListModel::HasUpdateRole).toBool());
    QVERIFY(!harness.model->hasUpdates());
    QCOMPARE(listedStatus(harness, "Alpha", entry), QString("held"));

    // No declines the uninstall: the warning can be read from the box's text while the repository
    // must still exist afterwards.
    MessageBox::setNextAnswer(QMessageBox::No);
    answerAndWait(harness, &QAddonListModel::uninstallAddonClicked, "Alpha");
    QVERIFY2(
        MessageBox::history().last().text.contains("Its folder is a working copy: the repository inside it ("
                                                   + repository + ") is deleted too."),
        qPrintable(MessageBox::history().last().text));
    QVERIFY(QFileInfo::exists(path));
}

// A record of the format before holds and backups: read as it was, and kept field for field,
// with the other AddOns folder's records, when a hold is added to it.
void TestRollBack::previousRecordReadAndKept()
{
    H harness;
    // The manifest says "v2" and the catalogue "2". The texts differ, but the record below ties
    // the two together, so no update may be offered.
    harness.fixture.addAddon("Alpha", "Title Alpha", "v2");
    harness.fixture.addAddon("AlphaData", "Alpha Data", "1");
    // Records are keyed by the canonical path. A temporary folder reached through a symbolic link
    // would otherwise give a key that does not match.
    const QString addons = QFileInfo(harness.fixture.addonsPath()).canonicalFilePath();
    const QJsonObject alpha{
        {"catalogueVersion", "2"}, {"manifestVersion", "v2"}, {"furtherFolders", QJsonArray{"AlphaData"}}};
    // Records of a second AddOns folder that this test never scans; they must come through the
    // rewrite of the file unchanged.
    const QJsonObject elsewhere{
        {"Beta",
         QJsonObject{{"catalogueVersion", "1"}, {"manifestVersion", "1"}, {"furtherFolders", QJsonArray()}}}};
    const QJsonObject written{
        {"format", 2},
        {"folders", QJsonObject{{addons, QJsonObject{{"Alpha", alpha}}}, {"/games/eu/AddOns", elsewhere}}}};
    H::writeFile(InstalledVersions::defaultPath(), QJsonDocument(written).toJson());
    harness.scan({AddonFixture::entry("1", "Alpha", "Title Alpha", "2")});
    const QModelIndex row = rowOf(harness, "Alpha");
    QVERIFY(!row.data(QAddonListModel::HasUpdateRole).toBool());
    // AlphaData is listed in the record's furtherFolders, so it is folded into Alpha's row.
    QCOMPARE(row.data(QAddonListModel::FoldedFoldersRole).toStringList(), QStringList{"AlphaData"});

    QVERIFY(harness.select("Alpha"));
    harness.model->holdAddonClicked(harness.selected());
    QVERIFY(waitForHold(harness, "Alpha", true));

    // The expected record is the old one plus a single field. Comparing whole objects also catches
    // a field that was dropped, changed or added, whatever the order of the keys.
    QJsonObject held = alpha;
    held.insert("held", true);
    QCOMPARE(recordedFolders(),
             (QJsonObject{{addons, QJsonObject{{"Alpha", held}}}, {"/games/eu/AddOns", elsewhere}}));
}

void TestRollBack::restoreChooserPicksAnOlderBackup_data()
{
    // The two settings select the backup's form, and with both off the folder is copied as it is.
    // The third column is the text the chooser must show for that form.
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<bool>("useZip");
    QTest::addColumn<QString>("form");

    QTest::newRow("tar") << true << false << ".tgz archive";
    QTest::newRow("zip") << false << true << ".zip archive";
    QTest::newRow("plain copy") << false << false << "plain copy";
}

// Two backups of two versions: the chooser lists both, the newest first, and puts back the
// older one picked; Cancel changes nothing.
void TestRollBack::restoreChooserPicksAnOlderBackup()
{
    QFETCH(bool, useTar);
    QFETCH(bool, useZip);
    QFETCH(QString, form);
    H harness;
    harness.setSetting("useTar", useTar);
    harness.setSetting("useZip", useZip);
    harness.fixture.addAddon("Alpha", "Title Alpha", "1");
    H::writeFile(harness.addonDir("Alpha") + "/main.lua", "first");
    const QStringList first = H::tree(harness.addonDir("Alpha"));
    const QJsonObject entry = AddonFixture::entry("1", "Alpha", "Title Alpha", "2");
    harness.scan({entry});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    answerAndWait(harness, &QAddonListModel::backupAddonClicked, "Alpha");
    // Writes version 2 over the same folder, so the second backup differs from the first in both
    // manifest and main.lua.
    harness.fixture.addAddon("Alpha", "Title Alpha", "2");
    H::writeFile(harness.addonDir("Alpha") + "/main.lua", "second");
    const QStringList second = H::tree(harness.addonDir("Alpha"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    answerAndWait(harness, &QAddonListModel::backupAddonClicked, "Alpha");
    harness.scan({entry});

    // -1 stands for Cancel. Other answers are rows counted from 0 with the newest first, so the 1
    // further down picks the older backup.
    BackupChooser::setNextAnswer(-1);
    answerAndWait(harness, &QAddonListModel::restoreAddonClicked, "Alpha");
    QCOMPARE(H::tree(harness.addonDir("Alpha")), second);
    BackupChooser::setNextAnswer(1);
    answerAndWait(harness, &QAddonListModel::restoreAddonClicked, "Alpha");

    // The cancelled chooser is recorded as well, so there are two records and the last one belongs
    // to the restore that went through.
    QCOMPARE(BackupChooser::history().size(), 2);
    const BackupChooser::Record offered = BackupChooser::history().last();
    QCOMPARE(offered.question, QString("Restore Title Alpha from which backup?"));
    QCOMPARE(offered.backups.size(), 2);
    QVERIFY2(offered.backups.at(0).startsWith("Newest backup") && offered.backups.at(0).contains("version 2")
                 && offered.backups.at(0).contains(form),
             qPrintable(offered.backups.at(0)));
    QVERIFY2(offered.backups.at(1).startsWith("Older backup") && offered.backups.at(1).contains("version 1")
                 && offered.backups.at(1).contains(form),
             qPrintable(offered.backups.at(1)));
    QCOMPARE(offered.chosen, 1);
    QVERIFY(!H::endedWithFatal());
    QCOMPARE(H::tree(harness.addonDir("Alpha")), first);
}

// The row's menu offers Roll Back while the update's backup is there, Hold or Allow Updates as
// the addon is held, and neither for a working copy.
void TestRollBack::menuFollowsTheRow()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addons.addAddon("Alpha", "Title Alpha", "1");
    fixture.addons.addAddon("Beta", "Title Beta", "1");
    // A file inside Beta/.git is enough to make Beta a working copy.
    H::writeFile(fixture.addons.addonsPath() + "/Beta/.git/HEAD", "ref: refs/heads/main");
    const QString backup = fixture.addons.backupPath() + "/Alpha.tgz";
    H::writeFile(backup, "archive");
    // The record ties the backup to its file by name and modification time, the time kept as text
    // in milliseconds since the epoch. The archive is therefore written first and its time read
    // back from disk.
    const QJsonObject alpha{
        {"catalogueVersion", "1"},
        {"manifestVersion", "1"},
        {"furtherFolders", QJsonArray()},
        {"backupFile", "Alpha.tgz"},
        {"backupModified", QString::number(QFileInfo(backup).lastModified().toMSecsSinceEpoch())},
        {"backupVersion", "0.9"}};
    const QString addons = QFileInfo(fixture.addons.addonsPath()).canonicalFilePath();
    // The record and the catalogue have to be in place before the window is created, so that its
    // list starts out with them.
    H::writeFile(InstalledVersions::defaultPath(),
                 QJsonDocument(QJsonObject{{"format", 2},
                                           {"folders", QJsonObject{{addons, QJsonObject{{"Alpha", alpha}}}}}})
                     .toJson());
    fixture.serveCatalogue({AddonFixture::entry("1", "Alpha", "Title Alpha", "2"),
                            AddonFixture::entry("2", "Beta", "Title Beta", "2")});
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);

    QVERIFY(WindowFixture::selectTitle(*window, "Title Alpha"));
    QVERIFY(WindowFixture::contextAction(*window, "Roll Back to 0.9")->isVisible());
    QVERIFY(WindowFixture::contextAction(*window, "Hold at This Version")->isVisible());
    QVERIFY(!WindowFixture::contextAction(*window, "Allow Updates")->isVisible());
    WindowFixture::contextAction(*window, "Hold at This Version")->trigger();
    // The hold is written in the background, so the menu changes some time after the trigger;
    // hence the polling here and a plain check for the other action.
    QTRY_VERIFY_WITH_TIMEOUT(WindowFixture::contextAction(*window, "Allow Updates")->isVisible(), 20000);
    QVERIFY(!WindowFixture::contextAction(*window, "Hold at This Version")->isVisible());

    QVERIFY(WindowFixture::selectTitle(*window, "Title Beta"));
    QVERIFY(!WindowFixture::contextAction(*window, "Hold at This Version")->isVisible());
    QVERIFY(!WindowFixture::contextAction(*window, "Allow Updates")->isVisible());
    // Just the start of the text is given, as Beta has no version to name. The action has to exist
    // even when hidden, since the result is dereferenced.
    QVERIFY(!WindowFixture::contextAction(*window, "Roll Back to ")->isVisible());
}

// A choice among several: a title naming it, the question as plain text, the list with the
// first entry selected, OK and Cancel, and the tick box only where it applies.
void TestRollBack::chooserDialogForm()
{
    // One pass without an option and one with it, to cover the tick box both hidden and shown.
    for (const QString &option : {QString(), QStringLiteral("Also bring back the saved settings")}) {
        // The tags in the question show that markup in a title is displayed as typed and not
        // rendered.
        BackupChooserDialog dialog(nullptr, "Restore <b>Alpha</b> from which backup?", {"newest", "older"},
                                   option);
        QCOMPARE(dialog.windowTitle(), QString("Restore from a Backup"));
        const auto *question = dialog.findChild<QLabel *>("questionLabel");
        QCOMPARE(question->textFormat(), Qt::PlainText);
        QCOMPARE(question->text(), QString("Restore <b>Alpha</b> from which backup?"));
        const auto *list = dialog.findChild<QListWidget *>("backupList");
        QCOMPARE(list->count(), 2);
        QCOMPARE(dialog.chosenRow(), 0);
        const auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        const auto *tick = dialog.findChild<QCheckBox *>("savedSettings");
        // The dialog is never shown, so isVisible() would be false in both passes; isHidden()
        // tells whether the box itself was hidden.
        QCOMPARE(tick->isHidden(), option.isEmpty());
        // Wrapping may put line breaks into the label, so they are turned back into spaces before
        // comparing. text() returns a copy, and the dialog keeps its breaks.
        QCOMPARE(tick->text().replace('\n', ' '), option);
        QVERIFY(!dialog.isOptionTicked());
    }
}

// The saved settings' option names two files and a date: it wraps to keep the dialog on a small
// screen, as a box's does.
void TestRollBack::chooserFitsTheScreen()
{
    const QString option = "Auch die gespeicherten Einstellungen aus VeryLongAddonNameForTesting.lua "
                           "(2026-12-31 04:58) zur\u00fcckholen; die aktuelle Datei wird als "
                           "VeryLongAddonNameForTesting.lua.before-restore aufbewahrt";
    BackupChooserDialog dialog(nullptr, "Restore Alpha from which backup?", {"newest", "older"}, option);
    // The available geometry leaves out areas such as a task bar, and sizeHint() gives the wanted
    // width without showing the dialog.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(dialog.sizeHint().width() <= screen.width(),
             qPrintable(QStringLiteral("%1 > %2").arg(dialog.sizeHint().width()).arg(screen.width())));
    // Wrapping may swap spaces for line breaks but must not shorten the text or lose any of it.
    QCOMPARE(dialog.findChild<QCheckBox *>("savedSettings")->text().replace('\n', ' '), option);
}

// A restore replaces the addon's files: Enter in the chooser, wherever the focus is, keeps them.
void TestRollBack::chooserEnterCancels()
{
    BackupChooserDialog dialog(nullptr, "Restore Alpha from which backup?", {"newest", "older"}, QString());
    dialog.show();
    // Focus and key presses need a window that is really on screen, so the test waits for it
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *const list = dialog.findChild<QListWidget *>("backupList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isVisible());
    // Accepting would hide the dialog too, so the result is what proves that Enter cancelled.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// The Q_OBJECT class is declared in this source file and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(TestRollBack)
#include "TestRollBack.moc"
