#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "ModelSignalLog.h"
#include "app/Constants.h"
#include "model/QAddonListModel.h"
#include "net/DownloadLimits.h"
#include "net/NetworkErrors.h"
#include "ui/MessageBox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTreeView>
#include <QtTest>

namespace {
const QString listPath = QStringLiteral("/v3/game/ESO/filelist.json");
const int waitMs = 20000;

QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A model over a folder holding the addon Pins, aimed at the server.
class RequestStack
{
public:
    explicit RequestStack(const CatalogueServer &server)
    {
        fixture.addAddon("Pins", "Pins", "1");
        setCatalogueBaseUrl(server.baseUrl());
        model = new QAddonListModel(fixture.settings(), &view);
        log = new ModelSignalLog(model);
    }

    // Refreshes and returns once the request has ended in a scan or a message box.
    bool refreshAndWait()
    {
        const int boxes = MessageBox::history().size();
        const int scans = log->events.count(QStringLiteral("addonsListChanged"));
        const auto ended = [&] {
            return MessageBox::history().size() > boxes
                || log->events.count(QStringLiteral("addonsListChanged")) > scans;
        };
        model->refresh();
        return QTest::qWaitFor(ended, waitMs);
    }

    // The reports, without the transfer's own, whose steps depend on how the bytes arrive.
    QStringList reports() const
    {
        QStringList result = log->percents();
        result.erase(
            std::remove_if(result.begin(), result.end(),
                           [](const QString &report) { return report.endsWith("Downloading from site"); }),
            result.end());
        return result;
    }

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
    void twoFailuresShowTwoBoxes();
    void httpsToHttpRedirectRefused();
    void stalledServerEndsInErrorBox();
    void boundedCatalogue_data();
    void boundedCatalogue();

private:
    const DownloadLimits catalogueLimits = downloadLimits(DownloadKind::Catalogue);
};

void TestCatalogueRequest::initTestCase()
{
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
}

void TestCatalogueRequest::init()
{
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
}

void TestCatalogueRequest::cleanup()
{
    setTransferTimeoutMs(30000);
    setDownloadLimits(DownloadKind::Catalogue, catalogueLimits);
    MessageBox::clearNextAnswers();
}

void TestCatalogueRequest::outcome_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("catalogueSize");
    QTest::addColumn<QStringList>("reports");

    const QJsonObject pins = AddonFixture::entry("1", "Pins", "Pins", "1");
    const QJsonObject maps = AddonFixture::entry("2", "Maps", "Maps", "1");
    const QStringList scanned{"0/1 Refresh", "1/1"};
    const QString processing = QStringLiteral("Processing downloaded data");

    const QByteArray twoEntries = json({pins, maps});
    QTest::newRow("success in chunks")
        << QList<QByteArray>{twoEntries.left(20), twoEntries.mid(20, 40), twoEntries.mid(60)} << 200
        << QString() << 2
        << QStringList{"0/100 Updating data", "0/100 " + processing, "1/2 " + processing, "2/2 " + processing}
            + scanned;
    QTest::newRow("number, then object")
        << QList<QByteArray>{json({5, pins})} << 200 << QString() << 1
        << QStringList{"0/100 Updating data", "0/100 " + processing, "1/2 " + processing, "2/2 " + processing}
            + scanned;
    QTest::newRow("empty array") << QList<QByteArray>{"[]"} << 200 << QString() << 0
                                 << QStringList{"0/100 Updating data", "0/100 " + processing} + scanned;
    // The transfer's last report of an empty body has total 0, which reads as complete.
    QTest::newRow("empty body") << QList<QByteArray>() << 200 << "Unknown error" << 0
                                << QStringList{"0/100 Updating data", "100/100", "100/100"};
    QTest::newRow("404") << QList<QByteArray>() << 404 << "server replied: Not Found" << 0
                         << QStringList{"0/100 Updating data", "100/100"};
    QTest::newRow("invalid JSON") << QList<QByteArray>{"[{\"UID\": "} << 200 << "Invalid data" << 0
                                  << QStringList{"0/100 Updating data"};
    QTest::newRow("top-level object") << QList<QByteArray>{"{\"UID\": \"1\"}"} << 200 << "Invalid data" << 0
                                      << QStringList{"0/100 Updating data"};
}

