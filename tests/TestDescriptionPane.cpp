// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ScanWait.h"
#include "WindowFixture.h"
#include "app/Constants.h"
#include "model/AddonManifest.h"
#include "model/QAddonListModel.h"
#include "net/DownloadLimits.h"
#include "operations/InstalledVersions.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Going through QJsonDocument escapes quotes and line breaks in the text, so the result stays
// valid JSON whatever the description holds.
QByteArray detailsDocument(const QString &description)
{
    return QJsonDocument(QJsonArray{QJsonObject{{"UIDescription", description}}}).toJson();
}
} // namespace

// A typical test puts addon folders, catalogue and details in place first and builds the window
// afterwards, because the window starts loading the shown row's details by itself. It then selects
// rows, waits with remoteArrived() and compares the pane's plain text, the model's description
// cache and the number of requests the server counted.
class TestDescriptionPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void installedLayout();
    void notInstalledLayout();
    void placeholdersStayUnchanged();
    void tagRemoval_data();
    void tagRemoval();
    void detailsDocuments_data();
    void detailsDocuments();
    void stalledDetailsEndAtTheBound();
    void descriptionStaysWithItsAddon();
    void boundedDetails_data();
    void boundedDetails();
    void librariesListed_data();
    void librariesListed();
    void offlinePaneSaysSo();
    void foldedFoldersListed();

private:
    // Waits, within a bound, until the pane has the remote part it was waiting for.
    bool remoteArrived() const
    {
        // The absence of the placeholder is all that is checked, so this is also true at once for
        // a description taken from the cache, and after a failed download whose message has
        // replaced the placeholder. The caller has to look at the text itself to learn which it
        // was. False means that 10 seconds went by.
        return QTest::qWaitFor([this] { return !pane().contains(loading); }, 10000);
    }
    // Has to match the pane's own placeholder to the letter: with another wording remoteArrived()
    // would return true before anything had loaded. stalledDetailsEndAtTheBound() checks that the
    // pane does show it.
    const QString loading = QStringLiteral("Loading the description...");
    // Installs Alpha (UID 1) and Beta (UID 2) and builds the window, which shows the first row.
    void startWithTwoAddons();
    QString pane() const { return window->findChild<QTextBrowser *>("descriptionView")->toPlainText(); }
    QAddonListModel *model() const { return WindowFixture::model(*window); }
    bool select(const QString &title) const { return WindowFixture::selectTitle(*window, title); }
    int detailsRequests(const QString &uid) const
    {
        return fixture->server.requestCount(WindowFixture::detailsPath(uid));
    }

    // Declared before the window so that the window, destroyed first, does not outlive the server
    // and folders it works on.
    std::unique_ptr<WindowFixture> fixture;
    std::unique_ptr<MainWindow> window;
    // Taken when the test object is built, before a test function has changed the limits;
    // cleanup() puts this value back.
    const DownloadLimits detailsLimits = downloadLimits(DownloadKind::Details);
};

void TestDescriptionPane::init()
{
    // Qt Test runs init() before every test function and every data row, so request counts and
    // addon folders start afresh.
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->isValid());
}

void TestDescriptionPane::cleanup()
{
    // The window goes before the fixture it depends on. The limits are set through a free function
    // and so outlive both; Qt Test calls cleanup() after a failed test too, which keeps a short
    // bound from reaching the next one.
    window.reset();
    fixture.reset();
    setDownloadLimits(DownloadKind::Details, detailsLimits);
}

void TestDescriptionPane::startWithTwoAddons()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->addons.addAddon("Beta", "Beta", "2.0");
    fixture->serveCatalogue(
        {AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), AddonFixture::entry("2", "Beta", "Beta", "2.0")});
    window = fixture->createWindow();
    QVERIFY(window);
}

void TestDescriptionPane::installedLayout()
{
    fixture->serveDetails("1", "Remote [b]words[/b]");
    fixture->addons.addBackupDir("Alpha");
    startWithTwoAddons();
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());

    // An installed addon gets both headings, local above remote. The empty string is the blank
    // line that sets off the version and author, and [b]words[/b] arrives without its tags.
    QCOMPARE(pane().split('\n'),
             QStringList({"https://example.invalid/info1-Alpha.html", "Local Description", "Does things",
                          "Remote Description", "Remote words", "", "Version: 1.0", "Author: Someone"}));
    QVERIFY(WindowFixture::contextAction(*window, "Restore")->isEnabled());
}

