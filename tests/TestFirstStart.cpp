// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModalAnswerer.h"
#include "ScanWait.h"
#include "SettingsSandbox.h"
#include "WindowFixture.h"
#include "app/Constants.h"
#include "model/QAddonListModel.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/GameFolderDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Drives the main window through a first start against a fake home, a temporary set of addons and
// a catalogue of one entry, and checks which boxes appear and which folders end up in the
// settings. A test installs game folders, writes the settings and queues answers for the dialogs
// before it makes the window, because the search and its questions belong to the window's start.
// Results are then read from the box history, the stored settings and the widgets. What a scan
// delivers is awaited, since the list fills only after events have run. One test queues no answers
// and clicks the boxes that really open.
const QString questionText
    = QStringLiteral("Unable to locate addons. Do you want to open the settings dialog "
                     "and choose the path to the addons folder yourself?");
// Stands for "no answer queued", "no row chosen" and "no folder taken" in the test data. It is
// outside the range of row numbers, which start at 0.
const int none = -1;
const QString steamPrefix = QStringLiteral("home/.local/share/Steam/steamapps/compatdata/306130/pfx");

// The catalogue's address becomes a loopback port nobody listens on.
bool askNoService()
{
    // Listening without a port number makes the system pick a free one. Closing the probe then
    // leaves a port that refuses connections at once, so the failure needs no network and no long
    // timeout.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) {
        // QVERIFY returns without a value and so cannot be used in a function returning bool; the
        // callers wrap the result in QVERIFY themselves.
        return false;
    }
    const quint16 closedPort = probe.serverPort();
    probe.close();
    setCatalogueBaseUrl(QString("http://127.0.0.1:%1").arg(closedPort));
    return true;
}

// Keeps the boxes in the order they were shown, so that comparing the list checks order, number
// and wording together.
QStringList boxTexts()
{
    QStringList texts;
    for (const MessageBox::Record &record : MessageBox::history()) {
        texts << record.text;
    }
    return texts;
}
} // namespace

// Qt Test calls init() and cleanup() around every test function and again for every data row, so
// each row starts with a new fixture and no window.
class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offer_data();
    void offer();
    void questionAskedOnce();
    void neverOverOpenDialog();
    void serverMenu();
    void offlineFirstStart();
    void catalogueBoxWaitsForTheQuestion();
    void folderPrompt_data();
    void folderPrompt();
    void serverSelector();
    void chooserShowsWholePathsAsTooltips();

private:
    // Installs the game for these servers in the fake home's Steam prefix, the first the newest,
    // with one addon each; returns the AddOns folders.
    QStringList installGame(const QStringList &servers);

    // The order matters: members are destroyed in reverse, so the window goes before the fixture
    // it was made from. cleanup() keeps the same order by hand.
    std::unique_ptr<WindowFixture> fixture;
    std::unique_ptr<MainWindow> window;
};

void TestFirstStart::init()
{
    // The history and the queued answers are static and outlive a test. Left alone, boxes from one
    // test would be counted in the next.
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->isValid());
    // The catalogue's single entry has the name and version that installGame() writes into each
    // manifest, so one installed server gives one row in the list.
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
}

void TestFirstStart::cleanup()
{
    window.reset();
    fixture.reset();
    // Some tests queue more answers than they use, such as the No in offer() when the found folder
    // is accepted; the rest must not reach the next test.
    MessageBox::clearNextAnswers();
}

QStringList TestFirstStart::installGame(const QStringList &servers)
{
    QStringList folders;
    for (int i = 0; i < servers.size(); ++i) {
        const QString addons = fixture->home.addGame(steamPrefix, servers.at(i));
        fixture->home.writeFile(addons + "/Alpha/Alpha.txt", AddonFixture::manifest("Alpha", "1.0"));
        // The dates fall as the index rises: the first server gets 2024-01-20, the second
        // 2024-01-19. This makes the first the newest, whatever order the files were written in.
        fixture->home.touch(addons, QStringLiteral("2024-01-%1").arg(20 - i));
        folders << fixture->home.path(addons);
    }
    return folders;
}