void TestCatalogueRequest::outcome()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, status);
    QFETCH(QString, boxText);
    CatalogueServer server;
    QVERIFY(server.start());
    if (status != 200) {
        server.serveStatus(listPath, status);
    } else if (chunks.isEmpty()) {
        server.serveEmpty(listPath);
    } else {
        server.serveChunks(listPath, chunks, 20);
    }
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    stack.model->refresh();
    // The scan waits for the catalogue.
    QCOMPARE(stack.log->events, QStringList{"percent 0/100 Updating data"});
    QTRY_VERIFY_WITH_TIMEOUT(
        !MessageBox::history().isEmpty() || stack.log->events.contains("addonsListChanged"), waitMs);

    QTEST(stack.model->catalogueEntries().size(), "catalogueSize");
    QTEST(stack.reports(), "reports");
    if (boxText.isEmpty()) {
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(stack.log->events.last(), QString("addonsListChanged"));
        QCOMPARE(stack.model->rowCount(), stack.model->catalogueEntries().isEmpty() ? 0 : 1);
        return;
    }
    QCOMPARE(MessageBox::history().size(), 1);
    const MessageBox::Record box = MessageBox::history().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Fatal"));
    QVERIFY2(box.text.contains(boxText), qPrintable(box.text));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!stack.log->events.contains("addonsListChanged"));
}

void TestCatalogueRequest::loadedCatalogueIsNotRequestedAgain()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serve(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
    RequestStack stack(server);
    QVERIFY(stack.refreshAndWait());
    QCOMPARE(server.requestCount(listPath), 1);
    QCOMPARE(server.requestHeader(listPath, "content-type"), QByteArray("application/json"));

    stack.log->events.clear();
    stack.model->refresh();
    QCOMPARE(stack.log->percents(), QStringList({"0/1 Refresh", "1/1"}));
    QCOMPARE(stack.model->rowCount(), 1);
    QCOMPARE(server.requestCount(listPath), 1);
}

// Each failure ends its own request, so a later one is not answered twice.
void TestCatalogueRequest::twoFailuresShowTwoBoxes()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveStatus(listPath, 500);
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QVERIFY(stack.refreshAndWait());
    QCOMPARE(server.requestCount(listPath), 2);
    QCOMPARE(MessageBox::history().size(), 2);
    for (const MessageBox::Record &box : MessageBox::history()) {
        QCOMPARE(box.title, QString("Fatal"));
    }
    QVERIFY(stack.model->catalogueEntries().isEmpty());
}

void TestCatalogueRequest::httpsToHttpRedirectRefused()
{
    CatalogueServer server(CatalogueServer::Https);
    CatalogueServer plain;
    QVERIFY(server.start());
    QVERIFY(plain.start());
    server.trustCertificate();
    server.serveRedirect(listPath, plain.url(listPath));
    plain.serve(listPath, json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(plain.requestCount(listPath), 0);
    QVERIFY(stack.model->catalogueEntries().isEmpty());
    QCOMPARE(stack.model->rowCount(), 0);
}

void TestCatalogueRequest::stalledServerEndsInErrorBox()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveStall(listPath, CatalogueServer::StallAfterHeaders);
    setTransferTimeoutMs(300);
    RequestStack stack(server);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(stack.refreshAndWait());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().first().text, QString("The catalogue service did not answer in time."));
    QCOMPARE(stack.reports().last(), QString("100/100"));
}

void TestCatalogueRequest::boundedCatalogue_data()
{
    QTest::addColumn<bool>("drip");
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<QString>("boxText");

    const QString larger = QStringLiteral("Could not download the addon catalogue: it is larger than %1.")
                               .arg(QLocale().formattedDataSize(1024 * 1024));
    QTest::newRow("larger than the bound") << false << false << larger;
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
    QCOMPARE(MessageBox::history().first().text, boxText);
    QVERIFY(stack.model->catalogueEntries().isEmpty());
    QCOMPARE(stack.reports().last(), QString("100/100"));
}

QTEST_MAIN(TestCatalogueRequest)
#include "TestCatalogueRequest.moc"