void TestDescriptionPane::notInstalledLayout()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    QJsonObject available = AddonFixture::entry("2", "Beta", "Beta", "2.0");
    available.insert("UIAuthorName", "Beta's author");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), available});
    fixture->serveDetails("2", "From the [i]catalogue[/i]");
    window = fixture->createWindow();
    QVERIFY(window);

    // Alpha is installed, which leaves Beta as the one catalogue entry to offer. It becomes the
    // current row without a selection by the test, and its details load from there.
    window->findChild<QToolButton *>("findMoreButton")->click();
    QCOMPARE(WindowFixture::treeView(*window)->currentIndex().data().toString(), QString("Beta"));
    QVERIFY(remoteArrived());
    QCOMPARE(pane().split('\n'),
             QStringList({"https://example.invalid/info2-Beta.html", "From the catalogue", "", "Version: 2.0",
                          "Author: Beta's author"}));
    QVERIFY(!WindowFixture::contextAction(*window, "Restore")->isEnabled());
}

void TestDescriptionPane::placeholdersStayUnchanged()
{
    // The values carry the place markers of QString::arg. Were the pane's text filled by chained
    // arg() calls, a marker brought in by one value would be replaced by a later one: "1.%2" could
    // come out as "1." plus the author. Each text has to appear exactly as written.
    fixture->addons.addAddon("Alpha",
                             QByteArray("## Title: Alpha\n## Version: 1.%2\n## Author: %1 and %3\n"
                                        "## Description: local %4 and %2\n"));
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    fixture->serveDetails("1", "100%2 sure, %1 and %4");
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(remoteArrived());

    QCOMPARE(pane().split('\n'),
             QStringList({"https://example.invalid/info1-Alpha.html", "Local Description", "local %4 and %2",
                          "Remote Description", "100%2 sure, %1 and %4", "", "Version: 1.%2",
                          "Author: %1 and %3"}));
}

void TestDescriptionPane::tagRemoval_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("shown");

    QTest::newRow("markup tags") << "[b]Fast[/b] loader [url=x]site[/url]"
                                 << "Fast loader site";
    QTest::newRow("empty brackets stay") << "keep [] here"
                                         << "keep [] here";
    // The tag runs from the first opening bracket to the next closing one: [b[c] goes as a whole
    // and leaves ad. Removing the inner [c] alone would leave a[bd.
    QTest::newRow("opening bracket inside a tag") << "a[b[c]d"
                                                  << "ad";
    QTest::newRow("tag across a line break") << "x[color\n=red]y"
                                             << "xy";
    QTest::newRow("unclosed bracket stays") << "a [b c"
                                            << "a [b c";
    QTest::newRow("only tags") << "[b][/b][url=x][/url]"
                               << "";
}

void TestDescriptionPane::tagRemoval()
{
    QFETCH(QString, remote);
    QFETCH(QString, shown);

    fixture->serveDetails("1", remote);
    startWithTwoAddons();
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());
    // cachedDescription() gives an empty string for a missing entry as well, so a missing entry is
    // turned into "absent". Otherwise the row with only tags, whose cached text is empty, would
    // pass without a cache entry.
    QCOMPARE(model()->hasCachedDescription("1") ? model()->cachedDescription("1") : QString("absent"), shown);
    QVERIFY(pane().contains("Remote Description\n" + shown + "\n"));
    QCOMPARE(detailsRequests("1"), 1);

    // Shown again: from the cache, unless the description came out empty.
    QVERIFY(select("Beta"));
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());
    QCOMPARE(detailsRequests("1"), shown.isEmpty() ? 2 : 1);
    QVERIFY(pane().contains("Remote Description\n" + shown + "\n"));
}