void TestFirstStart::offer_data()
{
    QTest::addColumn<QStringList>("servers");
    QTest::addColumn<bool>("folderSet");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("choice");
    // The index into installGame()'s result that should end up in the settings. It differs from
    // "choice", the row picked in the chooser: with one server no row is picked, yet folder 0 is
    // taken.
    QTest::addColumn<int>("chosen");

    QTest::newRow("one found, Yes") << QStringList{"live"} << true << int(QMessageBox::Yes) << none << 0;
    QTest::newRow("one found, folder unset, Yes")
        << QStringList{"live"} << false << int(QMessageBox::Yes) << none << 0;
    QTest::newRow("one found, No") << QStringList{"live"} << true << int(QMessageBox::No) << none << none;
    QTest::newRow("several, second chosen") << QStringList{"live", "liveeu"} << true << none << 1 << 1;
    QTest::newRow("several, Cancel") << QStringList{"live", "liveeu"} << true << none << none << none;
    QTest::newRow("none found") << QStringList() << true << none << none << none;
}

// One body serves all rows: a single find is offered in a message box, several go to the chooser,
// and declining either, or finding nothing, leads to the general question.
void TestFirstStart::offer()
{
    QFETCH(QStringList, servers);
    QFETCH(bool, folderSet);
    QFETCH(int, answer);
    QFETCH(int, choice);
    QFETCH(int, chosen);

    const QStringList folders = installGame(servers);
    if (!folderSet) {
        SettingsStore settings;
        // The home directory as addon folder stands for a folder that was never chosen.
        settings.setValue("addonFolderPath", QDir::homePath());
    }
    if (answer != none) {
        MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    }
    GameFolderDialog::setNextChoice(choice);
    // Queued after the row's own answer, so it goes to the general question. For "one found, No"
    // the first No declines the folder and this one declines the settings dialog.
    MessageBox::setNextAnswer(QMessageBox::No);
    window = fixture->createWindow();
    QVERIFY(window);

    // The Settings menu offers the folders only when there is a choice; the folder in use before
    // is one, chosen once, and stays one after another is taken.
    const bool ownFolderKept = folderSet && !servers.isEmpty();
    // With one server found and a folder already set there are 1 + 1 = 2 choices and the action
    // group exists; with the folder unset there is 1 and it does not. With nothing found the
    // folder in use does not count.
    QCOMPARE(window->findChild<QActionGroup *>() != nullptr, servers.size() + (ownFolderKept ? 1 : 0) > 1);
    QStringList expectedBoxes;
    if (servers.size() == 1) {
        expectedBoxes
            << QString("Found the game's addon folder: %1 (live, Steam). Use it?").arg(folders.first());
    }
    // Comes after the offer in the list, because a declined offer is followed by the question:
    // "one found, No" expects two boxes, "none found" only this one.
    if (chosen == none) {
        expectedBoxes << questionText;
    }
    QCOMPARE(boxTexts(), expectedBoxes);
    for (const MessageBox::Record &box : MessageBox::history()) {
        QCOMPARE(box.title, QString("Information"));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    if (servers.size() > 1) {
        QCOMPARE(GameFolderDialog::lastEntries(),
                 QStringList({"live (Steam): " + folders.at(0), "liveeu (Steam): " + folders.at(1)}));
        // Row 0 is the newest folder here. serverSelector() covers the case where the newest is
        // not the first row.
        QCOMPARE(GameFolderDialog::lastSelectedRow(), 0);
    }

    if (chosen == none) {
        // Declining everything must leave the settings as they were: the folder keeps its earlier
        // value and no saved variables path is written.
        QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(),
                 folderSet ? fixture->addons.addonsPath() : QDir::homePath());
        QCOMPARE(SettingsSandbox::storedValue("savedVarsPath"), QVariant());
        QCOMPARE(WindowFixture::treeView(*window)->model()->rowCount(), 0);
        return;
    }
    const QString addons = folders.at(chosen);
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), addons);
    QCOMPARE(SettingsSandbox::storedValue("savedVarsPath").toString(),
             QFileInfo(addons).path() + "/SavedVariables");
    QCOMPARE(SettingsSandbox::storedValue("backupSaved").toBool(), true);
    // Taking a folder at first start leaves the backup path without a server suffix; only a later
    // switch between servers adds one, as serverMenu() shows.
    QCOMPARE(SettingsSandbox::storedValue("backupPath").toString(), fixture->addons.backupPath());
    QTRY_COMPARE(WindowFixture::treeView(*window)->model()->rowCount(), 1);
}

