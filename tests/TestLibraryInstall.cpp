// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "LibraryArchives.h"
#include "OperationsHarness.h"
#include "ScanWait.h"
#include "WindowFixture.h"
#include "model/QAddonListModel.h"
#include "settings/SettingsStore.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

namespace {
using H = OperationsHarness;

// Gathers the text of the boxes recorded since init last cleared the history, oldest first.
// Comparing the whole list checks the order of the boxes and also that no further box came.
QStringList texts()
{
    QStringList shown;
    for (const MessageBox::Record &record : MessageBox::history()) {
        shown << record.text;
    }
    return shown;
}
} // namespace

// Drives the installing of missing libraries from the click to the folders on disk, partly on the
// bare model through OperationsHarness and partly through a real MainWindow. A test puts addons
// with DependsOn lines on disk, hands over catalogue entries and queues the answers to the boxes
// to come. Then it clicks, waits until no operation is left, and compares the recorded boxes, the
// folders and often the number of downloads. Answers must be queued before the click that opens
// the box, since a box without one would wait for a user.
class TestLibraryInstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installMissingLibraries_data();
    void installMissingLibraries();
    void fixLibrariesForEveryRow();
    void answerNoInstallsNothing();
    void noneInTheCatalogue_data();
    void noneInTheCatalogue();
    void folderInTheWayIsKept();
    void cancelShowsNoSummary();
    void findMoreOffersLibraries_data();
    void findMoreOffersLibraries();
    void updateAllBringsLibraries_data();
    void updateAllBringsLibraries();
    void updateAllButtonBringsLibraries_data();
    void updateAllButtonBringsLibraries();
    void fixLibrariesButtonAndAction();
    void fixLibrariesWithUnknownLibraries_data();
    void fixLibrariesWithUnknownLibraries();
};

// Qt Test runs this before each test and each data row. Queued answers and history are static and
// outlive a test: a row of findMoreOffersLibraries that shows only its question leaves three Ok
// answers over, and the next test's question would take one of them.
void TestLibraryInstall::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

// A catalogue line has five fields: id, folders, libraries carried inside the addon, DependsOn and
// version. In "2|LibA||LibB|" entry 2 brings the folder LibA, carries nothing, needs LibB and
// leaves the version blank. The question column counts only what Addon itself lacks and the
// catalogue has, while the summary also counts what those libraries turn out to need.
void TestLibraryInstall::installMissingLibraries_data()
{
    QTest::addColumn<QString>("dependsOn");
    QTest::addColumn<QStringList>("catalogue");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("folders");

    // Entry 2 comes first in the list and has LibB among its folders, yet entry 3, whose first
    // folder is LibB, must be chosen. LibBundle must then be neither on disk nor downloaded.
    QTest::newRow("an entry of its own wins over a bundle listing it")
        << "LibB" << QStringList{"2|LibBundle,LibB|LibB||", "3|LibB|||"} << "Install 1 libraries: Title LibB?"
        << "Installed 1 of 1 libraries." << QStringList{"Addon", "LibB"};
    // LibB is in the third field too, so it arrives inside LibBundle and gets no folder of its own
    // in the expected list. In the next row that field is empty, and LibB stands beside LibBundle.
    QTest::newRow("found through a second UIDir element")
        << "LibB" << QStringList{"2|LibBundle,LibB|LibB||"} << "Install 1 libraries: Title LibBundle?"
        << "Installed 1 of 1 libraries." << QStringList{"Addon", "LibBundle"};
    QTest::newRow("a bundle found through a second UIDir element arrives whole")
        << "LibB" << QStringList{"2|LibBundle,LibB|||"} << "Install 1 libraries: Title LibBundle?"
        << "Installed 1 of 1 libraries." << QStringList{"Addon", "LibB", "LibBundle"};
    // The question speaks of one library and the summary of two: LibB is needed by LibA, not by
    // Addon, and is fetched without being asked about.
    QTest::newRow("a library that needs another library")
        << "LibA" << QStringList{"2|LibA||LibB|", "3|LibB|||"} << "Install 1 libraries: Title LibA?"
        << "Installed 2 of 2 libraries." << QStringList{"Addon", "LibA", "LibB"};
    // LibB asks for LibA again, with a version. The run must still end, with LibA downloaded once
    // and not again for LibB.
    QTest::newRow("a cycle") << "LibA" << QStringList{"2|LibA||LibB|", "3|LibB||LibA>=5|"}
                             << "Install 1 libraries: Title LibA?"
                             << "Installed 2 of 2 libraries." << QStringList{"Addon", "LibA", "LibB"};
    // LibX is missing for Addon itself and LibY for LibA. Neither stops the install of LibA, and
    // both are named in the summary, although the question mentions neither of them.
    QTest::newRow("an unknown name") << "LibX LibA" << QStringList{"2|LibA||LibY|"}
                                     << "Install 1 libraries: Title LibA?"
                                     << "Installed 1 of 1 libraries.\nNot in the catalogue: LibX\n"
                                        "Not in the catalogue: LibY"
                                     << QStringList{"Addon", "LibA"};
    // LibA is on disk in version 1, Addon needs 3 and the catalogue has 3. An outdated library is
    // counted in the question and the summary just like the missing LibC.
    QTest::newRow("a present library too old is updated")
        << "LibA>=3 LibC" << QStringList{"2|LibA|||3", "4|LibC|||"}
        << "Install 2 libraries: Title LibA, Title LibC?"
        << "Installed 2 of 2 libraries." << QStringList{"Addon", "LibA", "LibC"};
}