void TestDescriptionPane::detailsDocuments_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("shown");

    // A missing document says why; one that came without a description leaves the remote part empty.
    QTest::newRow("not found") << QByteArray() << false
                               << "Could not download the description of Alpha: the server answered 404.";
    QTest::newRow("not JSON") << QByteArray("<html>") << false << QString();
    QTest::newRow("object") << QByteArray(R"({"UIDescription": "x"})") << false << QString();
    QTest::newRow("empty array") << QByteArray("[]") << false << QString();
    // From here on the array has a first element. That is enough for a cache entry, even if the
    // entry is empty because no string was found.
    QTest::newRow("no description") << QByteArray(R"([{"UID": "1"}])") << true << QString();
    QTest::newRow("description not a string") << QByteArray(R"([{"UIDescription": 5}])") << true << QString();
    // Only the first element counts: the usable description in the second is not picked up.
    QTest::newRow("element not an object")
        << QByteArray(R"([7, {"UIDescription": "x"}])") << true << QString();
}

void TestDescriptionPane::detailsDocuments()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, cached);
    QFETCH(QString, shown);

    // With an empty body nothing is served at the path, which makes the server answer 404.
    if (!body.isEmpty()) {
        fixture->server.serve(WindowFixture::detailsPath("1"), body);
    }
    startWithTwoAddons();
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());
    QCOMPARE(detailsRequests("1"), 1);
    QCOMPARE(model()->hasCachedDescription("1"), cached);
    QCOMPARE(model()->cachedDescription("1"), QString());
    QVERIFY2(pane().contains("Remote Description\n" + shown + "\n"), qPrintable(pane()));
}

// Nothing waits for the details: the local part is there at once, and the download's own
// bound ends a silent one.
void TestDescriptionPane::stalledDetailsEndAtTheBound()
{
    // Room for the body the stalled head announces, so that the time ends it, not the size.
    setDownloadLimits(DownloadKind::Details, {4 * 1024 * 1024, 300, 0, 0});
    fixture->server.serveStall(WindowFixture::detailsPath("1"), CatalogueServer::StallAfterHeaders);
    startWithTwoAddons();
    QVERIFY(select("Alpha"));
    QVERIFY(pane().contains("Local Description\nDoes things\nRemote Description\n" + loading));
    QVERIFY(remoteArrived());

    // One request in all: selecting the row that is already shown did not start a second download,
    // and neither did the timeout.
    QCOMPARE(detailsRequests("1"), 1);
    QVERIFY(!model()->hasCachedDescription("1"));
    QVERIFY2(
        pane().contains("Remote Description\nCould not download the description of Alpha: the server did "
                        "not answer in time.\n"),
        qPrintable(pane()));
    QVERIFY(pane().endsWith("Version: 1.0\nAuthor: Someone"));
    // The transfer is over: the top bar is usable again.
    QVERIFY(window->findChild<QToolButton *>("refreshButton")->isEnabled());

    fixture->serveDetails("1", "Arrived later");
    QVERIFY(select("Beta"));
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());
    QCOMPARE(detailsRequests("1"), 2);
    QCOMPARE(model()->cachedDescription("1"), QString("Arrived later"));
}

void TestDescriptionPane::descriptionStaysWithItsAddon()
{
    // While Alpha's details are on their way, a row change starts Beta's; Alpha's end later.
    fixture->server.serveChunks(WindowFixture::detailsPath("1"), {detailsDocument("Alpha's own text")}, 600);
    fixture->server.serveChunks(WindowFixture::detailsPath("2"), {detailsDocument("Beta's own text")}, 50);
    startWithTwoAddons();
    QVERIFY(select("Beta"));
    QVERIFY(remoteArrived());
    // Beta's text is cached by now. Without clearing it, going back to Beta would start no
    // download, and the two answers would not overlap.
    model()->clearCachedDescriptions();
    fixture->server.serveChunks(WindowFixture::detailsPath("2"), {detailsDocument("Beta's own text")}, 50);

    QVERIFY(select("Alpha"));
    QVERIFY(select("Beta"));
    // Waits on the cache and not on the pane, because Alpha's text must not show up there.
    QTRY_COMPARE_WITH_TIMEOUT(model()->cachedDescription("1"), QString("Alpha's own text"), 10000);
    QCOMPARE(model()->cachedDescription("2"), QString("Beta's own text"));
    // The late answer for Alpha filled the cache only: the pane stays with the current row.
    QCOMPARE(WindowFixture::treeView(*window)->currentIndex().data().toString(), QString("Beta"));
    QVERIFY(pane().contains("Beta's own text"));
    QVERIFY(!pane().contains("Alpha's own text"));
}

