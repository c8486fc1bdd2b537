// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileOpenWatch.h"
#include "ModalAnswerer.h"
#include "OperationsHarness.h"
#include "ScanWait.h"
#include "SettingsSandbox.h"
#include "WindowFixture.h"
#include "app/Constants.h"
#include "delegates/QvObjectDelegate.h"
#include "model/CatalogueCache.h"
#include "model/ItemData.h"
#include "model/QAddonListModel.h"
#include "settings/SettingsStore.h"
#include "ui/AboutDialog.h"
#include "ui/ConfigDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/TerminalWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Compared as a whole by emptyListQuestion, so a change of wording, spacing or punctuation in the
// window's question has to be made here as well.
const QString questionText
    = QStringLiteral("Unable to locate addons. Do you want to open the settings dialog "
                     "and choose the path to the addons folder yourself?");

// Reads column 0 from top to bottom and then sorts, so a comparison with it proves which rows are
// there and says nothing about their order. Tests that care about order read the rows by index, as
// the lambda of the same name in findMoreSortKeys does.
QStringList titles(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row, 0).data().toString();
    }
    result.sort();
    return result;
}

// Opens a store of its own on each call, so it reports what is stored at that moment and not what
// some dialog or window still holds. The keys are sorted, so an expected list has to be written in
// alphabetical order.
QStringList storedKeys()
{
    const SettingsStore settings;
    QStringList keys = settings.allKeys();
    keys.sort();
    return keys;
}

// The complete set of keys the program has defaults for, sorted to match storedKeys. Closing the
// window and accepting the settings dialog are both expected to leave these keys in the store.
QStringList allSettingsKeys()
{
    QStringList keys = defaultSettings().keys();
    keys.sort();
    return keys;
}

// Counts only boxes with the question icon, because the history also records warnings and errors.
// A test can so check that a question was asked once without caring about other boxes around it.
int questionCount()
{
    int count = 0;
    for (const MessageBox::Record &record : MessageBox::history()) {
        count += record.icon == QMessageBox::Question ? 1 : 0;
    }
    return count;
}
} // namespace

// Drives a real MainWindow against temporary addon folders and a local catalogue server. Qt Test
// runs init and cleanup around each test and each of its data rows, and feeds a test from the
// function of the same name ending in _data. Message boxes take their answers from a queue and
// modal dialogs are worked by a ModalAnswerer; both must be set up before the step that opens
// them, because a modal dialog blocks the code that opened it. Folders, settings and the catalogue
// are prepared before the window is built, as it starts reading them at once.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startSelectsFirstRowAndSearchFilters();
    void startFinishesInterruptedSwaps_data();
    void startFinishesInterruptedSwaps();
    void firstScanDuringTheDownload_data();
    void firstScanDuringTheDownload();
    void progress_data();
    void progress();
    void stepShownDuringFirstDownload();
    void modes_data();
    void modes();
    void rowButtons_data();
    void rowButtons();
    void backupInstalledFromFindMore();
    void searchFindMoreWithNothingInstalled();
    void restoreFollowsCurrentRow();
    void backToInstalledSelectsInstalledRow();
    void emptyListQuestion_data();
    void emptyListQuestion();
    void acceptedSettings_data();
    void acceptedSettings();
    void settingsDialogShowsStoredValues();
    void watcherFollowsChosenAddonFolder();
    void firstBackupFolderIsWatched_data();
    void firstBackupFolderIsWatched();
    void operationsReachModel_data();
    void operationsReachModel();
    void webPages_data();
    void webPages();
    void visitNeedsOneSelectedIndex_data();
    void visitNeedsOneSelectedIndex();
    void closeWritesMissingKeys();
    void sortOrderKeptAcrossStarts();
    void findMoreSortKeys_data();
    void findMoreSortKeys();
    void terminalGetsCommandOutput();
    void helpMenu();
    void offlineStartFromTheCache();
    void offlineWindowComesBackOnline();
    void unknownAddonOffersNoDownload();
    void rescanKeepsCurrentRowAndScroll();
    void backgroundRefreshKeepsCurrentRow();
    void longOperationKeepsWindowGoing();
    void problemOfAQueuedRunStays();
    void closeWhileOperationRuns_data();
    void closeWhileOperationRuns();

private:
    // Installs the addons with these titles (the folder is the title) and serves their entries.
    void install(const QStringList &names);
    // Leaves the addon's folder as a crash between the renames of its install leaves it.
    void cutShortInstall(const QString &name) const;
    // Makes every backup run an archiver that marks its start in begun and then waits.
    void useSlowArchiver(const QString &begun);
    // Selects the row, queues Yes for the confirmation and triggers Backup, without waiting for
    // the archiver. It is slow only if useSlowArchiver or a similar script was set before, and the
    // title must be in the list at that moment, not filtered out by the search.
    void startSlowBackup(const QString &title);
    // Finds a widget or action by object name and type. findChild gives null when either does not
    // match, and the callers mostly use the result directly, so renaming an object in the window
    // means renaming it in these tests too.
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // The addon model itself, for its signals, operation count and own rows. What the player sees,
    // after the search filter and in display order, is read through view()->model() instead, and
    // row numbers of the two need not agree.
    QAddonListModel *model() const { return WindowFixture::model(*window); }
    QTreeView *view() const { return WindowFixture::treeView(*window); }
    QAction *action(const QString &text) const { return WindowFixture::contextAction(*window, text); }

    // Declared before the window, so that even the implicit destruction in reverse order takes the
    // window down first, while the folders and the server it uses still exist.
    std::unique_ptr<WindowFixture> fixture;
    std::unique_ptr<MainWindow> window;
    // Addresses the window wanted to open, recorded by the opener that init installs, so no
    // browser starts during a test. In visitNeedsOneSelectedIndex a fetched column of the same
    // name hides it, hence the this-> there.
    QList<QUrl> opened;
};

// Gives each data row a fresh fixture and an empty box history. The history, the queued answers
// and the opener are static and outlive a window, so leftovers from an earlier row would otherwise
// be counted or used as answers here. When the check at the end fails, Qt Test skips the test
// function.
void TestMainWindow::init()
{
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
    opened.clear();
    MainWindow::setUrlOpener([this](const QUrl &url) { opened << url; });
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->isValid());
}

// Runs after a failed test too, which is why static settings are put back here. The window goes
// before the fixture because it works on the fixture's folders and server.
void TestMainWindow::cleanup()
{
    window.reset();
    fixture.reset();
    // The opener captured this object, so it must not stay behind once the test is over.
    MainWindow::setUrlOpener(nullptr);
    MessageBox::clearNextAnswers();
    // offlineWindowComesBackOnline shortens the retry to 50 ms. Restoring 30 seconds here, and not
    // at the end of that test, also covers the case where one of its checks fails and returns
    // early.
    QAddonListModel::setCatalogueRetryMs(30 * 1000);
}

// Gives each addon version 1.0 on disk and in the catalogue, so nothing has an update. It has to
// be called before the window is built, and a later serveCatalogue replaces the entries it served.
void TestMainWindow::install(const QStringList &names)
{
    QList<QJsonObject> entries;
    for (const QString &name : names) {
        fixture->addons.addAddon(name, name, "1.0");
        // The number is taken before the entry is appended: the list is empty for the first name,
        // which gets "1", and the second gets "2". Tests that serve a newer catalogue reuse these
        // numbers for the same addons.
        entries << AddonFixture::entry(QString::number(entries.size() + 1), name, name, "1.0");
    }
    fixture->serveCatalogue(entries);
}

void TestMainWindow::startSelectsFirstRowAndSearchFilters()
{
    install({"MapPins", "Bagnon", "MiniMap"});
    window = fixture->createWindow();
    QVERIFY(window);

    QCOMPARE(view()->model()->rowCount(), 3);
    QVERIFY(view()->currentIndex().isValid());
    QCOMPARE(view()->currentIndex(), view()->model()->index(0, 0));

    // Typed in capitals on purpose: "MAP" must match the start of MapPins and the end of MiniMap,
    // so the filter ignores case and looks anywhere in the title. Bagnon is the row that has to
    // disappear.
    QTest::keyClicks(child<QLineEdit>("searchEdit"), "MAP");
    QCOMPARE(titles(*view()->model()), QStringList({"MapPins", "MiniMap"}));
    child<QLineEdit>("searchEdit")->clear();
    QCOMPARE(view()->model()->rowCount(), 3);
}

