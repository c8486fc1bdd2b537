// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "PeakMemory.h"
#include "net/BinaryDownloader.h"
#include "net/NetworkErrors.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QtTest>

namespace {
// Bounds every wait: each case ends well within it, or fails.
const int waitMs = 20000;
// The failing cases give the transfer half a second.
const QString timeoutText
    = QStringLiteral("Could not download the document: the service did not answer within 0.5 s.");
// The expected error texts above and in tooLarge() contain these same words, so the three have to
// change together.
const QString documentName = QStringLiteral("the document");
const qint64 mebibyte = 1024 * 1024;
// The limits the cases shrink the program's to, so that each ends within a second or two.
const qint64 catalogueBound = mebibyte;
// A sixteenth of catalogueBound: a body of exactly catalogueBound bytes passes as a catalogue and
// fails as details, which shows which limit a request was held to.
const qint64 detailsBound = 64 * 1024;
// Must run out before the dripping answer is complete, or the dripping rows of bounds() would end
// in success.
const int overallMs = 400;

// Formats the bound with the default locale, so the expected text follows the language the test
// runs in. In the C locale 1048576 bytes become "1.00 MiB" and 65536 become "64.00 KiB".
QString tooLarge(qint64 bound)
{
    return QStringLiteral("Could not download the document: it is larger than %1.")
        .arg(QLocale().formattedDataSize(bound));
}

// The size counts the whole body after any inflating, with the two bytes in front and the two
// behind included: bounds() compares it directly with the length of the data received.
GeneratedBody::Shape document(qint64 size, bool gzip = false)
{
    return {size, "[\"", "\"]", gzip};
}

// Holds copied values instead of the reply, so that a case can compare them after its wait,
// whatever has become of the reply by then.
struct Report
{
    bool success;
    // Filled from reportSuccess alone. The reportError signal carries no body, so the recorder
    // puts an empty array here.
    QByteArray data;
    // The address the reply ended at, which after a redirect is the target and not the address
    // asked for.
    QUrl url;
    // Can be NoError in a failed report too: an empty body is refused although the network layer
    // saw nothing wrong.
    QNetworkReply::NetworkError error;
    QString text;
};
} // namespace

// Keeps what the downloader's listeners see while the reply is still valid.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Both signals feed one list, so its size counts finished downloads of either outcome, and
    // that is what the waits look at. The connections end with the recorder, which every case
    // declares after its downloader and so destroys first.
    explicit Recorder(BinaryDownloader *downloader)
    {
        connect(downloader, &BinaryDownloader::reportSuccess, this,
                [this](const QByteArray &data, QNetworkReply *reply) { record(true, data, reply); });
        connect(downloader, &BinaryDownloader::reportError, this,
                [this](QNetworkReply *reply) { record(false, QByteArray(), reply); });
    }

    // In the order the downloads finished, which need not be the order they were started in.
    QList<Report> reports;

private:
    void record(bool success, const QByteArray &data, QNetworkReply *reply)
    {
        reports.append({success, data, reply->url(), reply->error(), replyErrorText(reply)});
    }
};

// A case starts a CatalogueServer, points a downloader at it and attaches a Recorder. The
// download() call only begins the transfer; its outcome arrives as a signal once the event loop
// runs, hence the QTRY waits. The slots ending in _data supply the rows for the slot of the same
// name.
class TestBinaryDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void success_data();
    void success();
    void failure_data();
    void failure();
    void redirectFollowedAndBufferReleased();
    void emptyUrlDownloadsNothing();
    void concurrentDownloadsKeepTheirBodies();
    void contentTypeHeader_data();
    void contentTypeHeader();
    void bounds_data();
    void bounds();

private:
    // Both copies are taken while the test object is constructed, before a case can shrink the
    // limits. Read any later, they could hold the shrunken values, and cleanup() would restore
    // those.
    const DownloadLimits catalogueLimits = downloadLimits(DownloadKind::Catalogue);
    const DownloadLimits detailsLimits = downloadLimits(DownloadKind::Details);
};