void TestDescriptionPane::boundedDetails_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");

    // The message holds the size as the default locale writes it, and 64 * 1024 has to stay the
    // same as the limit set in boundedDetails().
    const QString larger
        = QStringLiteral("Could not download the description of Alpha: it is larger than %1.")
              .arg(QLocale().formattedDataSize(64 * 1024));
    QTest::newRow("larger than the bound") << "larger" << larger;
    QTest::newRow("gzip inflating past the bound") << "gzip" << larger;
    QTest::newRow("dripping")
        << "drip"
        << "Could not download the description of Alpha: the server did not answer in time.";
}

// The download's limits end an oversized or dripping answer; the pane says why it has none.
void TestDescriptionPane::boundedDetails()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    const QString path = WindowFixture::detailsPath("1");
    // Only the dripping case is to meet the clock: the others end by their size.
    setDownloadLimits(DownloadKind::Details, {64 * 1024, answer == "drip" ? 300 : 0, 0, 0});
    if (answer == "drip") {
        fixture->server.serveDrip(path, detailsDocument("Too slow"), 30);
    } else {
        // 1 MiB of filling is sixteen times the 64 KiB bound. The text before and after it makes
        // the whole a proper details document, so its size is the one reason to refuse it.
        fixture->server.serveGenerated(path,
                                       {1024 * 1024, R"([{"UIDescription": ")", R"("}])", answer == "gzip"},
                                       CatalogueServer::noLength);
    }
    startWithTwoAddons();
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());

    QCOMPARE(detailsRequests("1"), 1);
    QVERIFY(!model()->hasCachedDescription("1"));
    // Cut to 200 characters so that an oversized description, should it get into the pane, does
    // not flood the test log.
    QVERIFY2(pane().contains("Remote Description\n" + shown + "\n"), qPrintable(pane().left(200)));
    QVERIFY(window->findChild<QToolButton *>("refreshButton")->isEnabled());
}

void TestDescriptionPane::librariesListed_data()
{
    QTest::addColumn<QByteArray>("tags");
    QTest::addColumn<QStringList>("libraries");
    QTest::addColumn<QString>("label");

    // LibA's version 3 comes from the AddOnVersion tag in its manifest. LibB is written with
    // Version 1, which is not the number compared here, and shows up as version 0.
    QTest::newRow("all present") << QByteArray("## DependsOn: LibA>=2\n## OptionalDependsOn: LibB\n")
                                 << QStringList{"Required libraries", "", "LibA: present, version 3",
                                                "Optional libraries", "", "LibB: present, version 0"}
                                 << QString();
    // LibA is at 3 and 4 is asked for. The label counts addons, not libraries, so the missing and
    // the old library together make one; the optional one has no part in it.
    QTest::newRow("one missing, one too old, an optional one missing")
        << QByteArray("## DependsOn: LibGone LibA>=4\n## OptionalDependsOn: LibAlso\n")
        << QStringList{"Required libraries", "", "LibGone: missing", "LibA: too old, needs 4, has 3",
                       "Optional libraries", "", "LibAlso: missing"}
        << "1 addon(s) will not load: libraries missing or too old";
    QTest::newRow("only an optional one missing")
        << QByteArray("## OptionalDependsOn: LibGone\n")
        << QStringList{"Optional libraries", "", "LibGone: missing"} << QString();
    // Inserted as HTML, &amp;Lib would be shown as &Lib, so the unchanged text proves that the
    // name was escaped.
    QTest::newRow("names stay plain text") << QByteArray("## DependsOn: &amp;Lib\n")
                                           << QStringList{"Required libraries", "", "&amp;Lib: missing"}
                                           << "1 addon(s) will not load: libraries missing or too old";
    QTest::newRow("none") << QByteArray() << QStringList() << QString();
    // The names run from Gone0 to Gone1999. The pane lists Gone0 to Gone199 and sums up the other
    // 2000 - 200 = 1800 in one line.
    QByteArray many = "## DependsOn:";
    QStringList shown{"Required libraries", ""};
    for (int k = 0; k < 2000; ++k) {
        many += " Gone" + QByteArray::number(k);
        if (k < 200) {
            shown << QString("Gone%1: missing").arg(k);
        }
    }
    QTest::newRow("thousands missing, the first shown")
        << many + "\n"
        << shown + QStringList{"and 1800 more"} << "1 addon(s) will not load: libraries missing or too old";
}