void TestMainWindow::startFinishesInterruptedSwaps_data()
{
    QTest::addColumn<bool>("fromKeptCopy");
    QTest::newRow("catalogue downloaded") << false;
    // The first scan starts before the window is built; the swaps are still finished first.
    QTest::newRow("from the kept catalogue") << true;
}

void TestMainWindow::startFinishesInterruptedSwaps()
{
    QFETCH(bool, fromKeptCopy);
    install({"MapPins", "Bagnon"});
    // A complete first start leaves a catalogue on disk for the second one to begin from. That
    // first window must be gone, and the folders still whole, before the damage below is made.
    if (fromKeptCopy) {
        window = fixture->createWindow();
        QVERIFY(window);
        window.reset();
    }
    const QString addons = fixture->addons.addonsPath();
    // A crash between the renames of an install, and of a plain backup.
    cutShortInstall("MapPins");
    const QString backups = fixture->addons.backupPath();
    // This backup stopped halfway: no Bagnon folder stands in its place, the new copy waits in n0
    // and the old one lies in o0. Different contents in the two copies show which one the start
    // puts in place; the check at the end expects "new", so the swap is carried forward and not
    // undone.
    OperationsHarness::writeFile(backups + "/.orvane-swap-0000f00d/.lock", "99999999\norvane\n\n");
    OperationsHarness::writeFile(backups + "/.orvane-swap-0000f00d/n0/Bagnon.txt", "new");
    OperationsHarness::writeFile(backups + "/.orvane-swap-0000f00d/o0/Bagnon.txt", "old");
    OperationsHarness::writeFile(
        backups + "/.orvane-swap-0000f00d/journal",
        R"({"step": "swapping", "swaps": [{"target": "Bagnon", "staging": "n0", "aside": "o0"}]})");

    window = fixture->createWindow();
    QVERIFY(window);

    QCOMPARE(titles(*view()->model()), QStringList({"Bagnon", "MapPins"}));
    // Hidden entries are listed as well, because the swap folder's name starts with a dot. Without
    // that flag a leftover .orvane-swap folder would go unnoticed.
    QCOMPARE(QDir(addons).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Bagnon", "MapPins"}));
    QCOMPARE(OperationsHarness::tree(backups), (QStringList{"Bagnon/", "Bagnon/Bagnon.txt=new"}));
}

// Moves the installed folder into the journal's n0 and leaves o0 empty, so the addon is missing
// from its place until the swap is finished. The addon must already be installed, since the rename
// needs it, and no window may be open yet. A failed check here leaves only this helper; the
// calling test goes on but is reported as failed.
void TestMainWindow::cutShortInstall(const QString &name) const
{
    const QString journal = fixture->addons.addonsPath() + "/.orvane-swap-0000cafe";
    // The lock names a process long gone.
    QVERIFY(QDir().mkpath(journal + "/o0"));
    OperationsHarness::writeFile(journal + "/.lock", "99999999\norvane\n\n");
    QVERIFY(QDir().rename(fixture->addons.addonsPath() + '/' + name, journal + "/n0"));
    OperationsHarness::writeFile(
        journal + "/journal",
        QString(R"({"step": "swapping", "swaps": [{"target": "%1", "staging": "n0", "aside": "o0"}]})")
            .arg(name)
            .toUtf8());
}

void TestMainWindow::firstScanDuringTheDownload_data()
{
    QTest::addColumn<bool>("catalogueComes");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the catalogue comes")
        << true << QStringList{"Bagnon 1.0 remote 1.0", "MapPins 1.0 remote 2.0 update"};
    // Both texts end in a space: the remote version is empty when nothing was downloaded, and the
    // format keeps the blank before it. The installed versions are still read from the folders.
    QTest::newRow("the service fails") << false << QStringList{"Bagnon 1.0 remote ", "MapPins 1.0 remote "};
}

// With no kept catalogue the first scan reads the folders while the catalogue downloads, once
// the swaps a crash cut short are finished; its rows wait for the download to end either way.
void TestMainWindow::firstScanDuringTheDownload()
{
    QFETCH(bool, catalogueComes);
    QFETCH(QStringList, rows);
    fixture->addons.addAddon("MapPins", "MapPins", "1.0");
    fixture->addons.addAddon("Bagnon", "Bagnon", "1.0");
    fixture->serveCatalogue({AddonFixture::entry("1", "MapPins", "MapPins", "2.0"),
                             AddonFixture::entry("2", "Bagnon", "Bagnon", "1.0")});
    if (!catalogueComes) {
        // Set after serveCatalogue, as the later setting for the list's path is the one that
        // counts. The failure brings up one box, for which an answer is queued.
        fixture->server.serveStatus(WindowFixture::catalogueListPath(), 500);
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }
    cutShortInstall("MapPins");
    // Bagnon's manifest is watched because MapPins has just been moved away: its own manifest path
    // does not exist until the swap is finished. Opening the file is the sign that the scan reads
    // the folders.
    FileOpenWatch scanned(fixture->addons.addonsPath() + "/Bagnon/Bagnon.txt");
    QVERIFY(scanned.isValid());
    // Must come before the window exists. Otherwise the catalogue could arrive before the check
    // that the rows stay back, and that check would prove nothing.
    fixture->server.holdRequests();

    // Built directly and not with createWindow, after which the other tests find their list ready.
    // Here the state before that is what counts.
    window = std::make_unique<MainWindow>();
    QSignalSpy listed(model(), &QAddonListModel::addonsListChanged);
    QTRY_VERIFY(scanned.opens() > 0);
    // The scan has opened a manifest by now, yet no row is shown, because the download has not
    // ended.
    QCOMPARE(view()->model()->rowCount(), 0);
    fixture->server.releaseRequests();
    QVERIFY(listed.wait(10000));

    QStringList shown;
    for (int row = 0; row < view()->model()->rowCount(); ++row) {
        const QModelIndex index = view()->model()->index(row, 0);
        // Packs one row into one text, so a failed comparison shows the whole row. MapPins with
        // 1.0 on disk and 2.0 in the catalogue becomes "MapPins 1.0 remote 2.0 update"; without an
        // update the last part is empty.
        shown << QString("%1 %2 remote %3%4")
                     .arg(index.data().toString(), index.data(QAddonListModel::VersionRole).toString(),
                          index.data(QAddonListModel::RemoteVersionRole).toString(),
                          index.data(QAddonListModel::HasUpdateRole).toBool() ? " update" : "");
    }
    shown.sort();
    QCOMPARE(shown, rows);
    // After a failed download nothing is known about any addon, which is different from knowing
    // that the catalogue lacks it. The rows must therefore not be marked as absent from it.
    QVERIFY(!view()->model()->index(0, 0).data(QAddonListModel::NotInCatalogueRole).toBool());
    QCOMPARE(MessageBox::history().size(), catalogueComes ? 0 : 1);
}

// Each row sends one step after a step of 2 of 5, which leaves the bar at 40. Where 40 is expected
// again, the step under test must not have changed the bar's value.
void TestMainWindow::progress_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<bool>("messageBefore");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("buttonsEnabled");

    // Percentages are rounded to the nearest whole number: 1 of 3 is 33.3 and gives 33, while 2 of
    // 3 is 66.7 and gives 67.
    QTest::newRow("1 of 3") << 1 << 3 << "Refresh" << false << true << 33 << "Refresh" << false;
    QTest::newRow("2 of 3") << 2 << 3 << "" << false << true << 67 << "" << false;
    // 199 of 200 is 99.5, which rounds to 100. Completion goes by the rounded figure, so the bar
    // disappears and the buttons return although one item is left.
    QTest::newRow("199 of 200 completes")
        << 199 << 200 << "Refresh" << false << false << 100 << "All completed" << true;
    // A total of 0 allows no division and counts as finished. The bar is hidden, but its value
    // stays at the earlier 40.
    QTest::newRow("total 0 completes")
        << 7 << 0 << "Refresh" << false << false << 40 << "All completed" << true;
    // 5 of 2 would be 250 and -1 of 3 would be -33. Both are outside 0 to 100, so the bar keeps
    // its value and stays visible, the message is still taken over and the buttons stay off.
    QTest::newRow("above 100 keeps the bar") << 5 << 2 << "" << false << true << 40 << "" << false;
    QTest::newRow("below 0 keeps the bar") << -1 << 3 << "" << false << true << 40 << "" << false;
    QTest::newRow("message replaces a shown one")
        << 1 << 3 << "Refresh" << true << true << 33 << "Refresh" << false;
    QTest::newRow("empty message replaces a shown one") << 1 << 3 << "" << true << true << 33 << "" << false;
}

