// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "ModelSignalLog.h"
#include "ScanWait.h"
#include "SettingsSandbox.h"
#include "StreamedCatalogue.h"
#include "TreeCatalogue.h"
#include "app/Constants.h"
#include "model/CatalogueCache.h"
#include "model/QAddonListModel.h"
#include "net/DownloadLimits.h"
#include "net/NetworkErrors.h"
#include "ui/MessageBox.h"
#include "ui/WindowOperationHost.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <cstdio>

namespace {
// The tests hand the model only a base address; it has to add this path itself, or the server's
// counters for it stay at 0.
const QString listPath = QStringLiteral("/v3/game/ESO/filelist.json");
// An upper bound in milliseconds, not a pause: the waits end as soon as their condition holds. It
// has to stay well above the 300 ms timeouts some tests set.
const int waitMs = 20000;

// Compact output starts directly with the bracket, which boundedCatalogue() relies on when it
// drops the first byte.
QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The box of a failed catalogue request without a cached copy.
QString failureBox(const QString &reason)
{
    // The tests compare the whole text, so a change to the wording in the program has to be made
    // here too.
    return reason
        + " The list shows the addons found on disk and will be completed once the catalogue can be "
          "downloaded.";
}

// A model over a folder holding the addon Pins, aimed at the server.
class RequestStack
{
public:
    // Reads the address at once, so the tests start their server before they build the stack.
    explicit RequestStack(const CatalogueServer &server)
        : RequestStack(server.baseUrl())
    {
    }

    // The address is set before the model exists and applies beyond this stack; the next stack
    // sets its own. The host is created with the model, and the log last, so it records from the
    // first refresh on.
    explicit RequestStack(const QString &baseUrl)
    {
        fixture.addAddon("Pins", "Pins", "1");
        setCatalogueBaseUrl(baseUrl);
        model = new QAddonListModel(fixture.settings(), &view);
        new WindowOperationHost(model, &view);
        log = new ModelSignalLog(model);
    }

    // Starts over with a new model over the same folders and the same cache folder.
    void restart()
    {
        // The view lets go of the model before it is deleted; a test that wants it shown
        // afterwards sets the new one itself.
        view.setModel(nullptr);
        delete model;
        model = new QAddonListModel(fixture.settings(), &view);
        new WindowOperationHost(model, &view);
        // The new log starts empty. Spies and connections made on the old model do not carry over,
        // so tests attach theirs after the restart.
        log = new ModelSignalLog(model);
    }

    // Waits until the catalogue request, in the foreground or the background, has ended and
    // the rows it brought are applied.
    bool waitForRequest()
    {
        // Returns at once when nothing is under way, so call it only after something has been
        // started. The state alone is not enough: the catalogue may still be being read, or a scan
        // running.
        return QTest::qWaitFor(
            [this] {
                return model->catalogueState() != QAddonListModel::CatalogueState::Refreshing
                    && !model->isReadingCatalogue() && !model->isScanning();
            },
            waitMs);
    }

    // One text for each row, title and catalogue version joined by a space. A row the catalogue
    // does not know therefore ends in the space, as in "Maps ".
    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < model->rowCount(); ++row) {
            result << model->index(row).data().toString() + " "
                    + model->index(row).data(QAddonListModel::RemoteVersionRole).toString();
        }
        return result;
    }

    // Refreshes and returns once the request has ended in a scan or a message box, and the
    // scan's rows are applied.
    bool refreshAndWait()
    {
        // Both counts are taken before the refresh, so a box or scan left from an earlier call
        // does not end the wait. With a cached copy the scan comes first, and this returns while
        // the background request may still be open; use waitForRequest() for its end.
        const int boxes = MessageBox::history().size();
        const int scans = log->events.count(QStringLiteral("addonsListChanged"));
        const auto ended = [&] {
            return (MessageBox::history().size() > boxes
                    || log->events.count(QStringLiteral("addonsListChanged")) > scans)
                && !model->isScanning();
        };
        model->refresh();
        return QTest::qWaitFor(ended, waitMs);
    }

    // The reports, without the transfer's own, whose steps depend on how the bytes arrive.
    QStringList reports() const
    {
        // Works on a copy, so the log keeps the transfer's reports and the remaining ones can be
        // compared as an exact list.
        QStringList result = log->percents();
        result.erase(
            std::remove_if(result.begin(), result.end(),
                           [](const QString &report) { return report.endsWith("Downloading from site"); }),
            result.end());
        return result;
    }

    // First, so that each stack has its own cache folder.
    SettingsSandbox sandbox;
    // Members are destroyed in reverse order: the view goes before the fixture, and the sandbox
    // goes last.
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel *model;
    ModelSignalLog *log;
};
} // namespace

class TestCatalogueRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void outcome_data();
    void outcome();
    void loadedCatalogueIsNotRequestedAgain();
    void laterFailuresGoToTheStatusBar();
    void httpsToHttpRedirectRefused();
    void stalledServerEndsInErrorBox();
    void boundedCatalogue_data();
    void boundedCatalogue();
    void failureTexts_data();
    void failureTexts();
    void firstStartWritesTheCache();
    void secondStartListsFromTheCache_data();
    void secondStartListsFromTheCache();
    void changedCatalogueUpdatesRowsInPlace();
    void newerCatalogueIsAppliedInSlices();
    void offlineStartUsesTheCacheWithoutABox();
    void staleCatalogueIsAskedAboutAgain();
    void backOnlineByItself_data();
    void backOnlineByItself();
    void unusableCacheIsIgnored_data();
    void unusableCacheIsIgnored();

private:
    // Read when the test object is built, before a test has set its own limits, so cleanup() can
    // put the initial ones back.
    const DownloadLimits catalogueLimits = downloadLimits(DownloadKind::Catalogue);
};

// Two tests need an HTTPS server. When this check fails, QTest runs none of the tests, and the
// cause is named once instead of appearing as a wrong box text.
void TestCatalogueRequest::initTestCase()
{
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
}

// The box history is shared by the whole process, and the tests compare its absolute size, so it
// has to start at zero for each data row.
void TestCatalogueRequest::init()
{
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
}

// Runs after each test and data row, also after a failed check, so a timeout of 300 ms or a
// maximum age of 0 does not reach the next one. Tests therefore change these values without
// restoring them.
void TestCatalogueRequest::cleanup()
{
    setTransferTimeoutMs(30000);
    setDownloadLimits(DownloadKind::Catalogue, catalogueLimits);
    QAddonListModel::setCatalogueMaxAgeMs(10 * 60 * 1000);
    QAddonListModel::setCatalogueRetryMs(30 * 1000);
    MessageBox::clearNextAnswers();
}

// The reports are compared as a whole list, so their order and repetitions count. An empty boxText
// means that no box may appear.
void TestCatalogueRequest::outcome_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("catalogueSize");
    QTest::addColumn<QStringList>("reports");

    const QJsonObject pins = AddonFixture::entry("1", "Pins", "Pins", "1");
    const QJsonObject maps = AddonFixture::entry("2", "Maps", "Maps", "1");
    // One addon lies on disk, so the scan counts to 1. These two reports close each row, as the
    // scan follows a failure as well as a success.
    const QStringList scanned{"0/1 Refresh", "1/1"};
    const QString processing = QStringLiteral("Processing downloaded data");

    const QByteArray twoEntries = json({pins, maps});
    // The document is parsed off the window's thread, in one step.
    const QStringList parsed{"0/100 Updating data", "0/100 " + processing};
    // The cuts at bytes 20 and 60 take no account of the JSON, so the body can be parsed only when
    // put together again.
    QTest::newRow("success in chunks")
        << QList<QByteArray>{twoEntries.left(20), twoEntries.mid(20, 40), twoEntries.mid(60)} << 200
        << QString() << 2 << parsed + scanned;
    // The number is skipped and does not spoil the document: one entry remains and no box appears.
    QTest::newRow("number, then object")
        << QList<QByteArray>{json({5, pins})} << 200 << QString() << 1 << parsed + scanned;
    // A valid catalogue without entries, unlike the empty body below: it counts as loaded, so Pins
    // is marked as unknown to it.
    QTest::newRow("empty array") << QList<QByteArray>{"[]"} << 200 << QString() << 0 << parsed + scanned;
    // The transfer's last report of an empty body has total 0, which reads as complete. A failure
    // still lists what the manifests say.
    QTest::newRow("empty body") << QList<QByteArray>() << 200
                                << "Could not download the addon catalogue: the server sent nothing." << 0
                                << QStringList{"0/100 Updating data", "100/100", "100/100"} + scanned;
    QTest::newRow("404") << QList<QByteArray>() << 404
                         << "Could not download the addon catalogue: the server answered 404." << 0
                         << QStringList{"0/100 Updating data", "100/100"} + scanned;
    const QString notCatalogue = QStringLiteral("is not a catalogue");
    // Parsing begins as in a success. The added 100/100 ends the progress before the scan reports
    // its own.
    QTest::newRow("invalid JSON") << QList<QByteArray>{"[{\"UID\": "} << 200 << notCatalogue << 0
                                  << parsed + QStringList{"100/100"} + scanned;
    QTest::newRow("top-level object") << QList<QByteArray>{"{\"UID\": \"1\"}"} << 200 << notCatalogue << 0
                                      << parsed + QStringList{"100/100"} + scanned;
}