void TestFirstStart::questionAskedOnce()
{
    // Answers for every rescan, so that a question asked again shows in the history, not on screen.
    for (int i = 0; i < 5; ++i) {
        MessageBox::setNextAnswer(QMessageBox::No);
    }
    window = fixture->createWindow();
    QVERIFY(window);
    QSignalSpy scans(WindowFixture::model(*window), &QAddonListModel::addonsListChanged);

    for (int i = 0; i < 3; ++i) {
        // Each file has a new name, so each pass changes the backup folder and sets off another
        // scan. The wait inside the loop keeps the changes from merging into one.
        fixture->addons.addBackupFile(QStringLiteral("Change%1.tgz").arg(i));
        QVERIFY(scans.wait(10000));
    }

    QCOMPARE(boxTexts(), QStringList{questionText});
}

void TestFirstStart::neverOverOpenDialog()
{
    const QString addon = fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(WindowFixture::treeView(*window)->model()->rowCount(), 1);
    MessageBox::setNextAnswer(QMessageBox::No);

    // The addon goes while the settings dialog is open: the empty list that follows is no reason
    // to ask over it.
    bool rescanned = false;
    // Starts with a text that no box has, so the final comparison with an empty list cannot pass
    // if the callback never ran.
    QStringList boxesWhileOpen{"not answered"};
    // Has to exist before the action is triggered, since the dialog is dealt with while trigger()
    // is still running. The boxes are read before Cancel is clicked, so one that comes up after
    // closing does not count.
    ModalAnswerer cancel([&](QWidget *dialog) {
        // The spy is made before the folder is removed, so the signal of the rescan cannot be
        // missed.
        QSignalSpy scans(WindowFixture::model(*window), &QAddonListModel::addonsListChanged);
        QDir(QFileInfo(addon).path()).removeRecursively();
        rescanned = scans.wait(10000);
        boxesWhileOpen = boxTexts();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    window->findChild<QAction *>("actionSettings")->trigger();

    QVERIFY(cancel.answered());
    QVERIFY(rescanned);
    QCOMPARE(boxesWhileOpen, QStringList());
}

void TestFirstStart::serverMenu()
{
    const QStringList folders = installGame({"live", "liveeu"});
    {
        SettingsStore settings;
        // The folder in use is one of the two found, so it adds no entry of its own and the menu
        // has two entries, not three.
        settings.setValue("addonFolderPath", folders.at(0));
    }
    window = fixture->createWindow();
    QVERIFY(window);
    const auto *group = window->findChild<QActionGroup *>();
    QVERIFY(group);
    QStringList texts;
    QStringList checked;
    // Reads the group afresh after each switch and empties both lists first, so the checks see
    // only the current state.
    const auto readMenu = [&] {
        texts.clear();
        checked.clear();
        for (QAction *action : group->actions()) {
            texts << action->text();
            if (action->isChecked()) {
                checked << action->text();
            }
        }
    };
    readMenu();
    QCOMPARE(texts, QStringList({"live (Steam)", "liveeu (Steam)"}));
    QCOMPARE(checked, QStringList{"live (Steam)"});
    QVERIFY(window->findChild<QMenu *>("menuSettings")->actions().contains(group->actions().first()));
    const QString backups = fixture->addons.backupPath();

    group->actions().at(1)->trigger();

    readMenu();
    QCOMPARE(checked, QStringList{"liveeu (Steam)"});
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), folders.at(1));
    QCOMPARE(SettingsSandbox::storedValue("savedVarsPath").toString(),
             QFileInfo(folders.at(1)).path() + "/SavedVariables");
    // The backup path gets the server's name as a suffix on leaving the first server, and returns
    // to the plain path on switching back, so the two servers do not share backups.
    QCOMPARE(SettingsSandbox::storedValue("backupPath").toString(), backups + "-liveeu");
    QCOMPARE(SettingsSandbox::storedValue("backupServerFolder").toString(), folders.at(0));
    QTRY_COMPARE(WindowFixture::treeView(*window)->model()->rowCount(), 1);

    group->actions().at(0)->trigger();

    readMenu();
    QCOMPARE(checked, QStringList{"live (Steam)"});
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), folders.at(0));
    QCOMPARE(SettingsSandbox::storedValue("backupPath").toString(), backups);
    // Neither the start with a known folder nor the two switches may ask anything.
    QVERIFY(MessageBox::history().isEmpty());
}