// The folders that end up on disk are exactly the expected ones, each archive fetched once.
void TestLibraryInstall::installMissingLibraries()
{
    QFETCH(QString, dependsOn);
    QFETCH(QStringList, catalogue);
    QFETCH(QString, question);
    QFETCH(QString, summary);
    QFETCH(QStringList, folders);

    H harness;
    harness.setSetting("backupBeforeUpdate", false);
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("Addon", "## Title: Title Addon\n## DependsOn: " + dependsOn.toUtf8() + "\n");
    // An old copy of LibA, for the row that updates it.
    if (dependsOn.contains("LibA>=")) {
        harness.fixture.addAddon("LibA", LibraryArchives::manifest("LibA", 1, {}));
    }
    harness.scan(LibraryArchives::serveAll(server, catalogue));
    QVERIFY(harness.select("Addon"));
    // Row 0 has to be Addon, also in the data row that lists an old LibA beside it. Without the
    // mark there would be nothing for the click to solve.
    QVERIFY(harness.model->index(0).data(QAddonListModel::LibraryProblemRole).toBool());
    // Answers are used up in the order in which they are queued: Yes goes to the question, Ok to
    // the summary.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->installMissingLibrariesClicked(harness.selected());
    QVERIFY(harness.waitForOperations());

    QCOMPARE(texts(), (QStringList{question, summary}));
    const MessageBox::Record asked = MessageBox::history().first();
    QCOMPARE(asked.title, QString("Info"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(MessageBox::history().last().title, QString("Info"));
    QCOMPARE(H::entries(harness.fixture.addonsPath()), folders);
    for (const QString &entryLine : catalogue) {
        // The archive is named after the first folder of the entry: "2|LibBundle,LibB|LibB||"
        // gives LibBundle and so /downloads/dl2/LibBundle.zip. One request is expected if that
        // folder is among the expected ones, otherwise none. In the first data row that makes 0
        // for dl2 and 1 for dl3.
        const QString dir = entryLine.section('|', 1, 1).section(',', 0, 0);
        const int expected = folders.contains(dir) ? 1 : 0;
        QCOMPARE(
            server.requestCount(QString("/downloads/dl%1/%2.zip").arg(entryLine.section('|', 0, 0), dir)),
            expected);
    }
}

// One question for the libraries of every marked row, each library once.
void TestLibraryInstall::fixLibrariesForEveryRow()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("First", "## Title: First\n## DependsOn: LibA LibB\n");
    harness.fixture.addAddon("Second", "## Title: Second\n## DependsOn: LibB>=1\n");
    harness.scan(LibraryArchives::serveAll(server, {"2|LibA|||", "3|LibB|||"}));
    QCOMPARE(harness.model->blockedAddonCount(), 2);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->fixLibrariesClicked();
    QVERIFY(harness.waitForOperations());

    QCOMPARE(texts(),
             (QStringList{"Install 2 libraries: Title LibA, Title LibB?", "Installed 2 of 2 libraries."}));
    QCOMPARE(H::entries(harness.fixture.addonsPath()), (QStringList{"First", "LibA", "LibB", "Second"}));
    // The mark is worked out by a scan, so the folders are read again before both rows can be
    // expected to have lost it.
    harness.scan({});
    QCOMPARE(harness.model->blockedAddonCount(), 0);
}

// Only one answer is queued, because after a No there must be no summary. The history, the request
// count and the folders together show that the run ended at the question.
void TestLibraryInstall::answerNoInstallsNothing()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("Addon", "## Title: Title Addon\n## DependsOn: LibA\n");
    harness.scan(LibraryArchives::serveAll(server, {"2|LibA|||"}));
    MessageBox::setNextAnswer(QMessageBox::No);

    harness.model->fixLibrariesClicked();
    QVERIFY(harness.waitForOperations());

    QCOMPARE(texts(), QStringList{"Install 1 libraries: Title LibA?"});
    QCOMPARE(server.requestCount("/downloads/dl2/LibA.zip"), 0);
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{"Addon"});
}