void TestMainWindow::progress()
{
    QFETCH(int, current);
    QFETCH(int, total);
    QFETCH(QString, msg);
    QFETCH(bool, messageBefore);
    QFETCH(bool, barShown);
    QFETCH(int, value);
    QFETCH(QString, message);
    QFETCH(bool, buttonsEnabled);

    install({"Alpha"});
    window = fixture->createWindow();
    QVERIFY(window);
    auto *statusBar = child<QStatusBar>("statusbar");
    QProgressBar *bar = WindowFixture::progressBar(*window);

    statusBar->clearMessage();
    // The signal is emitted from outside, in place of a real scan or download, so exact numbers
    // can be sent. The window reacts within the emit, and the checks can follow without waiting.
    emit model()->percent(2, 5, "Updating");
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->value(), 40);
    if (messageBefore) {
        // Put up after the first step, so that it is the text on display when the step under test
        // arrives. An empty message has to clear it as well.
        statusBar->showMessage("Earlier report");
    }

    emit model()->percent(current, total, msg);
    QCOMPARE(!bar->isHidden(), barShown);
    QCOMPARE(bar->value(), value);
    QCOMPARE(statusBar->currentMessage(), message);
    for (const char *name : {"backupButton", "refreshButton", "findMoreButton", "setupButton"}) {
        QVERIFY2(child<QToolButton>(name)->isEnabled() == buttonsEnabled, name);
    }
}

// The server takes the request for the list but does not answer it, which holds the window in its
// first download. It is built directly, and the spy is set up before it so that an early request
// is not missed.
void TestMainWindow::stepShownDuringFirstDownload()
{
    fixture->server.serveStall(WindowFixture::catalogueListPath());
    QSignalSpy requested(&fixture->server, &CatalogueServer::requestReceived);
    // The game is looked for at once, whatever the catalogue does.
    MessageBox::setNextAnswer(QMessageBox::No);
    window = std::make_unique<MainWindow>();
    QVERIFY(requested.wait(10000));
    auto *statusBar = child<QStatusBar>("statusbar");
    QVERIFY(!WindowFixture::progressBar(*window)->isHidden());
    QCOMPARE(statusBar->currentMessage(), QString("Updating data"));

    // The pointer passes over a menu entry, whose menu tells the menu bar: its tip shows, then
    // the step comes back.
    QStatusTipEvent tip("Open the settings");
    QApplication::sendEvent(child<QMenuBar>("menubar"), &tip);
    QCOMPARE(statusBar->currentMessage(), QString("Open the settings"));
    // The braces matter: with round brackets, none(QString()) would declare a function instead of
    // creating an event. An empty tip is what Qt sends when the pointer leaves an entry.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(child<QMenuBar>("menubar"), &none);
    QCOMPARE(statusBar->currentMessage(), QString("Updating data"));
}

// The second column says where the last click leads: true for the catalogue list, false for the
// installed one. The longer rows go back and forth to show that nothing is left over from the mode
// before.
void TestMainWindow::modes_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("catalogue");

    QTest::newRow("Find More") << QStringList{"findMoreButton"} << true;
    QTest::newRow("Installed after Find More") << QStringList{"findMoreButton", "refreshButton"} << false;
    QTest::newRow("Find More again") << QStringList{"findMoreButton", "refreshButton", "findMoreButton"}
                                     << true;
}

void TestMainWindow::modes()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, catalogue);

    // Alpha is both installed and in the catalogue. Find More must leave it out and list only Beta
    // and Gamma, so the two modes have no title in common.
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0"),
                             AddonFixture::entry("2", "Beta", "Beta", "2.0"),
                             AddonFixture::entry("3", "Gamma", "Gamma", "3.0")});
    window = fixture->createWindow();
    QVERIFY(window);
    // The clicks follow each other without waiting, so a later one may come while the scan started
    // by an earlier one still runs. Only the state after the last click is checked.
    for (const QString &name : clicks) {
        child<QToolButton>(qPrintable(name))->click();
    }
    QVERIFY(waitForScan(model()));

    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(),
             catalogue ? QString("Addons available") : QString("Installed Addons List"));
    // Backup Installed acts on the installed addons in either mode.
    QVERIFY(!child<QToolButton>("backupButton")->isHidden());
    QVERIFY(child<QToolButton>("backupButton")->isEnabled());
    QCOMPARE(action("Backup")->isEnabled(), !catalogue);
    QCOMPARE(action("Uninstall")->isEnabled(), !catalogue);
    QVERIFY(action(catalogue ? "Install" : "Reinstall Or Update"));
    QVERIFY(action("Visit Web site")->isEnabled());
    QCOMPARE(model()->isWatching(), !catalogue);
    QCOMPARE(titles(*view()->model()), catalogue ? QStringList({"Beta", "Gamma"}) : QStringList({"Alpha"}));
    QCOMPARE(view()->currentIndex(), view()->model()->index(0, 0));
}

void TestMainWindow::rowButtons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("installedVersion");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("updates");

    QTest::newRow("scan") << "scan"
                          << "0.5" << false << true;
    QTest::newRow("in-place catalogue update") << "catalogue"
                                               << "1.0" << true << true;
    QTest::newRow("server switch") << "server"
                                   << "1.0" << false << true;
    QTest::newRow("Find More") << "findMore"
                               << "0.5" << true << true;
    QTest::newRow("Find More, nothing to update") << "findMore"
                                                  << "1.0" << false << false;
    QTest::newRow("Find More and back") << "back"
                                        << "0.5" << false << true;
}

// The buttons on every installed addon stay in the top bar, usable exactly while they apply.
void TestMainWindow::rowButtons()
{
    QFETCH(QString, path);
    QFETCH(QString, installedVersion);
    QFETCH(bool, blocked);
    QFETCH(bool, updates);

    QStringList folders;
    // Both servers of the game get the same addons, so after the switch to the second one the same
    // buttons must apply. Only the first folder is stored as the chosen one.
    for (const QString &server : {QStringLiteral("live"), QStringLiteral("liveeu")}) {
        const QString addons
            = fixture->home.addGame("home/.local/share/Steam/steamapps/compatdata/306130/pfx", server);
        QVERIFY(fixture->home.writeFile(addons + "/Alpha/Alpha.txt",
                                        AddonFixture::manifest("Alpha", installedVersion)));
        // Needy depends on LibA, which is in the catalogue but not installed. That is the case in
        // which the button for missing libraries has to be usable.
        if (blocked) {
            QVERIFY(fixture->home.writeFile(addons + "/Needy/Needy.txt",
                                            "## Title: Needy\n## DependsOn: LibA\n"));
        }
        folders << fixture->home.path(addons);
    }
    SettingsStore().setValue("addonFolderPath", folders.first());
    const QJsonObject beta = AddonFixture::entry("2", "Beta", "Beta", "1.0");
    const QJsonObject library = AddonFixture::entry("3", "LibA", "LibA", "1.0");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), beta, library});
    window = fixture->createWindow();
    QVERIFY(window);

    // The newer catalogue is held until the scan has ended, so that it comes in place.
    const bool inPlace = path == "catalogue" || path == "server";
    QSignalSpy rowsUpdated(model(), &QAddonListModel::catalogueRowsUpdated);
    // The held 2.0 entry makes the scan finish with the catalogue from the start. A maximum age of
    // 0 makes that one count as outdated, so the refresh asks the server again.
    if (inPlace) {
        fixture->server.holdRequests();
        fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "2.0"), beta, library});
        QAddonListModel::setCatalogueMaxAgeMs(0);
    }
    if (path == "server") {
        // The second entry of the server menu, the one not in use so far.
        window->findChild<QActionGroup *>()->actions().at(1)->trigger();
    } else if (path == "findMore" || path == "back") {
        child<QToolButton>("findMoreButton")->click();
    }
    // Every path but Find More ends in the installed list. For "back" this click is the return
    // from the catalogue, and for the others it starts a new scan.
    if (path != "findMore") {
        child<QToolButton>("refreshButton")->click();
    }
    // Has to come before the requests are released: only when the scan has ended does the newer
    // catalogue change rows that are already listed, which is what catalogueRowsUpdated reports.
    QVERIFY(waitForScan(model()));
    if (inPlace) {
        fixture->server.releaseRequests();
        QVERIFY(rowsUpdated.wait(10000));
        // The maximum age is static and would reach the following tests, so it goes back to ten
        // minutes.
        QAddonListModel::setCatalogueMaxAgeMs(10 * 60 * 1000);
    }

    const QList<QPair<const char *, bool>> expected{
        {"updateAllButton", updates}, {"fixLibrariesButton", blocked}, {"backupButton", true}};
    for (const auto &button : expected) {
        QVERIFY2(!child<QToolButton>(button.first)->isHidden(), button.first);
        QVERIFY2(child<QToolButton>(button.first)->isEnabled() == button.second, button.first);
    }
}