void TestCatalogueRequest::outcome()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, status);
    QFETCH(QString, boxText);
    CatalogueServer server;
    QVERIFY(server.start());
    // The status is looked at first, because the 404 row has no chunks either and would otherwise
    // be served as an empty 200.
    if (status != 200) {
        server.serveStatus(listPath, status);
    } else if (chunks.isEmpty()) {
        server.serveEmpty(listPath);
    } else {
        server.serveChunks(listPath, chunks, 20);
    }
    RequestStack stack(server);
    // Queued before the refresh, since the box opens while the test waits. In the rows without a
    // box the answer is left over, and cleanup() drops it.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    stack.model->refresh();
    // The scan waits for the catalogue.
    QCOMPARE(stack.log->events, QStringList{"percent 0/100 Updating data"});
    QTRY_VERIFY_WITH_TIMEOUT(
        !MessageBox::history().isEmpty() || stack.log->events.contains("addonsListChanged"), waitMs);
    // A box ends the wait above before the scan of the manifests is done, so the rows are checked
    // only after this.
    QVERIFY(waitForScan(stack.model));

    QTEST(stack.model->catalogueEntries().size(), "catalogueSize");
    QTEST(stack.reports(), "reports");
    // Pins is listed either way; it is marked only by a loaded catalogue that does not know it.
    QCOMPARE(stack.model->rowCount(), 1);
    // True for the empty array alone: there the catalogue is loaded and has no entries. After a
    // failure it is not loaded, so Pins stays unmarked.
    QCOMPARE(stack.model->index(0).data(QAddonListModel::NotInCatalogueRole).toBool(),
             stack.model->isCatalogueLoaded() && stack.model->catalogueEntries().isEmpty());
    if (boxText.isEmpty()) {
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(stack.log->events.last(), QString("addonsListChanged"));
        return;
    }
    QCOMPARE(MessageBox::history().size(), 1);
    const MessageBox::Record box = MessageBox::history().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Fatal"));
    // The rows for unreadable documents give only a part of the text, so this looks for the part.
    QVERIFY2(box.text.contains(boxText), qPrintable(box.text));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!stack.model->isCatalogueLoaded());
}

// The second refresh comes well within the catalogue's maximum age, so it scans the disk and sends
// nothing.
void TestCatalogueRequest::loadedCatalogueIsNotRequestedAgain()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serve(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
    RequestStack stack(server);
    QVERIFY(stack.refreshAndWait());
    QCOMPARE(server.requestCount(listPath), 1);
    QCOMPARE(server.requestHeader(listPath, "content-type"), QByteArray("application/json"));

    // Without this the percents below would include those of the first refresh.
    stack.log->events.clear();
    stack.model->refresh();
    QVERIFY(waitForScan(stack.model));
    QCOMPARE(stack.log->percents(), QStringList({"0/1 Refresh", "1/1"}));
    QCOMPARE(stack.model->rowCount(), 1);
    QCOMPARE(server.requestCount(listPath), 1);
}

// Each failure ends its own request, so a later one is not answered twice; only the first
// shows a box, the later ones go to the status bar.
void TestCatalogueRequest::laterFailuresGoToTheStatusBar()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveStatus(listPath, 500);
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // One box is expected, so this second answer stays unused.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QSignalSpy later(stack.model, &QAddonListModel::catalogueStillUnavailable);

    QVERIFY(stack.refreshAndWait());
    QVERIFY(stack.refreshAndWait());
    QVERIFY(stack.refreshAndWait());
    // A failed catalogue does not count as loaded, so each refresh asks again: three requests, of
    // which the first gives the box and the other two a signal each.
    QCOMPARE(server.requestCount(listPath), 3);
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(later.count(), 2);
    QCOMPARE(later.last().first().toString(),
             QString("Could not download the addon catalogue: the server answered 500."));
    QVERIFY(stack.model->catalogueEntries().isEmpty());
}