void TestLibraryInstall::noneInTheCatalogue_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QString>("text");

    QTest::newRow("two") << QByteArray("LibX LibY")
                         << "The catalogue has none of these libraries: LibX, LibY.";
    QByteArray many;
    QStringList named;
    // Makes the names Gone0 to Gone1999. The box spells out the first 200 and gives the rest as a
    // number, 2000 - 200 = 1800, so a huge DependsOn line cannot make the text grow without limit.
    for (int k = 0; k < 2000; ++k) {
        many += " Gone" + QByteArray::number(k);
        if (k < 200) {
            named << QString("Gone%1").arg(k);
        }
    }
    QTest::newRow("thousands, the first named")
        << many << "The catalogue has none of these libraries: " + named.join(", ") + ", and 1800 more.";
}

// Nothing to install asks nothing, and says which names the catalogue lacks.
void TestLibraryInstall::noneInTheCatalogue()
{
    QFETCH(QByteArray, names);
    H harness;
    harness.fixture.addAddon("Addon", "## Title: Title Addon\n## DependsOn: " + names + "\n");
    // The catalogue is not empty, it knows Addon itself, so the names are missing from a catalogue
    // that is there. No server is started, as nothing may be downloaded.
    harness.scan({AddonFixture::entry("1", "Addon", "Title Addon", "1")});
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->fixLibrariesClicked();

    // Compared straight after the click, without waiting for operations: the box has to be shown
    // within the click itself. QTEST takes the expected value from the column "text".
    QTEST(texts().join('\n'), "text");
    QCOMPARE(harness.model->operationCount(), 0);
}

// A folder of the library's name that holds no addon is the player's: it is never replaced.
void TestLibraryInstall::folderInTheWayIsKept()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("Addon", "## Title: Title Addon\n## DependsOn: LibA\n");
    // The folder has the library's name but no manifest, so the scan does not count it as LibA and
    // the library is still missing for Addon.
    H::writeFile(harness.addonDir("LibA") + "/notes.txt", "mine");
    harness.scan(LibraryArchives::serveAll(server, {"2|LibA|||"}));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->fixLibrariesClicked();
    QVERIFY(harness.waitForOperations());

    QCOMPARE(texts(),
             (QStringList{"Install 1 libraries: Title LibA?",
                          "Installed 0 of 1 libraries.\nNot installed: Title LibA (the folder "
                              + harness.addonDir("LibA") + " is not this library and is left as it is)"}));
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Warning);
    // No request at all: the folder in the way has to be noticed before the download, not when the
    // archive is unpacked.
    QCOMPARE(server.requestCount("/downloads/dl2/LibA.zip"), 0);
    QCOMPARE(H::tree(harness.addonDir("LibA")), QStringList{"notes.txt=mine"});
}