// Find More lists catalogue entries; the button still backs up what is installed.
void TestMainWindow::backupInstalledFromFindMore()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->serveCatalogue(
        {AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), AddonFixture::entry("2", "Beta", "Beta", "1.0")});
    window = fixture->createWindow();
    QVERIFY(window);
    child<QToolButton>("findMoreButton")->click();
    QCOMPARE(titles(*view()->model()), QStringList{"Beta"});

    // The answers are used in the order in which they are queued: Yes for the confirmation, then
    // Ok for a box that may follow.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    child<QToolButton>("backupButton")->click();
    QVERIFY(QTest::qWaitFor([this] { return model()->operationCount() == 0; }, 30000));
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you want to make a backup of all installed addons?"));
    QStringList backedUp
        = QDir(fixture->addons.backupPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Exactly one entry, named after Alpha. Beta, the only title on display, must not be what was
    // backed up.
    QCOMPARE(backedUp.size(), 1);
    QVERIFY2(backedUp.first().startsWith("Alpha"), qPrintable(backedUp.first()));
}

void TestMainWindow::searchFindMoreWithNothingInstalled()
{
    fixture->serveCatalogue({AddonFixture::entry("1", "MapPins", "MapPins", "1.0"),
                             AddonFixture::entry("2", "Bagnon", "Bagnon", "1.0")});
    // The new player confirms the empty AddOns folder, which opens Find More to them.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Made before the window, because the dialog may open while the window is still starting. The
    // answer Yes above is what leads to it.
    const std::unique_ptr<ModalAnswerer> accept(ModalAnswerer::clickDialogButton(QDialogButtonBox::Ok));
    window = fixture->createWindow();
    QVERIFY(window);
    QTRY_VERIFY(accept->answered());
    QVERIFY(waitForScan(model()));
    auto *search = child<QLineEdit>("searchEdit");
    // With nothing installed there is nothing to filter, so the search is off. It has to come on
    // again when Find More fills the list.
    QVERIFY(!search->isEnabled());

    child<QToolButton>("findMoreButton")->click();
    // The catalogue is asked for once the window has painted, which a loaded machine may delay.
    QTRY_COMPARE(view()->model()->rowCount(), 2);
    QVERIFY(search->isEnabled());
    QTest::keyClicks(search, "map");
    QCOMPARE(titles(*view()->model()), QStringList({"MapPins"}));
}

// Only Alpha has a backup, so Restore must be on for Alpha and off for Beta. Going back to Alpha
// shows that the state follows the row in both directions.
void TestMainWindow::restoreFollowsCurrentRow()
{
    install({"Alpha", "Beta"});
    fixture->addons.addBackupDir("Alpha");
    window = fixture->createWindow();
    QVERIFY(window);
    QAction *restore = action("Restore");

    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));
    QVERIFY(restore->isEnabled());
    QVERIFY(WindowFixture::selectTitle(*window, "Beta"));
    QVERIFY(!restore->isEnabled());
    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));
    QVERIFY(restore->isEnabled());

    // The addons vanish: the rescan empties the list, the pane clears and Restore keeps its state.
    MessageBox::setNextAnswer(QMessageBox::No);
    // The spy is in place before the folders go. Both are removed before the event loop runs
    // again, so the rescan that follows finds neither of them.
    QSignalSpy rescanned(model(), &QAddonListModel::addonsListChanged);
    QVERIFY(QDir(fixture->addons.addonsPath() + "/Alpha").removeRecursively());
    QVERIFY(QDir(fixture->addons.addonsPath() + "/Beta").removeRecursively());
    QVERIFY(rescanned.wait(10000));
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY(!view()->currentIndex().isValid());
    QCOMPARE(child<QTextBrowser>("descriptionView")->toPlainText(), QString());
    QVERIFY(restore->isEnabled());
}

void TestMainWindow::backToInstalledSelectsInstalledRow()
{
    install({"Alpha", "Beta", "Gamma"});
    window = fixture->createWindow();
    QVERIFY(window);
    // The last row is used because a scan without a wish selects row 0. Landing on row 2 can then
    // only come from the path passed in the signal.
    const QString installed = view()->model()->index(2, 0).data(QAddonListModel::ManifestPathRole).toString();

    // An update from the installed list: the rescan makes the updated addon current.
    emit model()->backToInstalled(installed);
    QVERIFY(waitForScan(model()));
    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(), QString("Installed Addons List"));
    QVERIFY(!child<QToolButton>("backupButton")->isHidden());
    QVERIFY(action("Reinstall Or Update"));
    QCOMPARE(view()->model()->rowCount(), 3);
    QVERIFY(view()->currentIndex() != view()->model()->index(0, 0));
    QCOMPARE(view()->currentIndex().data(QAddonListModel::ManifestPathRole).toString(), installed);
}

void TestMainWindow::emptyListQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialogOpened");

    QTest::newRow("Yes opens the settings dialog") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

// Builds the window on an empty addon folder. By the time createWindow returns the question has
// been asked and answered; what follows depends on the answer, and afterwards the window must be
// limited to what makes sense without addons.
void TestMainWindow::emptyListQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, dialogOpened);

    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    // Created in both cases. For Yes it cancels the dialog, and for No it serves as the proof that
    // none opened.
    const std::unique_ptr<ModalAnswerer> cancel(ModalAnswerer::clickDialogButton(QDialogButtonBox::Cancel));
    window = fixture->createWindow();
    QVERIFY(window);

    QCOMPARE(MessageBox::history().size(), 1);
    const MessageBox::Record &question = MessageBox::history().first();
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.title, QString("Information"));
    QCOMPARE(question.text, questionText);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);

    if (dialogOpened) {
        // The dialog may open only after createWindow has returned, so its arrival is waited for.
        QTRY_VERIFY(cancel->answered());
        QCOMPARE(cancel->title, QString("Application Settings"));
    } else {
        QVERIFY(!cancel->answered());
    }
    // Cancelled or never shown, the dialog stored nothing.
    QCOMPARE(storedKeys(), QStringList({"addonFolderPath", "backupPath"}));
    // Setup stays usable as the way to choose another folder, while Find More, backup and search
    // are off until there is a list or a confirmed folder.
    QVERIFY(child<QToolButton>("setupButton")->isEnabled());
    QVERIFY(!child<QToolButton>("findMoreButton")->isEnabled());
    QVERIFY(!child<QToolButton>("backupButton")->isEnabled());
    QVERIFY(!child<QLineEdit>("searchEdit")->isEnabled());

    // Asked once per start: the next empty scan leaves the player alone.
    MessageBox::setNextAnswer(QMessageBox::No);
    child<QToolButton>("refreshButton")->click();
    QVERIFY(waitForScan(model()));
    QCOMPARE(questionCount(), 1);
}

void TestMainWindow::acceptedSettings_data()
{
    QTest::addColumn<bool>("newFolderHasAddon");

    QTest::newRow("new folder holds an addon") << true;
    QTest::newRow("new folder is empty too") << false;
}

