// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "SettingsSandbox.h"
#include "app/Constants.h"
#include "model/CatalogueCache.h"
#include "model/CatalogueRetry.h"
#include "model/CatalogueService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Both the canned answers and the If-None-Match check use this path, so it has to equal the one
// the service requests under the base URL.
const QString listPath = QStringLiteral("/v3/game/ESO/filelist.json");

QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Joins directory and version, as in "Pins 2", keeping the order of the entries, so one list
// comparison checks count, order and version together.
QStringList versionsOf(const QVector<CatalogueEntry> &entries)
{
    QStringList versions;
    for (const CatalogueEntry &entry : entries) {
        versions << entry.addonDir() + ' ' + entry.version();
    }
    return versions;
}
} // namespace

// The answers are checked through a real request to a local server, one data row at a time, while
// the retry gaps are checked on the retry object alone, without waiting for them.
class TestCatalogueService : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void retryGapsGrowToTheCap();
};

// The first four columns set the scene: whether version 1 of Pins is stored under the tag "v1",
// and what the server answers. The other four are what must hold afterwards.
void TestCatalogueService::answers_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("etag");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<CatalogueService::State>("state");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("keptEtag");

    const QByteArray newer = json({AddonFixture::entry("1", "Pins", "Pins", "2")});
    const QStringList keptEntries{"Pins 1"};
    const QString error = QStringLiteral("Could not download the addon catalogue: the server answered 500.");
    const QString notACatalogue
        = QStringLiteral("Could not download the addon catalogue: the service sent something that is not a "
                         "catalogue.");
    QTest::newRow("first copy") << false << 200 << QByteArray("\"v2\"") << newer << QString()
                                << CatalogueService::State::Current << QStringList{"Pins 2"}
                                << QByteArray("\"v2\"");
    QTest::newRow("newer copy") << true << 200 << QByteArray("\"v2\"") << newer << QString()
                                << CatalogueService::State::Current << QStringList{"Pins 2"}
                                << QByteArray("\"v2\"");
    // The served tag equals the kept one while the body still holds version 2, so ending with Pins
    // 1 shows that the body was not taken.
    QTest::newRow("kept copy confirmed")
        << true << 200 << QByteArray("\"v1\"") << newer << QString() << CatalogueService::State::Current
        << keptEntries << QByteArray("\"v1\"");
    QTest::newRow("offline with the kept copy")
        << true << 500 << QByteArray() << QByteArray() << error << CatalogueService::State::Offline
        << keptEntries << QByteArray("\"v1\"");
    // With nothing to fall back on the state stays Current even though a problem is set; the empty
    // entry list is what tells this case apart.
    QTest::newRow("no copy at all") << false << 500 << QByteArray() << QByteArray() << error
                                    << CatalogueService::State::Current << QStringList() << QByteArray();
    // An object parses as JSON but is no array of entries. The tag "v2" must not be stored with
    // it, or later requests would name a version whose entries were never kept.
    QTest::newRow("not a catalogue") << true << 200 << QByteArray("\"v2\"") << QByteArray("{}")
                                     << notACatalogue << CatalogueService::State::Offline << keptEntries
                                     << QByteArray("\"v1\"");
}

// One request, whatever its answer, ends in one signal and leaves a copy to go by where there was one.
void TestCatalogueService::answers()
{
    QFETCH(bool, kept);
    QFETCH(int, status);
    QFETCH(QByteArray, etag);
    QFETCH(QByteArray, body);
    QFETCH(QString, problem);
    QFETCH(CatalogueService::State, state);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, keptEtag);
    // Declared first so that it is destroyed last, after the service and the server.
    const SettingsSandbox sandbox;
    CatalogueServer server;
    QVERIFY(server.start());
    setCatalogueBaseUrl(server.baseUrl());
    // The copy has to be on disk before readKeptCopy() runs below, as its return value is compared
    // with this flag.
    if (kept) {
        CatalogueCopy copy = CatalogueCopy::fromJson(json({AddonFixture::entry("1", "Pins", "Pins", "1")}));
        copy.etag = "\"v1\"";
        QVERIFY(CatalogueCache::write(copy));
    }
    if (status == 200) {
        server.serveVersioned(listPath, body, etag, QByteArray());
    } else {
        server.serveStatus(listPath, status);
    }

    CatalogueService service(nullptr);
    QCOMPARE(service.readKeptCopy(), kept);
    // The spies are attached before the request so that no signal can be missed.
    QSignalSpy updated(&service, &CatalogueService::updated);
    QSignalSpy confirmed(&service, &CatalogueService::confirmed);
    QSignalSpy failed(&service, &CatalogueService::failed);
    service.request();
    // Checked before the event loop runs again, so this is the state while the answer is pending:
    // Refreshing only if there is a copy to refresh.
    QCOMPARE(service.state(), kept ? CatalogueService::State::Refreshing : CatalogueService::State::Current);
    // Runs the event loop until the three counts add up to 1, whichever signal it was, or fails
    // after 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(updated.size() + confirmed.size() + failed.size(), 1, 20000);

    QVERIFY(!service.isRequesting());
    QCOMPARE(failed.size(), problem.isEmpty() ? 0 : 1);
    QCOMPARE(service.problem(), problem);
    QCOMPARE(service.state(), state);
    QCOMPARE(service.isLoaded(), !entries.isEmpty());
    QCOMPARE(versionsOf(service.catalogue().entries()), entries);
    // Read back from the cache rather than from the service, so this covers what the next start
    // would find.
    QCOMPARE(CatalogueCache::read().etag, keptEtag);
    QCOMPARE(server.requestHeader(listPath, "If-None-Match"), kept ? QByteArray("\"v1\"") : QByteArray());
    // A retry is due after an unusable body just as after a 500, and not after a success.
    QCOMPARE(service.retries().isDue(), !problem.isEmpty());
}

void TestCatalogueService::retryGapsGrowToTheCap()
{
    CatalogueRetry retry(nullptr);
    QVERIFY(!retry.isDue());
    QList<qint64> gaps;
    // The gap doubles from 30000 ms: the fifth would be 480000 but is cut to 300000, and the last
    // three rounds show that it stays there.
    for (int k = 0; k < 8; ++k) {
        retry.failed();
        gaps << retry.gapMs();
    }
    QCOMPARE(gaps, QList<qint64>({30000, 60000, 120000, 240000, 300000, 300000, 300000, 300000}));

    // A request under way holds the retry; an answer starts the gaps over.
    retry.hold();
    QVERIFY(!retry.isDue());
    retry.reset();
    // Without the reset this ninth failure would give 300000 again.
    retry.failed();
    QCOMPARE(retry.gapMs(), qint64(30000));
}

QTEST_GUILESS_MAIN(TestCatalogueService)
#include "TestCatalogueService.moc"