void TestCatalogueRequest::httpsToHttpRedirectRefused()
{
    CatalogueServer server(CatalogueServer::Https);
    CatalogueServer plain;
    QVERIFY(server.start());
    QVERIFY(plain.start());
    // Without this the certificate could end the request, and the box would say nothing about the
    // redirect.
    server.trustCertificate();
    server.serveRedirect(listPath, plain.url(listPath));
    // The target holds a usable catalogue, so following the redirect would show in its request
    // count and in the entries.
    plain.serve(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(plain.requestCount(listPath), 0);
    QVERIFY(stack.model->catalogueEntries().isEmpty());
    QCOMPARE(stack.model->rowCount(), 1);
}

void TestCatalogueRequest::stalledServerEndsInErrorBox()
{
    CatalogueServer server;
    QVERIFY(server.start());
    // The headers arrive and the body never does, so the timeout has to cover the body as well.
    server.serveStall(listPath, CatalogueServer::StallAfterHeaders);
    // Set before the request is made; the 300 ms appear in the box as 0.3 s.
    setTransferTimeoutMs(300);
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().first().text,
             failureBox("Could not download the addon catalogue: the service did not answer within 0.3 s."));
    // The transfer's progress is ended, then the scan of the manifests reports its own.
    QCOMPARE(stack.reports().mid(stack.reports().size() - 3), QStringList({"100/100", "0/1 Refresh", "1/1"}));
}

void TestCatalogueRequest::boundedCatalogue_data()
{
    QTest::addColumn<bool>("drip");
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<QString>("boxText");

    // Built with QLocale, because the number's form follows the machine's locale. The size has to
    // equal the limit that boundedCatalogue() sets.
    const QString larger = QStringLiteral("Could not download the addon catalogue: it is larger than %1.")
                               .arg(QLocale().formattedDataSize(1024 * 1024));
    QTest::newRow("larger than the bound") << false << false << larger;
    // Spaces compress to a small fraction of 32 MiB, so this row needs a bound that counts the
    // inflated bytes.
    QTest::newRow("gzip inflating past the bound") << false << true << larger;
    QTest::newRow("dripping") << true << false
                              << "Could not download the addon catalogue: the server did not answer in time.";
}

void TestCatalogueRequest::boundedCatalogue()
{
    QFETCH(bool, drip);
    QFETCH(bool, gzip);
    QFETCH(QString, boxText);
    CatalogueServer server;
    QVERIFY(server.start());
    // In the padded rows the spaces go between the bracket and the rest of this array. The
    // document would be valid if read whole, so only its size can refuse it.
    const QByteArray entries = json({AddonFixture::entry("1", "Pins", "Pins", "1")});
    if (drip) {
        server.serveDrip(listPath, entries, 20);
    } else {
        // A valid catalogue, padded with spaces far past the bound.
        server.serveGenerated(listPath, {32 * 1024 * 1024, "[", entries.mid(1), gzip, ' '},
                              CatalogueServer::noLength);
    }
    // Only the dripping case is to meet the clock: the others end by their size.
    setDownloadLimits(DownloadKind::Catalogue, {1024 * 1024, drip ? 300 : 0, 0, 0});
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().first().text, failureBox(boxText));
    QVERIFY(stack.model->catalogueEntries().isEmpty());
    // The transfer's progress is ended, then the scan of the manifests reports its own.
    QCOMPARE(stack.reports().mid(stack.reports().size() - 3), QStringList({"100/100", "0/1 Refresh", "1/1"}));
}

void TestCatalogueRequest::failureTexts_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << "refused"
                             << "the connection was refused";
    QTest::newRow("404") << "404"
                         << "the server answered 404";
    // The 0.3 s belong to the 300 ms that failureTexts() sets for this row.
    QTest::newRow("stall") << "stall"
                           << "the service did not answer within 0.3 s";
    QTest::newRow("https to http") << "redirect"
                                   << "the server sent it on to an unencrypted address, which was refused";
}

// Each box names the catalogue and says why in words, never in Qt's own.
void TestCatalogueRequest::failureTexts()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    CatalogueServer server(failure == "redirect" ? CatalogueServer::Https : CatalogueServer::Http);
    CatalogueServer plain;
    // Held by pointer so that it can be ended in mid-test. Its port was just in use and is then
    // closed, which gives a refused connection.
    auto gone = std::make_unique<CatalogueServer>();
    QVERIFY(server.start());
    QVERIFY(plain.start());
    QVERIFY(gone->start());
    server.trustCertificate();
    // Nothing listens at the port of a server that has ended.
    const QString goneBase = gone->baseUrl();
    gone.reset();
    if (failure == "404") {
        server.serveStatus(listPath, 404);
    } else if (failure == "stall") {
        server.serveStall(listPath, CatalogueServer::StallAfterHeaders);
        setTransferTimeoutMs(300);
    } else {
        // Reached for "refused" too, where it has no effect: that stack is aimed at the server
        // that has ended.
        server.serveRedirect(listPath, plain.url(listPath));
    }
    RequestStack stack(failure == "refused" ? goneBase : server.baseUrl());
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().first().text,
             failureBox("Could not download the addon catalogue: " + reason + "."));
}