// Answers the question with Yes, enters another folder in the dialog and accepts it. Accepting
// makes the folder the player's own choice, which is why an empty result is no longer questioned,
// and Find More works even with nothing installed.
void TestMainWindow::acceptedSettings()
{
    QFETCH(bool, newFolderHasAddon);

    const AddonFixture other;
    if (newFolderHasAddon) {
        other.addAddon("Alpha", "Alpha", "1.0");
    }
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    const QString otherPath = other.addonsPath();
    const ModalAnswerer accept([otherPath](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("addonFolderPath")->setText(otherPath);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    window = fixture->createWindow();
    QVERIFY(window);
    QTRY_VERIFY(accept.answered());
    QVERIFY(waitForScan(model()));

    // Beside the keys, the folder becomes a chosen one, with the backup folder it had.
    QCOMPARE(storedKeys().filter(QRegularExpression("^(?!gameFolders/)")), allSettingsKeys());
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), otherPath);
    QCOMPARE(SettingsSandbox::storedValue("backupPath").toString(), fixture->addons.backupPath());
    // The folders are stored as a settings array: a size and then entries numbered from 1. Only
    // the addon folder was edited, so the entry carries the backup folder that was set before.
    QCOMPARE(SettingsSandbox::storedValue("gameFolders/size").toInt(), 1);
    QCOMPARE(SettingsSandbox::storedValue("gameFolders/1/addonFolder").toString(), otherPath);
    QCOMPARE(SettingsSandbox::storedValue("gameFolders/1/backupPath").toString(),
             fixture->addons.backupPath());

    // The model scans the new folder; an empty result no longer asks, and Find More stays usable.
    QCOMPARE(titles(*view()->model()), newFolderHasAddon ? QStringList({"Alpha"}) : QStringList());
    QCOMPARE(questionCount(), 1);
    QVERIFY(child<QToolButton>("findMoreButton")->isEnabled());
    QCOMPARE(child<QToolButton>("backupButton")->isEnabled(), newFolderHasAddon);
    child<QToolButton>("refreshButton")->click();
    QVERIFY(waitForScan(model()));
    QCOMPARE(questionCount(), 1);
}

// The dialog is built the first time it opens, and shows what is stored each time.
void TestMainWindow::settingsDialogShowsStoredValues()
{
    install({"Alpha"});
    SettingsStore().setValue("backupBeforeUpdate", true);
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(!window->findChild<ConfigDialog *>());

    // The first round builds the dialog and the second reuses it. The value changes between the
    // two, so a dialog that read the settings only when it was built would fail the second round.
    for (const bool before : {true, false}) {
        SettingsStore().setValue("backupBeforeUpdate", before);
        QString addonFolder;
        QString backupFolder;
        // Starts as the opposite of what is expected, so the comparison cannot pass if the
        // dialog's check box was never read.
        bool backupBeforeUpdate = !before;
        const ModalAnswerer cancel([&](QWidget *dialog) {
            addonFolder = dialog->findChild<QLineEdit *>("addonFolderPath")->text();
            backupFolder = dialog->findChild<QLineEdit *>("backupPath")->text();
            backupBeforeUpdate = dialog->findChild<QCheckBox *>("backupBeforeUpdate")->isChecked();
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        // Returns only when the dialog has been closed, so the local variables that the answerer
        // fills by reference are still alive and already set.
        child<QAction>("actionSettings")->trigger();
        QVERIFY(cancel.answered());
        QCOMPARE(addonFolder, fixture->addons.addonsPath());
        QCOMPARE(backupFolder, fixture->addons.backupPath());
        QCOMPARE(backupBeforeUpdate, before);
    }
}

// Starts with a folder holding Beta and changes to one holding Alpha in the settings. The list
// must follow at once, and the watcher has to move along, which the removal by hand at the end
// shows.
void TestMainWindow::watcherFollowsChosenAddonFolder()
{
    install({"Beta"});
    const AddonFixture other;
    other.addAddon("Alpha", "Alpha", "1.0");
    // Replaces the catalogue served by install, which knew only Beta.
    fixture->serveCatalogue(
        {AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), AddonFixture::entry("2", "Beta", "Beta", "1.0")});
    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(titles(*view()->model()), QStringList({"Beta"}));

    const QString otherPath = other.addonsPath();
    const ModalAnswerer accept([otherPath](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("addonFolderPath")->setText(otherPath);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    child<QAction>("actionSettings")->trigger();
    QVERIFY(accept.answered());
    QVERIFY(waitForScan(model()));
    QCOMPARE(titles(*view()->model()), QStringList({"Alpha"}));
    QVERIFY(model()->isWatching());

    // Uninstalled by hand in the folder now chosen: the list follows without pressing Installed.
    MessageBox::setNextAnswer(QMessageBox::No);
    QVERIFY(QDir(otherPath + "/Alpha").removeRecursively());
    QTRY_COMPARE(model()->rowCount(), 0);
}

// In the second row the parents of the backup folder are missing as well, so its arrival shows up
// first as a new folder further up.
void TestMainWindow::firstBackupFolderIsWatched_data()
{
    QTest::addColumn<QString>("backupFolder");

    QTest::newRow("beside the addons") << "backups";
    QTest::newRow("two folders deep") << "backups/Orvane/saved";
}

// Starts without a backup folder, which therefore cannot be watched itself yet. The window must
// notice when it is created, mark the addon as backed up, and from then on notice changes inside
// it.
void TestMainWindow::firstBackupFolderIsWatched()
{
    QFETCH(QString, backupFolder);

    install({"Alpha"});
    const QString root = QFileInfo(fixture->addons.backupPath()).path();
    QVERIFY(QDir(fixture->addons.backupPath()).removeRecursively());
    const QString backupPath = root + "/" + backupFolder;
    SettingsStore().setValue("backupPath", backupPath);
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));
    QCOMPARE(view()->currentIndex().data(QAddonListModel::StatusRole).toInt(), int(ItemData::Installed));
    QVERIFY(!action("Restore")->isEnabled());

    // Only the folder's arrival rescans: other changes beside it do not.
    QSignalSpy rescanned(model(), &QAddonListModel::addonsListChanged);
    // A second watcher on the same folder. Once it has reported the change, the system has
    // delivered it, so a rescan that then fails to come was really not started and is not merely
    // late.
    QFileSystemWatcher sentinel({root});
    QSignalSpy seen(&sentinel, &QFileSystemWatcher::directoryChanged);
    QVERIFY(QDir(root).mkdir("unrelated"));
    QTRY_VERIFY(!seen.isEmpty());
    // Longer than a burst's quiet time, in which a rescan would have followed.
    QTest::qWait(600);
    QCOMPARE(rescanned.count(), 0);

    // The first backup makes the backup folder.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action("Backup")->trigger();
    // The archive exists from the moment writing begins, so this does not yet mean that the backup
    // has finished.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(backupPath + "/Alpha.tgz"), 20000);
    QTRY_VERIFY(!rescanned.isEmpty());
    // A rescan that began while the archive was still being written may come first.
    QTRY_COMPARE(model()->index(0).data(QAddonListModel::StatusRole).toInt(), int(ItemData::BackedUp));
    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));
    QVERIFY(action("Restore")->isEnabled());

    // Now the folder itself is watched: a backup removed by hand shows at once too.
    rescanned.clear();
    QVERIFY(QFile::remove(backupPath + "/Alpha.tgz"));
    QTRY_VERIFY(!rescanned.isEmpty());
    QCOMPARE(model()->index(0).data(QAddonListModel::StatusRole).toInt(), int(ItemData::Installed));
}

// Pairs each way of starting an operation with the question it must ask. The %1 in the Restore
// text stands for the backup's date, which is known only when the test has created it.
void TestMainWindow::operationsReachModel_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("confirmation");

    QTest::newRow("Backup") << "Backup"
                            << "Do you want to backup this addon: Alpha?";
    QTest::newRow("Restore") << "Restore"
                             << "Restore Alpha from Alpha (%1)?";
    QTest::newRow("Reinstall Or Update") << "Reinstall Or Update"
                                         << "Do you really want to update or reinstall this addon: Alpha?";
    QTest::newRow("Uninstall") << "Uninstall"
                               << "Do you really want to delete this addon: Alpha?";
    QTest::newRow("backup button") << "backupButton"
                                   << "Do you want to make a backup of all installed addons?";
    QTest::newRow("row button") << "delegate"
                                << "Do you really want to update or reinstall this addon: Alpha?";
}

// A single box with the right text shows that the trigger reached the right operation for the
// right addon. Since the answer is No, no further box may follow.
void TestMainWindow::operationsReachModel()
{
    QFETCH(QString, trigger);
    QFETCH(QString, confirmation);

    install({"Alpha"});
    fixture->addons.addBackupDir("Alpha");
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));

    // Each operation starts by asking; the answer No leaves the addon alone.
    MessageBox::setNextAnswer(QMessageBox::No);
    if (trigger == "backupButton") {
        child<QToolButton>("backupButton")->click();
    } else if (trigger == "delegate") {
        // Emits the delegate's own signal in place of a click at the painted button's position in
        // the row.
        emit qobject_cast<QvObjectDelegate *>(view()->itemDelegate())->reinstallButtonClicked();
    } else {
        action(trigger)->trigger();
    }
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Info"));
    // The date shown is the backup folder's time of last change, down to the minute.
    const QString backupDate
        = QFileInfo(fixture->addons.backupPath() + "/Alpha").lastModified().toString("yyyy-MM-dd HH:mm");
    // The date is filled in only where the text has a place for it, because QString::arg prints a
    // warning when there is no marker.
    QCOMPARE(MessageBox::history().first().text,
             confirmation.contains("%1") ? confirmation.arg(backupDate) : confirmation);
}