// Qt Test calls this before the first case and runs none of them if it fails, so a Qt without TLS
// is reported once by its cause and not as a string of failed HTTPS downloads.
void TestBinaryDownloader::initTestCase()
{
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
}

// Runs after every row, failed ones included. The timeout and the limits are set through free
// functions and outlast the downloader, so a value shrunk by failure() or bounds() would otherwise
// carry over into the next row.
void TestBinaryDownloader::cleanup()
{
    setTransferTimeoutMs(30000);
    setDownloadLimits(DownloadKind::Catalogue, catalogueLimits);
    setDownloadLimits(DownloadKind::Details, detailsLimits);
}

void TestBinaryDownloader::success_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QList<QByteArray>>("chunks");

    // The pieces break between a key and its value and between two objects, so no piece but the
    // whole is valid JSON: [{"UID":"1"},{"UID":"2"}].
    const QList<QByteArray> chunks = {"[{\"UID\":", "\"1\"},", "{\"UID\":\"2\"}", "]"};
    QTest::newRow("chunks over http") << false << chunks;
    QTest::newRow("chunks over https") << true << chunks;
    QTest::newRow("one piece over https") << true << QList<QByteArray>{"[{\"UID\":\"7\"}]"};
}

void TestBinaryDownloader::success()
{
    QFETCH(bool, https);
    QFETCH(QList<QByteArray>, chunks);
    CatalogueServer server(https ? CatalogueServer::Https : CatalogueServer::Http);
    QVERIFY(server.start());
    server.trustCertificate();
    server.serveChunks("/v3/game/ESO/filelist.json", chunks, 20);
    const QUrl url = server.url("/v3/game/ESO/filelist.json");

    BinaryDownloader downloader(url.toString(), "application/json", nullptr);
    Recorder recorder(&downloader);
    // A non-null result says only that a request was started; an empty address gives nullptr, as
    // emptyUrlDownloadsNothing() checks.
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, waitMs);

    const QByteArray whole = chunks.join();
    const Report report = recorder.reports.first();
    QVERIFY(report.success);
    QCOMPARE(report.data, whole);
    QCOMPARE(report.url, url);
    // A retry or a second fetch behind the caller's back would make this 2.
    QCOMPARE(server.requestCount("/v3/game/ESO/filelist.json"), 1);
}

void TestBinaryDownloader::failure_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("timedOut");

    // The network layer reports no error here, so the downloader itself has to turn the empty body
    // into a failure.
    QTest::newRow("empty body") << "empty" << int(QNetworkReply::NoError) << false;
    QTest::newRow("404") << "404" << int(QNetworkReply::ContentNotFoundError) << false;
    QTest::newRow("https to http redirect")
        << "insecure redirect" << int(QNetworkReply::InsecureRedirectError) << false;
    // A timeout ends in the reply being aborted, which Qt reports as OperationCanceledError. Going
    // past a size bound gives the same code, so only the text tells the two apart.
    QTest::newRow("silent server") << "stall" << int(QNetworkReply::OperationCanceledError) << true;
    QTest::newRow("server stalls after the head")
        << "stall after head" << int(QNetworkReply::OperationCanceledError) << true;
}