void TestCatalogueRequest::firstStartWritesTheCache()
{
    CatalogueServer server;
    QVERIFY(server.start());
    const QJsonObject pins = AddonFixture::entry("1", "Pins", "Pins", "1");
    server.serveVersioned(listPath, json({pins, AddonFixture::entry("2", "Maps", "Maps", "3")}), "\"v1\"",
                          "Mon, 21 Dec 2026 10:00:00 GMT");
    RequestStack stack(server);
    // The stack's sandbox gives it a cache folder of its own, so a file here could not come from
    // an earlier test.
    QVERIFY(!QFile::exists(CatalogueCache::filePath()));

    QVERIFY(stack.refreshAndWait());
    QVERIFY(MessageBox::history().isEmpty());
    // With no copy there is nothing to validate, so the header must be absent altogether.
    QVERIFY(server.requestHeader(listPath, "If-None-Match").isNull());
    const CatalogueCopy cached = CatalogueCache::read();
    QVERIFY(cached.valid);
    // The etag is kept as sent, quotes included, because it goes back to the server unchanged in
    // If-None-Match.
    QCOMPARE(cached.etag, QByteArray("\"v1\""));
    QCOMPARE(cached.lastModified, QByteArray("Mon, 21 Dec 2026 10:00:00 GMT"));
    QCOMPARE(cached.entries.size(), 2);
    QCOMPARE(cached.entries.at(1).name(), QString("Maps"));
    QCOMPARE(cached.entries.at(1).version(), QString("3"));
    QCOMPARE(cached.entries.at(0).fileInfoUrl(), pins.value("UIFileInfoURL").toString());
}

void TestCatalogueRequest::secondStartListsFromTheCache_data()
{
    QTest::addColumn<bool>("streamed");
    QTest::newRow("mapped") << false;
    // A copy kept by an earlier version, read once and rewritten, even offline.
    QTest::newRow("streamed by an earlier version") << true;
}

// The first start fills the cache. The second lists from it while the server holds back its
// answer, and only then is the request let through.
void TestCatalogueRequest::secondStartListsFromTheCache()
{
    QFETCH(bool, streamed);
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveVersioned(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "2")}), "\"v1\"",
                          "Mon, 21 Dec 2026 10:00:00 GMT");
    RequestStack stack(server);
    QVERIFY(stack.refreshAndWait());
    const QStringList firstList = stack.titles();
    QCOMPARE(firstList, QStringList{"Pins 2"});
    QCOMPARE(server.bodiesSent(listPath), 1);
    // Read before the file is replaced, to compare with what the second start leaves in the cache.
    const CatalogueCopy kept = CatalogueCache::read();
    QVERIFY(kept.valid);
    if (streamed) {
        // Put in place as every writer of it does, by a rename: the kept copy is mapped.
        QFile file(CatalogueCache::filePath() + ".new");
        const QByteArray bytes = StreamedCatalogue::bytesOf(kept);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // The C function replaces an existing target, which QFile::rename refuses to do. The copy
        // in kept goes on using the old file.
        QVERIFY(::rename(qPrintable(file.fileName()), qPrintable(CatalogueCache::filePath())) == 0);
    }

    stack.restart();
    server.holdRequests();
    stack.model->refresh();
    // Listed before the service has answered anything.
    QVERIFY(waitForScan(stack.model));
    QCOMPARE(stack.titles(), firstList);
    // Still the request of the first start: the held one is not counted until it is released.
    QCOMPARE(server.requestCount(listPath), 1);
    // Starts as true, so the wait below ends only once a read has found the file in the mapped
    // form. The server is still holding its answer, so the rewriting cannot depend on it.
    bool older = true;
    QTRY_VERIFY_WITH_TIMEOUT((CatalogueCache::read(CatalogueCache::filePath(), &older), !older), waitMs);
    QCOMPARE(TreeCatalogue::firstDifference(kept, CatalogueCache::read()), QString());
    QCOMPARE(stack.model->catalogueState(), QAddonListModel::CatalogueState::Refreshing);
    // With rows to show already, the request runs in the background and reports no progress.
    QVERIFY(!stack.log->percents().contains("0/100 Updating data"));

    server.releaseRequests();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(listPath), 2, waitMs);
    QVERIFY(stack.waitForRequest());
    QCOMPARE(server.requestHeader(listPath, "If-None-Match"), QByteArray("\"v1\""));
    QCOMPARE(server.requestHeader(listPath, "If-Modified-Since"),
             QByteArray("Mon, 21 Dec 2026 10:00:00 GMT"));
    // Two requests but one body: the second answer confirmed the kept copy without sending the
    // list again.
    QCOMPARE(server.bodiesSent(listPath), 1);
    QCOMPARE(stack.model->catalogueState(), QAddonListModel::CatalogueState::Current);
    QCOMPARE(stack.titles(), firstList);
    QVERIFY(MessageBox::history().isEmpty());
}