void TestDescriptionPane::librariesListed()
{
    QFETCH(QByteArray, tags);
    QFETCH(QString, label);
    fixture->addons.addAddon("Alpha", AddonFixture::manifest("Alpha", "1.0") + tags);
    fixture->addons.addAddon("LibB", "LibB", "1");
    const QString nested = fixture->addons.addonsPath() + "/Alpha/libs/LibA";
    QVERIFY(QDir().mkpath(nested));
    QFile library(nested + "/LibA.txt");
    QVERIFY(library.open(QIODevice::WriteOnly));
    library.write("## Title: LibA\n## AddOnVersion: 3\n");
    library.close();
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    window = fixture->createWindow();
    QVERIFY(window);
    QVERIFY(select("Alpha"));

    // The libraries follow the author line, so everything after it is compared. Without libraries
    // mid() gives an empty list, which the row named none expects.
    const QStringList lines = pane().split('\n');
    const int author = lines.indexOf("Author: Someone");
    QVERIFY(author > 0);
    // QTEST fetches the expected value from the column itself, hence no QFETCH for it above.
    QTEST(QStringList(lines.mid(author + 1)), "libraries");
    const auto *librariesLabel = window->findChild<QLabel *>("librariesLabel");
    QVERIFY(librariesLabel);
    QCOMPARE(librariesLabel->isVisibleTo(window.get()), !label.isEmpty());
    if (!label.isEmpty()) {
        QCOMPARE(librariesLabel->text(), label);
    }
}

// The folders the install brought with the addon have no rows: its pane names them.
void TestDescriptionPane::foldedFoldersListed()
{
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->addons.addAddon("AlphaData", "Alpha Data", "1");
    // The record and the UIDir list below both name AlphaData as part of Alpha, and the two
    // folders on disk come out as a single row.
    QVERIFY(InstalledVersions(fixture->addons.addonsPath(), versionTextOf)
                .store("Alpha", {"1.0", "1.0", {"AlphaData"}}));
    QJsonObject entry = AddonFixture::entry("1", "Alpha", "Alpha", "1.0");
    entry.insert("UIDir", QJsonArray{"Alpha", "AlphaData"});
    fixture->serveCatalogue({entry});
    window = fixture->createWindow();
    QVERIFY(window);
    QCOMPARE(model()->rowCount(), 1);
    QVERIFY(select("Alpha"));

    const QStringList lines = pane().split('\n');
    QCOMPARE(lines.mid(lines.indexOf("Author: Someone") + 1),
             (QStringList{"Folders that came with it", "", "AlphaData"}));
}

// Without the service the remote part says so in the pane; no box comes, at start or later.
void TestDescriptionPane::offlinePaneSaysSo()
{
    // A first start with the service up, closed again, so that the second start below is the one
    // without it.
    startWithTwoAddons();
    window.reset();
    // Starting a server and destroying it gives an address on which nothing answers any more.
    auto gone = std::make_unique<CatalogueServer>();
    QVERIFY(gone->start());
    const QString goneBase = gone->baseUrl();
    gone.reset();
    setCatalogueBaseUrl(goneBase);
    // Drops boxes of the first start, so that the check at the end covers the second alone.
    MessageBox::clearHistory();

    window = std::make_unique<MainWindow>();
    QVERIFY(waitForScan(model()));
    QVERIFY(select("Alpha"));
    QVERIFY(remoteArrived());
    QVERIFY2(pane().contains("Does things\nRemote Description\nDescription not available offline.\n"),
             qPrintable(pane()));
    QTRY_COMPARE_WITH_TIMEOUT(model()->catalogueState(), QAddonListModel::CatalogueState::Offline, 10000);
    QVERIFY(select("Beta"));
    QVERIFY(pane().contains("Description not available offline."));
    QVERIFY(MessageBox::history().isEmpty());
}

QTEST_MAIN(TestDescriptionPane)
#include "TestDescriptionPane.moc"