// Only http and https addresses may be opened, since the address comes from the catalogue. QUrl
// turns the scheme into lower case, so HTTPS counts as well; a local file, another program's
// scheme, an address without a scheme and an empty one must all be ignored.
void TestMainWindow::webPages_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");

    QTest::newRow("https") << "https://example.org/info1.html" << true;
    QTest::newRow("http") << "http://example.org/info1.html" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/info1.html" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("custom handler") << "steam://run/306130" << false;
    QTest::newRow("no scheme") << "example.org/info1.html" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMainWindow::webPages()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);

    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    QJsonObject entry = AddonFixture::entry("1", "Alpha", "Alpha", "1.0");
    // Puts the address into the catalogue entry, so it takes the same way to the window as a
    // downloaded one.
    entry.insert("UIFileInfoURL", address);
    fixture->serveCatalogue({entry});
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));
    const QList<QUrl> expected = opens ? QList<QUrl>{QUrl(address, QUrl::TolerantMode)} : QList<QUrl>();

    action("Visit Web site")->trigger();
    QCOMPARE(opened, expected);

    // The same address is tried a second way, through a link in the description, so what the menu
    // entry opened has to be forgotten first.
    opened.clear();
    emit child<QTextBrowser>("descriptionView")->anchorClicked(QUrl(address, QUrl::TolerantMode));
    QCOMPARE(opened, expected);
}

// Only exactly one selected row opens a page. With two selected it would be unclear which page is
// meant, so nothing opens.
void TestMainWindow::visitNeedsOneSelectedIndex_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("opened");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 0;
}

void TestMainWindow::visitNeedsOneSelectedIndex()
{
    QFETCH(int, selected);
    QFETCH(int, opened);

    install({"Alpha", "Beta"});
    window = fixture->createWindow();
    QVERIFY(window);
    // The selection is changed directly and the current row is left alone, so a current row exists
    // in each case. What counts for the menu entry is the selection.
    QItemSelectionModel *selection = view()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < selected; ++row) {
        selection->select(view()->model()->index(row, 0), QItemSelectionModel::Select);
    }
    QCOMPARE(selection->selectedIndexes().size(), selected);

    action("Visit Web site")->trigger();
    QCOMPARE(this->opened.size(), opened);
}

// Before closing, only the two folder keys are stored. Closing adds the missing ones with their
// defaults and must not overwrite the folders already there; tarCommand stands for a key that was
// missing.
void TestMainWindow::closeWritesMissingKeys()
{
    install({"Alpha"});
    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(storedKeys(), QStringList({"addonFolderPath", "backupPath"}));

    QVERIFY(window->close());
    QCOMPARE(storedKeys(), allSettingsKeys());
    QCOMPARE(SettingsSandbox::storedValue("addonFolderPath").toString(), fixture->addons.addonsPath());
    QCOMPARE(SettingsSandbox::storedValue("tarCommand").toString(), QString("tar cvzf %1.tgz"));
    QVERIFY(MessageBox::history().isEmpty());
}

void TestMainWindow::sortOrderKeptAcrossStarts()
{
    install({"Alpha", "Beta", "Gamma"});
    window = fixture->createWindow();
    QVERIFY(window);
    QHeaderView *header = view()->header();
    // Unchosen, the list starts from A, and nothing is stored.
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(view()->model()->index(0, 0).data().toString(), QString("Alpha"));
    QVERIFY(!SettingsSandbox::storedValue("sortOrder").isValid());

    // The click lands 5 pixels inside the first column's header. That column already sorts in
    // ascending order, so one click turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(view()->model()->index(0, 0).data().toString(), QString("Gamma"));
    // The window is destroyed without close(), so the order must not depend on what closing
    // writes.
    window.reset();

    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(view()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(view()->model()->index(0, 0).data().toString(), QString("Gamma"));
    QCOMPARE(view()->model()->index(2, 0).data().toString(), QString("Alpha"));
    QCOMPARE(SettingsSandbox::storedValue("sortOrder").toInt(), int(Qt::DescendingOrder));
}

// Each row holds the entry in the box, the word stored for it and the resulting order. Names go
// from A upwards and the figures from the largest down: total downloads are 300 for Beta, 20 for
// Gamma and 9 for Alpha. Sorted as text, Alpha's 9 would come first.
void TestMainWindow::findMoreSortKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("name") << "Name"
                          << "name" << QStringList{"Alpha", "Beta", "Gamma"};
    QTest::newRow("total downloads") << "Total downloads"
                                     << "downloads" << QStringList{"Beta", "Gamma", "Alpha"};
    QTest::newRow("downloads this month") << "Downloads this month"
                                          << "monthly" << QStringList{"Gamma", "Alpha", "Beta"};
    QTest::newRow("favourites") << "Favourites"
                                << "favourites" << QStringList{"Alpha", "Beta", "Gamma"};
}

// The catalogue's figures are texts, and "9" comes after "300" as a text: the order is numeric.
void TestMainWindow::findMoreSortKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, token);
    QFETCH(QStringList, order);
    fixture->addons.addAddon("Installed", "Installed", "1");
    const auto entry
        = [](const QString &name, const char *total, const char *monthly, const char *favourites) {
              QJsonObject object = AddonFixture::entry(name, name, name, "1");
              object.insert("UIDownloadTotal", total);
              object.insert("UIDownloadMonthly", monthly);
              object.insert("UIFavoriteTotal", favourites);
              return object;
          };
    fixture->serveCatalogue({AddonFixture::entry("Installed", "Installed", "Installed", "1"),
                             entry("Alpha", "9", "5", "300"), entry("Beta", "300", "1", "20"),
                             entry("Gamma", "20", "50", "1")});
    // Keeps the order on display. It hides the function of the same name, which sorts and would
    // make each comparison of orders pass.
    const auto titles = [this] {
        QStringList shown;
        for (int row = 0; row < view()->model()->rowCount(); ++row) {
            shown << view()->model()->index(row, 0).data().toString();
        }
        return shown;
    };
    window = fixture->createWindow();
    QVERIFY(window);
    auto *box = child<QComboBox>("sortBox");
    QVERIFY(box->isHidden());
    child<QToolButton>("findMoreButton")->click();
    QVERIFY(!box->isHidden());

    // Only a change is stored: the key is reached from the one after it.
    box->setCurrentIndex((box->findText(key) + 1) % box->count());
    box->setCurrentIndex(box->findText(key));
    QCOMPARE(titles(), order);
    QCOMPARE(SettingsSandbox::storedValue("findMoreSort").toString(), token);
    // The installed list keeps its own order.
    child<QToolButton>("refreshButton")->click();
    QVERIFY(waitForScan(model()));
    QVERIFY(box->isHidden());
    QCOMPARE(titles(), QStringList{"Installed"});
    window.reset();

    window = fixture->createWindow();
    QVERIFY(window);
    // The stored key is already set in the new window while the box is still hidden, before Find
    // More is opened.
    QCOMPARE(child<QComboBox>("sortBox")->currentText(), key);
    child<QToolButton>("findMoreButton")->click();
    QCOMPARE(titles(), order);
}

// Sends the output of two commands. The terminal window is created by the first and keeps only the
// latest: its output, three line breaks, then its errors. It must not open by itself.
void TestMainWindow::terminalGetsCommandOutput()
{
    install({"Alpha"});
    window = fixture->createWindow();
    QVERIFY(window);
    // Built with the first output a command leaves.
    QVERIFY(!window->findChild<TerminalWindow *>());
    emit model()->processFinished("first output", "first errors");
    emit model()->processFinished("second output", "second errors");
    auto *terminal = window->findChild<TerminalWindow *>();
    QVERIFY(terminal);
    QVERIFY(terminal->isHidden());
    QCOMPARE(terminal->text(), QString("second output\n\n\nsecond errors"));

    // Show Terminal Output opens it modally with what the last command left.
    QString shown;
    // Reads the text while the dialog is open and then presses its button, which ends the modal
    // call started below.
    const ModalAnswerer close([&shown](QWidget *dialog) {
        shown = qobject_cast<TerminalWindow *>(dialog)->text();
        dialog->findChild<QPushButton *>("pushButton")->click();
    });
    child<QAction>("showTerminalAction")->trigger();
    QVERIFY(close.answered());
    QCOMPARE(shown, QString("second output\n\n\nsecond errors"));
}