void TestCatalogueRequest::changedCatalogueUpdatesRowsInPlace()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveVersioned(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}), "\"v1\"", "");
    RequestStack stack(server);
    // Maps lies on disk but is missing from the first catalogue, so its row has to change from
    // marked to known when the second arrives.
    stack.fixture.addAddon("Maps", "Maps", "1");
    QVERIFY(stack.refreshAndWait());

    server.serveVersioned(
        listPath,
        json({AddonFixture::entry("1", "Pins", "Pins", "2"), AddonFixture::entry("2", "Maps", "Maps", "5")}),
        "\"v2\"", "");
    stack.restart();
    // The new model is put into the view so that the current row can be followed through the
    // update.
    stack.view.setModel(stack.model);
    // Checks the model's rules whenever it signals a change and fails the test if one is broken.
    QAbstractItemModelTester tester(stack.model);
    server.holdRequests();
    stack.model->refresh();
    QVERIFY(waitForScan(stack.model));
    // The cached copy still has Pins at 1 and no Maps, which proves that the new catalogue has not
    // been used yet.
    QCOMPARE(stack.titles(), QStringList({"Maps ", "Pins 1"}));
    QVERIFY(stack.model->index(0).data(QAddonListModel::NotInCatalogueRole).toBool());
    stack.view.setCurrentIndex(stack.model->index(1));
    // From here the log holds only what the arriving catalogue causes.
    stack.log->events.clear();
    server.releaseRequests();

    QVERIFY(stack.waitForRequest());
    QCOMPARE(stack.titles(), QStringList({"Maps 5", "Pins 2"}));
    QVERIFY(!stack.model->index(0).data(QAddonListModel::NotInCatalogueRole).toBool());
    // The selection survives because the rows are changed where they are; a model reset would have
    // cleared it.
    QCOMPARE(stack.view.currentIndex().data().toString(), QString("Pins"));
    // One change over both rows and nothing else: no reset, no rows inserted or removed and no
    // second scan.
    QCOMPARE(stack.log->events, QStringList{"changed 0-1 roles 0"});
    QCOMPARE(CatalogueCache::read().etag, QByteArray("\"v2\""));

    // The service drops Pins: its row stays, marked, with nothing of the catalogue left.
    server.serveVersioned(listPath, json({AddonFixture::entry("2", "Maps", "Maps", "5")}), "\"v3\"", "");
    // At age 0 the catalogue just loaded counts as outdated, so refresh asks again. The usual ten
    // minutes are put back right after the call.
    QAddonListModel::setCatalogueMaxAgeMs(0);
    stack.model->refresh();
    QAddonListModel::setCatalogueMaxAgeMs(10 * 60 * 1000);
    QVERIFY(stack.waitForRequest());
    QCOMPARE(stack.titles(), QStringList({"Maps 5", "Pins "}));
    QVERIFY(stack.model->index(1).data(QAddonListModel::NotInCatalogueRole).toBool());
    QVERIFY(stack.model->index(1).data(QAddonListModel::UidRole).toString().isEmpty());
    QVERIFY(MessageBox::history().isEmpty());
}