// Each row first completes a good download with the same downloader. That shows the server, the
// certificate and the downloader work, so the second report can be put down to the answer under
// test.
void TestBinaryDownloader::failure()
{
    QFETCH(QString, answer);
    QFETCH(int, error);
    QFETCH(bool, timedOut);
    CatalogueServer server(CatalogueServer::Https);
    // Runs in every row but matters to the insecure redirect, which points here: its request count
    // must stay at 0, which proves that the redirect was refused before anything was sent in the
    // clear.
    CatalogueServer plain(CatalogueServer::Http);
    QVERIFY(server.start());
    QVERIFY(plain.start());
    server.trustCertificate();
    server.serve("/earlier.json", "[1]");
    plain.serve("/plain.json", "[2]");
    if (answer == "empty")
        server.serveEmpty("/doc.json");
    else if (answer == "404")
        server.serveStatus("/doc.json", 404);
    else if (answer == "insecure redirect")
        server.serveRedirect("/doc.json", plain.url("/plain.json"));
    else if (answer == "stall")
        server.serveStall("/doc.json");
    else
        server.serveStall("/doc.json", CatalogueServer::StallAfterHeaders);
    // The 0.5 s in timeoutText is this value, so change both together. It holds for the earlier
    // download as well.
    setTransferTimeoutMs(500);

    BinaryDownloader downloader(server.url("/earlier.json").toString(), "application/json", nullptr);
    Recorder recorder(&downloader);
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, waitMs);
    QCOMPARE(recorder.reports.last().data, QByteArray("[1]"));

    downloader.setUrl(server.url("/doc.json").toString());
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 2, waitMs);

    const Report report = recorder.reports.last();
    QVERIFY(!report.success);
    QCOMPARE(int(report.error), error);
    QVERIFY(report.data.isEmpty());
    // Compares two booleans, so it works both ways: a timed out row must have exactly the timeout
    // text, and any other row must not have it.
    QCOMPARE(report.text == timeoutText, timedOut);
    // Also holds for the empty body, where the reply has no error of its own to describe.
    QVERIFY(!report.text.isEmpty());
    QCOMPARE(server.requestCount("/doc.json"), 1);
    QCOMPARE(plain.requestCount("/plain.json"), 0);
}

void TestBinaryDownloader::redirectFollowedAndBufferReleased()
{
    CatalogueServer server(CatalogueServer::Https);
    CatalogueServer moved(CatalogueServer::Https);
    QVERIFY(server.start());
    QVERIFY(moved.start());
    server.trustCertificate();
    // One permanent and one temporary redirect lead to the same target, so both kinds are followed
    // and both downloads end at one address.
    server.serveRedirect("/first.json", moved.url("/new.json"), 301);
    server.serveRedirect("/second.json", moved.url("/new.json"), 302);
    moved.serveChunks("/new.json", {"[\"fi", "rst\"]"}, 20);

    BinaryDownloader downloader(server.url("/first.json").toString(), "application/json", nullptr);
    Recorder recorder(&downloader);
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, waitMs);
    QVERIFY(recorder.reports.at(0).success);
    QCOMPARE(recorder.reports.at(0).data, QByteArray("[\"first\"]"));
    QCOMPARE(recorder.reports.at(0).url, moved.url("/new.json"));

    // The second body lands under the same redirected address: nothing of the first may remain there.
    moved.serveChunks("/new.json", {"[\"sec", "ond\"]"}, 20);
    downloader.setUrl(server.url("/second.json").toString());
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 2, waitMs);
    QVERIFY(recorder.reports.at(1).success);
    QCOMPARE(recorder.reports.at(1).data, QByteArray("[\"second\"]"));
    // One request for each redirect: the second body was fetched anew and not taken from a cache.
    QCOMPARE(moved.requestCount("/new.json"), 2);
}

// Covers both ways to an empty address: given at construction, and set later over a usable one.
void TestBinaryDownloader::emptyUrlDownloadsNothing()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serve("/doc.json", "[1]");

    BinaryDownloader downloader(QString(), "application/json", nullptr);
    Recorder recorder(&downloader);
    QCOMPARE(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)), nullptr);

    downloader.setUrl(server.url("/doc.json").toString());
    // The last address counts. Were the request for /doc.json kept, the next download() would
    // still send it.
    downloader.setUrl(QString());
    QCOMPARE(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)), nullptr);
    // Delivers what is already queued, so that a report sent by mistake would be in the list
    // before it is checked.
    QCoreApplication::processEvents();
    QVERIFY(recorder.reports.isEmpty());
    QCOMPARE(server.requestCount("/doc.json"), 0);
}