// Cancelling is the user's own decision, so it is not reported as a problem: no summary box and no
// finishedWithProblems signal. Only the answer to the question is queued for that reason.
void TestLibraryInstall::cancelShowsNoSummary()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("Addon", "## Title: Title Addon\n## DependsOn: LibA LibB\n");
    harness.scan(LibraryArchives::serveAll(server, {"2|LibA|||", "3|LibB|||"}));
    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);
    MessageBox::setNextAnswer(QMessageBox::Yes);

    harness.model->fixLibrariesClicked();
    // Both installs are queued by the time the click returns. The cancel follows at once, before
    // the test waits for anything, so neither library reaches the disk.
    QCOMPARE(harness.model->operationCount(), 2);
    harness.model->cancelOperations();
    QVERIFY(harness.waitForOperations());

    QCOMPARE(texts(), QStringList{"Install 2 libraries: Title LibA, Title LibB?"});
    QCOMPARE(problems.count(), 0);
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{"Addon"});
}

// The shown column holds all boxes of the run in order. A row with the install question alone
// expects no summary, since nothing came along and nothing is missing.
void TestLibraryInstall::findMoreOffersLibraries_data()
{
    QTest::addColumn<QString>("addon");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("folders");

    const QString install = "Do you really want to install this addon: Title Addon?";
    QTest::newRow("ticked") << "1|Addon||LibA|" << true
                            << QStringList{install,
                                           "Installed Title Addon.\nLibraries that came along: "
                                           "Title LibA, Title LibB."}
                            << QStringList{"Addon", "LibA", "LibB"};
    // Only LibA is named as missing. LibB is needed by LibA alone, and LibA was not installed, so
    // nothing on disk asks for LibB.
    QTest::newRow("unticked")
        << "1|Addon||LibA|" << false
        << QStringList{install, "Installed Title Addon.\nMissing library, not installed: Title LibA"}
        << QStringList{"Addon"};
    // Here LibA lies inside Addon, so no folder LibA appears. In the next row the same archive
    // brings LibA as a second folder beside Addon. Either way the need is met by the addon itself,
    // and catalogue entry 2 must not be used.
    QTest::newRow("a library it carries is not offered")
        << "1|Addon|LibA|LibA|" << true << QStringList{install} << QStringList{"Addon"};
    QTest::newRow("a further folder of its own is not offered")
        << "1|Addon,LibA||LibA|" << true << QStringList{install} << QStringList{"Addon", "LibA"};
}

// The one question comes before anything is queued; the libraries and their own requirements
// follow without a question of their own, and a clean install with nothing along shows no box.
void TestLibraryInstall::findMoreOffersLibraries()
{
    QFETCH(QString, addon);
    QFETCH(bool, ticked);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, folders);

    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    // Addon is not on disk here, it is only offered by the catalogue. The entries for LibA and
    // LibB are served in every row, so where they stay away it is by choice and not for want of an
    // archive.
    harness.listAvailable(LibraryArchives::serveAll(server, {addon, "2|LibA||LibB|", "3|LibB|||"}));
    QVERIFY(harness.select("Addon"));
    // The second argument sets the tick box of the question before the Yes is given.
    MessageBox::setNextAnswer(QMessageBox::Yes, ticked);
    // Answers for boxes that must not come, so that one shows in the history instead of waiting.
    for (int i = 0; i < 3; ++i) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }

    harness.model->reinstallAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());

    QCOMPARE(texts(), shown);
    // The tick box belongs to the question in all four rows, also in the two where the addon turns
    // out to bring LibA itself.
    QCOMPARE(MessageBox::history().first().option, QString("Also install the libraries that it needs"));
    QCOMPARE(H::entries(harness.fixture.addonsPath()), folders);
}