// The window's thread serves its timers between the slices of a long list's update.
void TestCatalogueRequest::newerCatalogueIsAppliedInSlices()
{
    CatalogueServer server;
    QVERIFY(server.start());
    RequestStack stack(server);
    const auto catalogue = [](const QString &version) {
        QJsonArray entries;
        for (int i = 0; i < 600; ++i) {
            // Padded to three digits so that the order by name equals the order by number:
            // Addon002 comes before Addon010.
            const QString name = QStringLiteral("Addon%1").arg(i, 3, 10, QLatin1Char('0'));
            entries.append(AddonFixture::entry(QString::number(i + 1), name, name, version));
        }
        return json(entries);
    };
    for (int i = 0; i < 600; ++i) {
        stack.fixture.addAddon(QStringLiteral("Addon%1").arg(i, 3, 10, QLatin1Char('0')), "Addon", "1");
    }
    server.serveVersioned(listPath, catalogue("1"), "\"v1\"", "");
    QVERIFY(stack.refreshAndWait());
    // The 600 addons added here and Pins from the stack. Pins sorts last, in row 600, and is not
    // in the catalogue, so the loop below stops before it.
    QCOMPARE(stack.model->rowCount(), 601);

    server.serveVersioned(listPath, catalogue("2"), "\"v2\"", "");
    QAddonListModel::setCatalogueMaxAgeMs(0);
    // A timer of 0 ms fires whenever the event loop gets its turn, so this number grows only while
    // the thread is free.
    int ticks = 0;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&ticks] { ++ticks; });
    QList<int> ticksAtSlices;
    // Notes the tick count at each change of rows; equal numbers would mean that the loop did not
    // run in between.
    connect(stack.model, &QAbstractItemModel::dataChanged, this, [&] { ticksAtSlices << ticks; });
    QSignalSpy updated(stack.model, &QAddonListModel::catalogueRowsUpdated);
    probe.start(0);
    stack.model->refresh();
    QVERIFY(stack.waitForRequest());
    probe.stop();

    // However many slices there are, the end of the update is announced once.
    QCOMPARE(updated.count(), 1);
    for (int row = 0; row < 600; ++row) {
        QCOMPARE(stack.model->index(row).data(QAddonListModel::RemoteVersionRole).toString(), QString("2"));
    }
    QVERIFY(ticksAtSlices.size() > 1);
    // Several slices alone would not do: the count has to rise between the first and the last,
    // which shows that the timer ran in the meantime.
    QVERIFY(ticksAtSlices.last() > ticksAtSlices.first());
}

void TestCatalogueRequest::offlineStartUsesTheCacheWithoutABox()
{
    // Held by pointer so that it can be ended once the cache is filled; the second start then
    // finds nothing listening.
    auto server = std::make_unique<CatalogueServer>();
    QVERIFY(server->start());
    server->serve(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
    RequestStack stack(*server);
    QVERIFY(stack.refreshAndWait());
    server.reset();

    stack.restart();
    stack.model->refresh();
    QVERIFY(stack.waitForRequest());
    QCOMPARE(stack.model->catalogueState(), QAddonListModel::CatalogueState::Offline);
    QCOMPARE(stack.titles(), QStringList{"Pins 1"});
    // The date shown is the cache file's modification time, so it tells when the copy was stored,
    // not when the program started.
    QCOMPARE(stack.model->catalogueDate(), QFileInfo(CatalogueCache::filePath()).lastModified());
    QVERIFY(MessageBox::history().isEmpty());

    // Pressing Installed again asks again, still without a box.
    stack.model->refresh();
    // Checked without waiting: refresh sets the state before it returns.
    QCOMPARE(stack.model->catalogueState(), QAddonListModel::CatalogueState::Refreshing);
    QVERIFY(stack.waitForRequest());
    QVERIFY(MessageBox::history().isEmpty());
}

void TestCatalogueRequest::staleCatalogueIsAskedAboutAgain()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveVersioned(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}), "\"v1\"", "");
    RequestStack stack(server);
    QVERIFY(stack.refreshAndWait());
    // Within the maximum age, so the count stays at 1; the same call with an age of 0 sends the
    // second request.
    stack.model->refresh();
    QCOMPARE(server.requestCount(listPath), 1);

    QAddonListModel::setCatalogueMaxAgeMs(0);
    stack.model->refresh();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(listPath), 2, waitMs);
    QVERIFY(stack.waitForRequest());
    QCOMPARE(server.requestHeader(listPath, "If-None-Match"), QByteArray("\"v1\""));
    QCOMPARE(server.bodiesSent(listPath), 1);
}

void TestCatalogueRequest::backOnlineByItself_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("hung");

    QTest::newRow("kept copy, service failing") << true << false;
    QTest::newRow("kept copy, service hung") << true << true;
    QTest::newRow("no copy, service failing") << false << false;
    QTest::newRow("no copy, service hung") << false << true;
}