void TestMainWindow::helpMenu()
{
    install({"Alpha"});
    window = fixture->createWindow();
    QVERIFY(window);

    // Opened twice, to show that the dialog is gone after each closing and can be made anew,
    // without copies collecting under the window.
    for (int showing = 0; showing < 2; ++showing) {
        const std::unique_ptr<ModalAnswerer> close(ModalAnswerer::clickDialogButton(QDialogButtonBox::Close));
        const ModalAnswerer about([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
        child<QAction>("actionAboutApp")->trigger();
        QVERIFY(about.answered());
        QVERIFY(window->findChildren<AboutDialog *>().isEmpty());
    }

    const std::unique_ptr<ModalAnswerer> aboutQt(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    child<QAction>("actionAboutQt")->trigger();
    QVERIFY(aboutQt->answered());
    QCOMPARE(aboutQt->title, QString("About Qt"));
}

// The service fails at the start and answers later: the window takes the newer catalogue on its
// own, without a box, and stops saying it is offline.
void TestMainWindow::offlineWindowComesBackOnline()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    // The first start, with the service working, leaves the kept catalogue. Without it the next
    // start would have nothing to show while offline.
    window = fixture->createWindow();
    QVERIFY(window);
    window.reset();
    fixture->server.serveStatus(WindowFixture::catalogueListPath(), 500);
    // Shortens the pause between attempts so the test does not wait half a minute. It must be set
    // before the window that will fail is built.
    QAddonListModel::setCatalogueRetryMs(50);

    window = std::make_unique<MainWindow>();
    QVERIFY(waitForScan(model()));
    auto *label = child<QLabel>("offlineLabel");
    QTRY_VERIFY_WITH_TIMEOUT(label->text().startsWith("Offline"), 10000);
    // Waits for several requests, so it is certain that the window goes on trying by itself after
    // a failure.
    QTRY_VERIFY_WITH_TIMEOUT(fixture->server.requestCount(WindowFixture::catalogueListPath()) >= 3, 10000);

    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "2.0")});
    QTRY_COMPARE_WITH_TIMEOUT(
        view()->model()->index(0, 0).data(QAddonListModel::RemoteVersionRole).toString(), QString("2.0"),
        10000);
    // This window is never shown, so isVisible() would be false in any case. isVisibleTo tells
    // whether the label would be seen if the window were.
    QTRY_VERIFY_WITH_TIMEOUT(!label->isVisibleTo(window.get()), 10000);
    QCOMPARE(model()->catalogueState(), QAddonListModel::CatalogueState::Current);
    QVERIFY(MessageBox::history().isEmpty());
}

// With the service gone, a player who started once before has the whole list at once, with no
// box, and can back up; only what needs the network fails, in a box of its own.
void TestMainWindow::offlineStartFromTheCache()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    // Beta's download goes to a loopback port nobody answers, as the catalogue's does.
    QJsonObject beta = AddonFixture::entry("2", "Beta", "Beta", "2.0");
    beta.insert("UIFileInfoURL", "http://127.0.0.1:1/downloads/info2-Beta.html");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), beta});
    window = fixture->createWindow();
    QVERIFY(window);
    window.reset();
    // Starts a server only to get a free port and stops it again, which leaves an address where
    // connections are refused at once instead of hanging.
    auto gone = std::make_unique<CatalogueServer>();
    QVERIFY(gone->start());
    const QString goneBase = gone->baseUrl();
    gone.reset();
    setCatalogueBaseUrl(goneBase);

    window = std::make_unique<MainWindow>();
    QVERIFY(waitForScan(model()));
    QCOMPARE(view()->model()->rowCount(), 1);
    QCOMPARE(view()->currentIndex().data().toString(), QString("Alpha"));
    auto *label = child<QLabel>("offlineLabel");
    QVERIFY(label);
    // The list comes from the disk and is there first; the label follows when the attempt to reach
    // the service has failed.
    QTRY_VERIFY_WITH_TIMEOUT(label->text().startsWith("Offline"), 10000);
    QVERIFY(label->isVisibleTo(window.get()));
    // The date in the label is the time the kept catalogue file was last written.
    const QString date = QFileInfo(CatalogueCache::filePath()).lastModified().toString("yyyy-MM-dd HH:mm");
    QCOMPARE(label->text(), "Offline: catalogue from " + date);
    QVERIFY(MessageBox::history().isEmpty());

    MessageBox::setNextAnswer(QMessageBox::Yes);
    action("Backup")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(fixture->addons.backupPath())
                                  .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                                  .isEmpty(),
                             20000);
    // The backup file appears before the operation has ended. Waiting for the end keeps the
    // installation below from queueing behind it.
    QTRY_COMPARE_WITH_TIMEOUT(model()->operationCount(), 0, 20000);

    child<QToolButton>("findMoreButton")->click();
    QVERIFY(WindowFixture::selectTitle(*window, "Beta"));
    // Yes confirms the installation, and Ok closes the box that reports its failure.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    action("Install")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(MessageBox::history().last().icon == QMessageBox::Critical, 20000);
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    // Only the beginning is compared, because the rest is the reason for the network failure and
    // may differ between systems.
    QVERIFY2(MessageBox::history().last().text.startsWith("Could not install Beta: "),
             qPrintable(MessageBox::history().last().text));
}

// Own is installed but not in the catalogue, so there is nothing to download and no page to visit.
// Backup and Uninstall need only the folder and stay available; Alpha shows the normal case beside
// it.
void TestMainWindow::unknownAddonOffersNoDownload()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->addons.addAddon("Own", "Own", "0.1");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "2.0")});
    window = fixture->createWindow();
    QVERIFY(window);

    QVERIFY(WindowFixture::selectTitle(*window, "Alpha"));
    QVERIFY(action("Reinstall Or Update")->isEnabled());
    QVERIFY(action("Visit Web site")->isEnabled());
    QVERIFY(WindowFixture::selectTitle(*window, "Own"));
    QVERIFY(!action("Reinstall Or Update")->isEnabled());
    QVERIFY(!action("Visit Web site")->isEnabled());
    QVERIFY(action("Backup")->isEnabled());
    QVERIFY(action("Uninstall")->isEnabled());
}

void TestMainWindow::rescanKeepsCurrentRowAndScroll()
{
    QStringList names;
    // Makes Addon00 to Addon39. The leading zero keeps the alphabetical order equal to the numeric
    // one, and forty rows are too many for the window's height, so the list has to scroll.
    for (int i = 0; i < 40; ++i) {
        names << QStringLiteral("Addon%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    install(names);
    window = fixture->createWindow();
    QVERIFY(window);
    window->resize(1000, 500);
    // The window is really shown, because the scroll bar gets its range only from a finished
    // layout. The check on its maximum guards against a list that fits without scrolling.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(WindowFixture::selectTitle(*window, "Addon30"));
    QScrollBar *scroll = view()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    // Scrolled separately from the selection, so a rescan that jumps to the current row would be
    // noticed.
    scroll->setValue(scroll->maximum() / 2);
    const int position = scroll->value();

    child<QToolButton>("refreshButton")->click();
    QVERIFY(waitForScan(model()));
    QCOMPARE(view()->currentIndex().data().toString(), QString("Addon30"));
    QCOMPARE(scroll->value(), position);
    QVERIFY(child<QTextBrowser>("descriptionView")->toPlainText().contains("-Addon30.html"));

    // Gone from the disk: the row that took its place becomes current.
    const int row = view()->currentIndex().row();
    QVERIFY(QDir(fixture->addons.addonsPath() + "/Addon30").removeRecursively());
    model()->refresh();
    QVERIFY(waitForScan(model()));
    QCOMPARE(view()->currentIndex().row(), row);
    const QString next = view()->currentIndex().data().toString();
    // In ascending order Addon31 moves up into the free row, in descending order Addon29 does. The
    // test accepts both, and the description has to match whichever it is.
    QVERIFY(next == "Addon29" || next == "Addon31");
    QVERIFY(child<QTextBrowser>("descriptionView")->toPlainText().contains("-" + next + ".html"));
}

void TestMainWindow::backgroundRefreshKeepsCurrentRow()
{
    install({"Alpha", "Beta", "Gamma"});
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(WindowFixture::selectTitle(*window, "Beta"));
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0"),
                             AddonFixture::entry("2", "Beta", "Beta", "2.0"),
                             AddonFixture::entry("3", "Gamma", "Gamma", "1.0")});
    // Makes the catalogue from the start count as outdated, so that the refresh fetches the one
    // with Beta 2.0 in the background.
    QAddonListModel::setCatalogueMaxAgeMs(0);

    child<QToolButton>("refreshButton")->click();
    // Reads the remote version through the current row. The wait therefore ends only if Beta is
    // still current when its new version arrives.
    QTRY_COMPARE_WITH_TIMEOUT(view()->currentIndex().data(QAddonListModel::RemoteVersionRole).toString(),
                              QString("2.0"), 10000);
    QAddonListModel::setCatalogueMaxAgeMs(10 * 60 * 1000);
    QCOMPARE(view()->currentIndex().data().toString(), QString("Beta"));
    QVERIFY(MessageBox::history().isEmpty());
}