// Addon needs LibA, Other needs LibA and LibB, and LibB needs LibC. Ticked, the three libraries
// come along once each, though LibA is asked for twice.
void TestLibraryInstall::updateAllBringsLibraries_data()
{
    // The tick as the test sets it: -1 leaves the box as it starts.
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("folders");

    const QString along
        = "Updated 2 of 2 addons.\nLibraries that came along: Title LibA, Title LibB, Title LibC.";
    const QStringList all{"Addon", "LibA", "LibB", "LibC", "Other"};
    // Expects the same as the ticked row, which fixes the starting state of the box: ticked.
    QTest::newRow("as it starts") << -1 << along << all;
    QTest::newRow("ticked") << 1 << along << all;
    // LibA and LibB are named because the updated addons need them directly, LibA once although
    // both do. LibC is not named, since only LibB, which was not installed, would need it.
    QTest::newRow("unticked") << 0
                              << "Updated 2 of 2 addons.\nMissing library, not installed: Title LibA\n"
                                 "Missing library, not installed: Title LibB"
                              << QStringList{"Addon", "Other"};
}

// Updates that turn out to need libraries: one question before anything is queued, one summary
// at the end, and no box in between, however many updates need what.
void TestLibraryInstall::updateAllBringsLibraries()
{
    QFETCH(int, tick);
    QFETCH(QString, summary);
    QFETCH(QStringList, folders);
    // Both -1 and 1 count as ticked, only 0 as unticked.
    const bool ticked = tick != 0;

    H harness;
    harness.setSetting("backupBeforeUpdate", false);
    CatalogueServer server;
    QVERIFY(server.start());
    harness.fixture.addAddon("Addon", LibraryArchives::manifest("Addon", 1, {}));
    harness.fixture.addAddon("Other", LibraryArchives::manifest("Other", 1, {}));
    // Version 2 in the last field of the first two entries, against version 1 on disk, makes them
    // updates. Their needs are new as well: the installed manifests list no libraries.
    harness.scan(LibraryArchives::serveAll(
        server, {"1|Addon||LibA|2", "2|Other||LibA LibB|2", "3|LibA|||", "4|LibB||LibC|", "5|LibC|||"}));
    if (tick < 0) {
        // Without the second argument the box keeps its own state, which the check of optionChosen
        // below then shows to be ticked.
        MessageBox::setNextAnswer(QMessageBox::Yes);
    } else {
        MessageBox::setNextAnswer(QMessageBox::Yes, ticked);
    }
    // Answers for boxes that must not come, so that one shows in the history instead of waiting.
    for (int i = 0; i < 5; ++i) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }

    harness.model->updateAllClicked();
    QVERIFY(harness.waitForOperations());

    const QList<MessageBox::Record> &shown = MessageBox::history();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first().option, QString("Also install the libraries that the updates need"));
    QCOMPARE(shown.first().optionChosen, ticked);
    QCOMPARE(shown.last().text, summary);
    // Both updates succeed in every row. The warning comes from the libraries that are still
    // missing.
    QCOMPARE(shown.last().icon, ticked ? QMessageBox::Information : QMessageBox::Warning);
    QCOMPARE(H::entries(harness.fixture.addonsPath()), folders);
}

void TestLibraryInstall::updateAllButtonBringsLibraries_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("status");

    QTest::newRow("left ticked")
        << true << "Updated 2 of 2 addons.\nLibraries that came along: Title LibA, Title LibB."
        << QStringList{"Addon", "LibA", "LibB", "Other"} << "All completed";
    // The two problems in the status line are the two missing libraries of the summary. The
    // updates themselves went through.
    QTest::newRow("unticked") << false
                              << "Updated 2 of 2 addons.\nMissing library, not installed: Title LibA\n"
                                 "Missing library, not installed: Title LibB"
                              << QStringList{"Addon", "Other"} << "Finished with 2 problem(s)";
}