void TestBinaryDownloader::concurrentDownloadsKeepTheirBodies()
{
    CatalogueServer server;
    QVERIFY(server.start());
    server.serveChunks("/a.json", {"[\"a1", "a2", "a3\"]"}, 30);
    server.serveChunks("/b.json", {"[\"b1", "b2\"]"}, 30);

    BinaryDownloader downloader(server.url("/a.json").toString(), "application/json", nullptr);
    Recorder recorder(&downloader);
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    // Changes the address while the first transfer is still under way; that transfer must keep its
    // own request and its own buffer.
    downloader.setUrl(server.url("/b.json").toString());
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 2, waitMs);

    // Keyed by address because either download may finish first. Should both reports carry the
    // same address, one entry would replace the other and a comparison below would find an empty
    // body.
    QHash<QUrl, QByteArray> bodies;
    for (const Report &report : qAsConst(recorder.reports)) {
        QVERIFY(report.success);
        bodies.insert(report.url, report.data);
    }
    QCOMPARE(bodies.value(server.url("/a.json")), QByteArray("[\"a1a2a3\"]"));
    QCOMPARE(bodies.value(server.url("/b.json")), QByteArray("[\"b1b2\"]"));
}

void TestBinaryDownloader::contentTypeHeader_data()
{
    QTest::addColumn<QByteArray>("initial");
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<bool>("setUrlAgain");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("json") << QByteArray("application/json") << QByteArray() << false
                          << QByteArray("application/json");
    QTest::newRow("none") << QByteArray() << QByteArray() << false << QByteArray();
    // The content type is read when the request is built, in the constructor or in setUrl(), and
    // not when the download starts. A change therefore has no effect until the next setUrl(), as
    // this row and the one after it show.
    QTest::newRow("changed, same request") << QByteArray("application/json") << QByteArray("text/plain")
                                           << false << QByteArray("application/json");
    QTest::newRow("changed, new request")
        << QByteArray("application/json") << QByteArray("text/plain") << true << QByteArray("text/plain");
}

void TestBinaryDownloader::contentTypeHeader()
{
    QFETCH(QByteArray, initial);
    QFETCH(QByteArray, changed);
    QFETCH(bool, setUrlAgain);
    QFETCH(QByteArray, sent);
    CatalogueServer server;
    QVERIFY(server.start());
    server.serve("/doc.json", "[1]");

    BinaryDownloader downloader(server.url("/doc.json").toString(), initial, nullptr);
    Recorder recorder(&downloader);
    // An empty value in this column means that the content type is left alone, not that it is
    // cleared.
    if (!changed.isEmpty())
        downloader.contentType = changed;
    if (setUrlAgain)
        downloader.setUrl(server.url("/doc.json").toString());
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind::Catalogue)));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, waitMs);

    QCOMPARE(server.requestHeader("/doc.json", "Content-Type"), sent);
}

// An empty text marks a row that must succeed; any other text is the exact error expected. The
// announced length is either one of the server's two special values or a plain number of bytes.
void TestBinaryDownloader::bounds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<GeneratedBody::Shape>("shape");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QString>("text");

    const int catalogue = int(DownloadKind::Catalogue);
    const int details = int(DownloadKind::Details);
    const qint64 noLength = CatalogueServer::noLength;
    const qint64 trueLength = CatalogueServer::trueLength;
    // Far above the ceilings of 24 and 16 MiB at the end of bounds(), so a downloader that read to
    // the end before refusing would be noticed.
    const GeneratedBody::Shape huge = document(64 * mebibyte);
    const QString late
        = QStringLiteral("Could not download the document: the server did not answer in time.");

    // The bound is inclusive: exactly 1048576 bytes are still accepted.
    QTest::newRow("catalogue at the bound")
        << catalogue << "generated" << document(catalogueBound) << trueLength << QString();
    // With no length to go by, only counting the bytes as they arrive can stop this one.
    QTest::newRow("catalogue past the bound, no length")
        << catalogue << "generated" << huge << noLength << tooLarge(catalogueBound);
    QTest::newRow("catalogue announced past the bound")
        << catalogue << "generated" << huge << trueLength << tooLarge(catalogueBound);
    // The body has 1024 bytes and would fit, but the head announces 8 GiB, so the announcement
    // alone must be enough to refuse it.
    QTest::newRow("catalogue with a lying length")
        << catalogue << "generated" << document(1024) << 8 * 1024 * mebibyte << tooLarge(catalogueBound);
    QTest::newRow("gzip within the bound")
        << catalogue << "generated" << document(catalogueBound, true) << trueLength << QString();
    // Gzip can pack a repetitive body about a thousandfold, so 64 MiB may travel as some 64 KiB.
    // The bound has to be applied to the inflated bytes, not to those on the wire.
    QTest::newRow("gzip inflating past the bound")
        << catalogue << "generated" << document(64 * mebibyte, true) << trueLength
        << tooLarge(catalogueBound);
    // The same downloader fetches the catalogue and the details: the bound is the request's own.
    QTest::newRow("details past their bound")
        << details << "generated" << document(catalogueBound) << noLength << tooLarge(detailsBound);
    QTest::newRow("details gzip inflating past their bound")
        << details << "generated" << document(catalogueBound, true) << trueLength << tooLarge(detailsBound);
    // The shape is left empty because bounds() gives the dripping answer a body of its own.
    QTest::newRow("catalogue dripping")
        << catalogue << "drip" << GeneratedBody::Shape() << trueLength << late;
    QTest::newRow("details dripping") << details << "drip" << GeneratedBody::Shape() << trueLength << late;
}