// No catalogue service at all: the game is looked for at once, before the box about the
// catalogue, and the list then shows what the manifests say.
void TestFirstStart::offlineFirstStart()
{
    QVERIFY(askNoService());
    const QStringList folders = installGame({"live"});
    {
        SettingsStore settings;
        settings.setValue("addonFolderPath", QDir::homePath());
    }
    // Answers are used in the order queued: Yes takes the folder found, Ok closes the box about
    // the catalogue.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    window = std::make_unique<MainWindow>();
    // The window is made directly here, so the test waits by itself for both boxes, then for the
    // row.
    QTRY_COMPARE_WITH_TIMEOUT(MessageBox::history().size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(WindowFixture::treeView(*window)->model()->rowCount(), 1, 10000);
    QVERIFY(waitForScan(WindowFixture::model(*window)));

    const QList<MessageBox::Record> &boxes = MessageBox::history();
    QCOMPARE(boxes.at(0).text,
             QString("Found the game's addon folder: %1 (live, Steam). Use it?").arg(folders.first()));
    QCOMPARE(boxes.at(1).title, QString("Fatal"));
    QVERIFY(boxes.at(1).text.startsWith("Could not download the addon catalogue: "));
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), folders.first());
    QCOMPARE(WindowFixture::treeView(*window)->model()->index(0, 0).data().toString(), QString("Alpha"));
    QVERIFY(window->findChild<QWidget *>("folderPrompt")->isHidden());
    const QString status = window->statusBar()->currentMessage();
    QVERIFY2(status.startsWith("Could not download the addon catalogue: "), qPrintable(status));
}

// Real boxes: the box about the catalogue does not come up over the question that was first.
void TestFirstStart::catalogueBoxWaitsForTheQuestion()
{
    QVERIFY(askNoService());
    installGame({"live"});
    {
        SettingsStore settings;
        settings.setValue("addonFolderPath", QDir::homePath());
    }
    window = std::make_unique<MainWindow>();
    // Connected only after the constructor has returned. The test relies on the failure being
    // reported later, from the event loop; otherwise the spy stays empty and the question is never
    // answered.
    QSignalSpy failed(WindowFixture::model(*window), &QAddonListModel::catalogueUnavailable);
    QStringList answered;
    int turnsAfterFailure = 0;
    QTimer answerer;
    // The timer keeps firing inside a modal box's own event loop, which is what lets the test
    // click a box that blocks the code that opened it.
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        // Checked before the delay below: if this box did come up over the question it would be
        // the active one, and "Fatal" would be recorded first and fail the comparison.
        if (box->windowTitle() == "Fatal") {
            answered << "Fatal";
            box->button(QMessageBox::Ok)->click();
            return;
        }
        // The failure's box has a few turns to come up over the question.
        if (failed.isEmpty() || ++turnsAfterFailure < 5) {
            return;
        }
        answered << box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    answerer.start(20);

    QTRY_VERIFY_WITH_TIMEOUT(answered.contains("Fatal"), 10000);
    QCOMPARE(answered, QStringList({"Information", "Fatal"}));
    QTRY_COMPARE_WITH_TIMEOUT(WindowFixture::treeView(*window)->model()->rowCount(), 1, 10000);
}

void TestFirstStart::folderPrompt_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("Detect") << "detectButton";
    QTest::newRow("Choose the folder") << "chooseButton";
}

// Nothing chosen and nothing found at first start: the list says so, and offers both ways.
void TestFirstStart::folderPrompt()
{
    QFETCH(QString, button);
    {
        SettingsStore settings;
        settings.setValue("addonFolderPath", QDir::homePath());
    }
    MessageBox::setNextAnswer(QMessageBox::No);
    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(boxTexts(), QStringList{questionText});
    auto *prompt = window->findChild<QWidget *>("folderPrompt");
    // isHidden() tells the widget's own state, so the check does not depend on the window being
    // visible on screen.
    QVERIFY(prompt && !prompt->isHidden());
    QCOMPARE(prompt->parentWidget(), WindowFixture::treeView(*window)->viewport());
    // The prompt must fill the whole viewport of the list, not just sit somewhere in it.
    QCOMPARE(prompt->geometry(), prompt->parentWidget()->rect());
    auto *clicked = prompt->findChild<QPushButton *>(button);
    QVERIFY(clicked);
    QCOMPARE(clicked->text(), button == "detectButton" ? QString("Detect") : QString("Choose the folder…"));
    // The game is installed only now, after the first search has come up empty, so the button has
    // something new to find.
    const QStringList folders = installGame({"live"});
    // Both the box and the file dialog are given an answer, so the same steps work for whichever
    // button the row names.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextDirectory(folders.first());

    clicked->click();

    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), folders.first());
    QCOMPARE(SettingsSandbox::storedValue("savedVarsPath").toString(),
             QFileInfo(folders.first()).path() + "/SavedVariables");
    QVERIFY(prompt->isHidden());
    QTRY_COMPARE(WindowFixture::treeView(*window)->model()->rowCount(), 1);
    // Find More lists the catalogue, never the prompt.
    window->findChild<QToolButton *>("findMoreButton")->click();
    QVERIFY(prompt->isHidden());
}