// The same run from the window's own button: the question, the summary, nothing in between.
void TestLibraryInstall::updateAllButtonBringsLibraries()
{
    QFETCH(bool, ticked);
    QFETCH(QString, summary);
    QFETCH(QStringList, folders);
    QFETCH(QString, status);

    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    SettingsStore settings;
    // Stored and synced before the window is created, because the window is not handed this
    // settings object and has to find the value by itself.
    settings.setValue("backupBeforeUpdate", false);
    settings.sync();
    fixture.addons.addAddon("Addon", LibraryArchives::manifest("Addon", 1, {}));
    fixture.addons.addAddon("Other", LibraryArchives::manifest("Other", 1, {}));
    fixture.serveCatalogue(LibraryArchives::serveAll(
        fixture.server, {"1|Addon||LibA|2", "2|Other||LibA LibB|2", "3|LibA|||", "4|LibB|||"}));
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    auto *button = window->findChild<QToolButton *>("updateAllButton");
    QVERIFY(button);
    // Enabled as soon as createWindow returns: the two updates must be known by then, or the click
    // below would do nothing.
    QVERIFY(button->isEnabled());
    if (ticked) {
        MessageBox::setNextAnswer(QMessageBox::Yes);
    } else {
        MessageBox::setNextAnswer(QMessageBox::Yes, false);
    }
    // Answers for boxes that must not come, so that one shows in the history instead of waiting.
    for (int i = 0; i < 5; ++i) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }

    button->click();
    QAddonListModel *model = WindowFixture::model(*window);
    QVERIFY(QTest::qWaitFor([model] { return model->operationCount() == 0; }, 30000));

    // The summary may follow only after the operation count has dropped to 0, so it is waited for.
    // The size is then compared exactly, to catch a box too many.
    QTRY_VERIFY_WITH_TIMEOUT(MessageBox::history().size() >= 2, 10000);
    const QList<MessageBox::Record> &shown = MessageBox::history();
    QCOMPARE(shown.size(), 2);
    // The question lists each addon with its installed and its new version, joined by an arrow.
    // The libraries are not listed here, they are covered by the option only.
    QCOMPARE(shown.first().text,
             QString("Do you want to update 2 addon(s)?\nTitle Addon 1 \u2192 2\nTitle Other 1 \u2192 2"));
    QCOMPARE(shown.first().option, QString("Also install the libraries that the updates need"));
    QCOMPARE(shown.first().optionChosen, ticked);
    QCOMPARE(shown.last().text, summary);
    QCOMPARE(H::entries(fixture.addons.addonsPath()), folders);
    QTRY_COMPARE_WITH_TIMEOUT(window->statusBar()->currentMessage(), status, 10000);
}

// The button is usable while a row has the mark, in either mode, the action only on such a row;
// one click and one Yes install the library, and the rescan that follows disables the button.
void TestLibraryInstall::fixLibrariesButtonAndAction()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addons.addAddon("Addon", "## Title: Title Addon\n## DependsOn: LibA\n");
    fixture.addons.addAddon("Plain", "Title Plain", "1");
    // Only LibA gets an archive on the server. Addon and Plain are listed in the version that is
    // installed, so there is no update to mix with the library install.
    fixture.serveCatalogue({AddonFixture::entry("1", "Addon", "Title Addon", "1"),
                            AddonFixture::entry("3", "Plain", "Title Plain", "1"),
                            LibraryArchives::serve(fixture.server, "2|LibA|||")});
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    auto *button = window->findChild<QToolButton *>("fixLibrariesButton");
    QAction *action = WindowFixture::contextAction(*window, "Install Missing Libraries");
    QVERIFY(button && action);
    QVERIFY(!button->isHidden());
    QVERIFY(button->isEnabled());
    // The button goes by all rows, the action by the selected one: with Plain selected the action
    // is hidden while the button stays enabled.
    QVERIFY(WindowFixture::selectTitle(*window, "Title Plain"));
    QVERIFY(!action->isVisible());
    QVERIFY(WindowFixture::selectTitle(*window, "Title Addon"));
    QVERIFY(action->isVisible());

    // Switches to the list of available addons. The rows with the mark are not what this list is
    // about, yet the button has to stay visible and enabled, also after a refresh.
    window->findChild<QToolButton *>("findMoreButton")->click();
    QVERIFY(!button->isHidden());
    QVERIFY(button->isEnabled());
    window->findChild<QToolButton *>("refreshButton")->click();
    QVERIFY(waitForScan(WindowFixture::model(*window)));
    QVERIFY(button->isEnabled());

    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    button->click();
    QAddonListModel *model = WindowFixture::model(*window);
    QVERIFY(QTest::qWaitFor([model] { return model->operationCount() == 0; }, 30000));
    // The button is disabled by the rescan, which comes after the last operation, so this is
    // polled. It must be disabled and not hidden, or the toolbar would change under the user.
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 10000);
    QVERIFY(!button->isHidden());
    QCOMPARE(texts(), (QStringList{"Install 1 libraries: Title LibA?", "Installed 1 of 1 libraries."}));
    QCOMPARE(H::entries(fixture.addons.addonsPath()), (QStringList{"Addon", "LibA", "Plain"}));
}