void TestBinaryDownloader::bounds()
{
    QFETCH(int, kind);
    QFETCH(QString, answer);
    QFETCH(GeneratedBody::Shape, shape);
    QFETCH(qint64, announced);
    QFETCH(QString, text);
    CatalogueServer server;
    QVERIFY(server.start());
    // The body is 2 + 200 + 2 = 204 bytes, below either bound, so the clock alone can end this
    // download.
    if (answer == "drip")
        server.serveDrip("/doc.json", QByteArray("[\"") + QByteArray(200, 'x') + "\"]", 20);
    else
        server.serveGenerated("/doc.json", shape, announced);
    server.serve("/later.json", "[1]");
    // Only the dripping cases are to meet the clock: the others end by their size.
    const int clock = answer == "drip" ? overallMs : 0;
    // Both kinds are shrunk in every row, so a request that took the other kind's limit would show
    // in the result.
    setDownloadLimits(DownloadKind::Catalogue, {catalogueBound, clock, 0, 0});
    setDownloadLimits(DownloadKind::Details, {detailsBound, clock, 0, 0});
    // Has to exist before the download begins, as the starting point for the growth measured
    // below.
    const PeakMemory memory;
    QVERIFY(memory.isValid());

    BinaryDownloader downloader(server.url("/doc.json").toString(), "application/json", nullptr);
    Recorder recorder(&downloader);
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind(kind))));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, waitMs);

    const Report report = recorder.reports.first();
    if (text.isEmpty()) {
        QVERIFY(report.success);
        QCOMPARE(report.data.size(), int(shape.size));
        // The right length alone would not show a lost start or end; the frame and the filler next
        // to it do.
        QVERIFY(report.data.startsWith("[\"x") && report.data.endsWith("x\"]"));
    } else {
        QVERIFY(!report.success);
        QCOMPARE(report.text, text);
        QCOMPARE(report.error, QNetworkReply::OperationCanceledError);
        QVERIFY(report.data.isEmpty());
    }
    // Read no further than the bound, in what is held and in what the server could send.
    QVERIFY2(memory.grownBytes() < 24 * mebibyte, qPrintable(QString::number(memory.grownBytes())));
    // Well above the 1 MiB bound, because the server can hand bytes to the socket buffers before
    // it notices that the other side has stopped reading.
    QVERIFY2(server.bytesSent("/doc.json") < 16 * mebibyte,
             qPrintable(QString::number(server.bytesSent("/doc.json"))));

    // Nothing of the aborted download is left to mix into the next.
    downloader.setUrl(server.url("/later.json").toString());
    // The shrunken limits still apply here, the 400 ms clock of the dripping rows included, so an
    // allowance used up by the first download would fail this one.
    QVERIFY(downloader.download(documentName, downloadLimits(DownloadKind(kind))));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 2, waitMs);
    QVERIFY(recorder.reports.last().success);
    QCOMPARE(recorder.reports.last().data, QByteArray("[1]"));
}

// Creates a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestBinaryDownloader)
#include "TestBinaryDownloader.moc"