// The selector lists the servers in their fixed order, whichever changed last; the chooser at
// first start has the same order with the newest selected, and the title follows the switch.
void TestFirstStart::serverSelector()
{
    // Here the install order is not the display order: liveeu is the newest and index 0, pts is
    // index 1, live is the oldest and index 2.
    const QStringList folders = installGame({"liveeu", "pts", "live"});
    {
        SettingsStore settings;
        settings.setValue("addonFolderPath", QDir::homePath());
    }
    // Counts rows as displayed, not as installed: row 1 is liveeu, which is folders.at(0).
    GameFolderDialog::setNextChoice(1);
    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(GameFolderDialog::lastEntries(),
             QStringList({"live (Steam): " + folders.at(2), "liveeu (Steam): " + folders.at(0),
                          "pts (Steam): " + folders.at(1)}));
    QCOMPARE(GameFolderDialog::lastSelectedRow(), 1);
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), folders.at(0));

    auto *box = window->findChild<QComboBox *>("serverBox");
    QVERIFY(box && !box->isHidden());
    QStringList entries;
    for (int row = 0; row < box->count(); ++row) {
        entries << box->itemText(row);
    }
    QCOMPARE(entries, QStringList({"live (Steam)", "liveeu (Steam)", "pts (Steam)"}));
    QCOMPARE(box->itemData(2, Qt::ToolTipRole).toString(), folders.at(1));
    QCOMPARE(box->currentText(), QString("liveeu (Steam)"));
    QCOMPARE(window->windowTitle(), QString("Orvane Addon Manager - liveeu (Steam)"));

    // activated is the signal for a choice made by the user, and setCurrentIndex() would not send
    // it. Sending it by hand does not move the selection, so the text checked below shows that the
    // window updated the box itself.
    emit box->activated(2);

    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), folders.at(1));
    // The suffix is added to the plain path, because liveeu was taken at first start and so got
    // none.
    QCOMPARE(SettingsSandbox::storedValue("backupPath").toString(), fixture->addons.backupPath() + "-pts");
    QCOMPARE(box->currentText(), QString("pts (Steam)"));
    QCOMPARE(window->windowTitle(), QString("Orvane Addon Manager - pts (Steam)"));
    QStringList checked;
    for (QAction *action : window->findChild<QActionGroup *>()->actions()) {
        if (action->isChecked()) {
            checked << action->text();
        }
    }
    QCOMPARE(checked, QStringList{"pts (Steam)"});
    QTRY_COMPARE(WindowFixture::treeView(*window)->model()->rowCount(), 1);
    QVERIFY(MessageBox::history().isEmpty());
}

void TestFirstStart::chooserShowsWholePathsAsTooltips()
{
    // The long middle part makes the path far wider than a list would show. The item's text and
    // tooltip must still hold it whole, as eliding only affects drawing.
    const QString longPath = "/home/player/" + QString(300, 'x') + "/Elder Scrolls Online/live/AddOns";
    GameFolderDialog dialog(
        nullptr, {{longPath, "/sv", "live", "Steam"}, {"/games/liveeu/AddOns", "/sv2", "liveeu", "Lutris"}},
        1);
    auto *list = dialog.findChild<QListWidget *>("folderList");
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(list->item(0)->text(), "live (Steam): " + longPath);
    QCOMPARE(list->item(0)->toolTip(), longPath);
    QCOMPARE(list->item(1)->toolTip(), QString("/games/liveeu/AddOns"));
    // The last constructor argument is the row selected at the start; the dialog is never run
    // here, so nothing else can have set it.
    QCOMPARE(dialog.selectedRow(), 1);
}

// Supplies a main() with a QApplication, which the widgets need. The moc include follows because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFirstStart)
#include "TestFirstStart.moc"