void TestLibraryInstall::fixLibrariesWithUnknownLibraries_data()
{
    QTest::addColumn<QString>("dependsOn");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("unknown");

    // LIBX is LibX in another case, so it is named once, in the spelling that came first. Nothing
    // is left to install, hence the disabled button.
    QTest::newRow("only libraries the catalogue lacks") << "LibX libz LIBX" << false << "LibX, libz";
    QTest::newRow("one it has, one it lacks") << "LibA LibX" << true << "LibX";
    QTest::newRow("only libraries it has") << "LibA" << true << "";
    QTest::newRow("in another case") << "liba" << true << "";
    // LibB is the second folder of the only library entry, so both the further folder and the
    // different case have to be matched.
    QTest::newRow("a further folder of an entry") << "LIBB" << true << "";
    // The Kelvin sign folds to a "k", as the game's comparison of names does.
    QTest::newRow("a letter that folds to ASCII") << QString::fromUtf8("\u212Aelvin") << true << "";
    // The reverse of the row before: here the addon writes plain ASCII and the catalogue's folder
    // name starts with the Kelvin sign. Folding only one of the two sides would pass one row and
    // fail the other.
    QTest::newRow("a folder that begins with such a letter") << "KEY" << true << "";
}

// The button stays usable only while it has something to install; what the catalogue lacks, and
// what to do about it, is in its tooltip.
void TestLibraryInstall::fixLibrariesWithUnknownLibraries()
{
    QFETCH(QString, dependsOn);
    QFETCH(bool, enabled);
    QFETCH(QString, unknown);
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addons.addAddon("Addon",
                            QString("## Title: Title Addon\n## DependsOn: %1\n").arg(dependsOn).toUtf8());
    // One entry brings all four folders that the rows look for. LibX and libz are in none of them
    // and so stay unknown.
    fixture.serveCatalogue(
        {AddonFixture::entry("1", "Addon", "Title Addon", "1"),
         LibraryArchives::serve(fixture.server, QString::fromUtf8("2|LibA,LibB,Kelvin,\u212Aey|||"))});
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    auto *button = window->findChild<QToolButton *>("fixLibrariesButton");

    QCOMPARE(button->isEnabled(), enabled);
    // The first line of the tooltip is the same in every row. The second is added only when a name
    // is unknown, also when the button is enabled, as with "LibA LibX".
    QString tip = "Install the missing or too old libraries of the listed addons";
    if (!unknown.isEmpty()) {
        tip += QString("\nNot in the catalogue: %1. Install these by hand, or find the addon that bundles "
                       "them (see Troubleshooting in the README).")
                   .arg(unknown);
    }
    QCOMPARE(button->toolTip(), tip);
}

// The tests create a MainWindow and its widgets, which need a QApplication. The guiless main would
// provide only a QCoreApplication.
QTEST_MAIN(TestLibraryInstall)
#include "TestLibraryInstall.moc"