void TestMainWindow::useSlowArchiver(const QString &begun)
{
    const QString script = QFileInfo(begun).absolutePath() + "/slow";
    // The script creates the marker file and then turns into sleep through exec. No separate child
    // is left behind when the process is stopped, and 60 seconds is longer than any wait in the
    // tests, so an operation that ends earlier was cancelled.
    OperationsHarness::writeFile(script,
                                 "#!/bin/sh\ntouch " + QFile::encodeName(begun) + "\nexec sleep 60\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SettingsStore settings;
    // The %1 stays in the stored command as the place for the archive's name. Writing the settings
    // out at once lets other stores see it; the tests do this before building the window.
    settings.setValue("tarCommand", script + " %1.tgz");
    settings.sync();
}

void TestMainWindow::startSlowBackup(const QString &title)
{
    QVERIFY(WindowFixture::selectTitle(*window, title));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action("Backup")->trigger();
}

// An archiver that takes its time does not hold the window: a timer keeps firing, the search
// box still filters, and a second backup queues behind the first instead of running.
void TestMainWindow::longOperationKeepsWindowGoing()
{
    QTemporaryDir tools;
    const QString begun = tools.filePath("begun");
    useSlowArchiver(begun);
    install({"MapPins", "Bagnon", "MiniMap"});
    window = fixture->createWindow();
    QVERIFY(window);
    auto *queueLabel = child<QLabel>("queueLabel");
    auto *cancel = child<QPushButton>("cancelButton");
    QVERIFY(queueLabel && cancel);
    QVERIFY(queueLabel->isHidden() && cancel->isHidden());

    startSlowBackup("Bagnon");
    // The marker file shows that the archiver is really running, not just queued, before the
    // window's behaviour is tested.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(begun), 20000);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 20, 10000);
    QTest::keyClicks(child<QLineEdit>("searchEdit"), "MAP");
    QCOMPARE(titles(*view()->model()), QStringList({"MapPins", "MiniMap"}));
    // The search has to be cleared before the next backup, and for the later request Bagnon must
    // be back in the list to be selected.
    child<QLineEdit>("searchEdit")->clear();
    startSlowBackup("MapPins");

    QCOMPARE(model()->operationCount(), 2);
    QVERIFY(!queueLabel->isHidden());
    // The count of 2 includes the running backup, and the label shows only those still waiting: 2
    // - 1 = 1.
    QCOMPARE(queueLabel->text(), QString("1 operation(s) waiting"));
    QVERIFY(!cancel->isHidden());
    QVERIFY(!child<QToolButton>("setupButton")->isEnabled());
    QVERIFY(!child<QAction>("actionSettings")->isEnabled());
    QVERIFY(child<QToolButton>("backupButton")->isEnabled());
    QVERIFY(action("Backup")->isEnabled());
    // Bagnon's backup is the one already running, so this third request is refused with a message.
    // The Yes queued by the helper answers that box instead of a confirmation.
    startSlowBackup("Bagnon");
    QCOMPARE(MessageBox::history().last().text, QString("Bagnon is already waiting in the queue."));
    QCOMPARE(model()->operationCount(), 2);

    // One click ends the running backup and also drops the waiting one. It ends well within the 60
    // seconds the archiver would sleep, and no partial archive may be left.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(model()->operationCount(), 0, 20000);
    QCOMPARE(child<QStatusBar>("statusbar")->currentMessage(), QString("Cancelled"));
    QVERIFY(queueLabel->isHidden() && cancel->isHidden());
    QVERIFY(child<QToolButton>("setupButton")->isEnabled());
    QCOMPARE(OperationsHarness::entries(fixture->addons.backupPath()), QStringList());
    // Two confirmations and the message about Bagnon; cancelling adds no box.
    QCOMPARE(MessageBox::history().size(), 3);
}

// The first of two queued backups fails: the status bar never says "All completed" at the end.
void TestMainWindow::problemOfAQueuedRunStays()
{
    QTemporaryDir tools;
    const QString release = tools.filePath("release");
    const QString script = tools.filePath("archiver");
    // The second argument is the addon's folder. For Bagnon the script waits until the release
    // file exists and then fails; for any other addon it hands its arguments to the real tar. The
    // failure so comes exactly when the test wants it.
    OperationsHarness::writeFile(script,
                                 "#!/bin/sh\nif [ \"$2\" = Bagnon ]; then\n  while [ ! -e "
                                     + QFile::encodeName(release)
                                     + " ]; do sleep 0.05; done\n  exit 1\nfi\nexec tar czf \"$@\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SettingsStore settings;
    settings.setValue("tarCommand", script + " %1.tgz");
    settings.sync();
    install({"Bagnon", "MapPins"});
    window = fixture->createWindow();
    QVERIFY(window);
    startSlowBackup("Bagnon");
    startSlowBackup("MapPins");
    QCOMPARE(model()->operationCount(), 2);
    // Queued after both confirmations have taken their answers, so this one goes to the box that
    // reports the failure.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    // Lets the first archiver fail, now that the second backup is certain to be waiting behind it.
    OperationsHarness::writeFile(release, "");
    QTRY_COMPARE_WITH_TIMEOUT(model()->operationCount(), 0, 20000);

    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    // The failure does not stop the queue: the second backup still runs and leaves its archive,
    // and its success must not replace the count of problems in the status bar.
    QVERIFY(QFileInfo::exists(fixture->addons.backupPath() + "/MapPins.tgz"));
    QCOMPARE(child<QStatusBar>("statusbar")->currentMessage(), QString("Finished with 1 problem(s)"));
}

void TestMainWindow::closeWhileOperationRuns_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("stay") << false;
    QTest::newRow("stop and quit") << true;
}

// Closing while a backup runs must ask first. No keeps the window and the operation, Yes stops the
// operation and closes.
void TestMainWindow::closeWhileOperationRuns()
{
    QFETCH(bool, quit);
    QTemporaryDir tools;
    const QString begun = tools.filePath("begun");
    useSlowArchiver(begun);
    install({"Bagnon"});
    window = fixture->createWindow();
    QVERIFY(window);
    window->show();
    startSlowBackup("Bagnon");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(begun), 20000);
    MessageBox::setNextAnswer(quit ? QMessageBox::Yes : QMessageBox::No);

    // close() tells whether the window accepted: true after Yes, false after No.
    QCOMPARE(window->close(), quit);

    const MessageBox::Record question = MessageBox::history().last();
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.title, QString("Info"));
    QCOMPARE(question.text, QString("Stop 1 operation(s) and quit?"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    if (quit) {
        // The archiver does not end at the very moment it is told to stop, so the end is waited
        // for.
        QTRY_COMPARE_WITH_TIMEOUT(model()->operationCount(), 0, 20000);
    }
    QCOMPARE(model()->operationCount(), quit ? 0 : 1);
    QCOMPARE(OperationsHarness::entries(fixture->addons.backupPath()), QStringList());
    // In the "stay" case the archiver is still sleeping. It has to end before the temporary folder
    // with its script and the fixture are removed; after "stop and quit" nothing is left to
    // cancel.
    model()->cancelOperations();
    QTRY_COMPARE_WITH_TIMEOUT(model()->operationCount(), 0, 20000);
}

// Supplies main with a QApplication, which widgets need. The class is declared in this .cpp file,
// so the code generated by moc is included after it.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