// Offline, the service is asked again on its own, with the copy's validators, until it answers;
// the failed retries show nothing, and the answer reaches the rows in place.
void TestCatalogueRequest::backOnlineByItself()
{
    QFETCH(bool, kept);
    QFETCH(bool, hung);
    CatalogueServer server;
    QVERIFY(server.start());
    // Makes a hung request fail after 0.3 s, so that several retries fit into the wait.
    setTransferTimeoutMs(300);
    RequestStack stack(server);
    // A good first start writes the cache, and the restart leaves only the file to draw on.
    // Without this the model has neither rows nor validators from a catalogue.
    if (kept) {
        server.serveVersioned(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}), "\"v1\"", "");
        QVERIFY(stack.refreshAndWait());
        stack.restart();
    }
    if (hung) {
        server.serveStall(listPath, CatalogueServer::StallAfterHeaders);
    } else {
        server.serveStatus(listPath, 500);
    }
    // Shortened before the failing refresh, so the first retry already uses it.
    QAddonListModel::setCatalogueRetryMs(50);
    // Only a failure without a kept copy shows a box.
    if (!kept) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }
    QSignalSpy stillUnavailable(stack.model, &QAddonListModel::catalogueStillUnavailable);
    QVERIFY(stack.refreshAndWait());
    QCOMPARE(stack.titles(), QStringList{kept ? "Pins 1" : "Pins "});
    const int firstRequests = server.requestCount(listPath);
    // Nothing calls refresh here, so these requests come from the model itself. Two are asked for,
    // since one would not show that a failed retry leads to another.
    QTRY_VERIFY_WITH_TIMEOUT(server.requestCount(listPath) >= firstRequests + 2, waitMs);

    server.serveVersioned(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "2")}), "\"v2\"", "");
    QTRY_COMPARE_WITH_TIMEOUT(stack.titles(), QStringList{"Pins 2"}, waitMs);
    QVERIFY(stack.waitForRequest());
    QCOMPARE(stack.model->catalogueState(), QAddonListModel::CatalogueState::Current);
    // Once the service has answered, no further retry may be pending.
    QVERIFY(!stack.model->catalogueService()->retries().isDue());
    QCOMPARE(server.requestHeader(listPath, "If-None-Match"), kept ? QByteArray("\"v1\"") : QByteArray());
    QCOMPARE(MessageBox::history().size(), kept ? 0 : 1);
    // A retry that fails by itself is silent. The signal is for a refresh the user asks for, as in
    // laterFailuresGoToTheStatusBar().
    QCOMPARE(stillUnavailable.count(), 0);
}

void TestCatalogueRequest::unusableCacheIsIgnored_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("foreign") << "foreign";
    QTest::newRow("truncated") << "truncated";
    // The bytes 00 00 10 00 are read lowest first as 0x00100000, over a million records where the
    // file has one.
    QTest::newRow("count past the end") << "count";
    QTest::newRow("old format version") << "version";
    QTest::newRow("empty") << "empty";
}

void TestCatalogueRequest::unusableCacheIsIgnored()
{
    QFETCH(QString, damage);
    CatalogueServer server;
    QVERIFY(server.start());
    server.serve(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "2")}));
    // Comes before the cache is written, because its sandbox decides where
    // CatalogueCache::filePath() leads.
    RequestStack stack(server);
    // Version 1 and the etag "old" act as markers: had the damaged file been used, the row would
    // show 1 or the request would carry the etag.
    CatalogueCopy copy = CatalogueCopy::fromJson(json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
    copy.etag = "\"old\"";
    QVERIFY(CatalogueCache::write(copy));
    QFile file(CatalogueCache::filePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == "foreign") {
        bytes = "<html>not a catalogue</html>";
    } else if (damage == "truncated") {
        bytes.chop(7);
    } else if (damage == "count") {
        // The entry count follows the mark, the format and the byte order.
        bytes.replace(12, 4, QByteArray::fromHex("00001000"));
    } else if (damage == "version") {
        bytes[7] = 0;
    } else {
        bytes.clear();
    }
    // Emptied first, so that a shorter array leaves no tail of the good file. The position was at
    // the end after reading, and resize moves it back to the start.
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Closing flushes the bytes, so the model finds the whole damaged file.
    file.close();

    QVERIFY(stack.refreshAndWait());
    // Not trusted: the catalogue was downloaded as on a first start, without validators.
    QVERIFY(stack.log->percents().contains("0/100 Updating data"));
    QVERIFY(server.requestHeader(listPath, "If-None-Match").isNull());
    QCOMPARE(stack.titles(), QStringList{"Pins 2"});
    QVERIFY(MessageBox::history().isEmpty());
    const CatalogueCopy replaced = CatalogueCache::read();
    // The download has replaced the damaged file, so the next start has a usable copy again.
    QVERIFY(replaced.valid);
    QCOMPARE(replaced.entries.size(), 1);
    QCOMPARE(replaced.entries.first().version(), QString("2"));
}

// The stack holds a QTreeView, so a full QApplication is needed.
QTEST_MAIN(TestCatalogueRequest)
#include "TestCatalogueRequest.moc"
