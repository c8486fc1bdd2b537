// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "ModelSignalLog.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

namespace {
QStringList titles(const QAddonListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row).data().toString();
    }
    return result;
}
} // namespace

class TestAddonScan : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryManifestInFolderOrder();
    void recordTakesManifestAndFirstEntry();
    void backupDetection_data();
    void backupDetection();
    void emptyResults_data();
    void emptyResults();
    void changeBurstsRescanOnce();
    void steadyChangesStillRescan();
};

void TestAddonScan::listsEveryManifestInFolderOrder()
{
    AddonFixture fixture;
    fixture.addAddon("beta", "Beta", "1");
    fixture.addAddon("Alpha", "Alpha", "1");
    fixture.addAddon(".Hidden", "Hidden", "1");
    fixture.addAddon("NoEntry", "No entry", "1");
    QDir(fixture.addonsPath()).mkpath("NoManifest");
    fixture.addAddon("Second", "Second", "1");
    fixture.addAddon("Twin", "Twin", "1");
    QJsonObject secondOnly = AddonFixture::entry("7", "Other", "Other", "1");
    secondOnly.insert("UIDir", QJsonArray{"Other", "Second"});

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QAbstractItemModelTester tester(&model);
    model.appendCatalogue({
        AddonFixture::entry("1", "beta", "Beta", "1"),
        AddonFixture::entry("2", "Alpha", "Alpha", "1"),
        AddonFixture::entry("3", ".Hidden", "Hidden", "1"),
        AddonFixture::entry("4", "NoManifest", "No manifest", "1"),
        secondOnly,
        AddonFixture::entry("5", "Twin", "Twin", "1"),
        AddonFixture::entry("6", "Twin", "Twin", "1"),
    });
    ModelSignalLog log(&model);

    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    // A manifest the catalogue does not know is listed with its mark; one named by a later
    // folder of an entry is not known either.
    const QStringList listed{"Alpha", "Beta", "No entry", "Second", "Twin"};
    QCOMPARE(titles(model), listed);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString title = titles(model).at(row);
        const bool unknown = title == "No entry" || title == "Second";
        QCOMPARE(model.index(row).data(QAddonListModel::NotInCatalogueRole).toBool(), unknown);
        QCOMPARE(model.index(row).data(Qt::ToolTipRole).toString() == "Not in the catalogue", unknown);
        QCOMPARE(model.index(row).data(QAddonListModel::UidRole).toString().isEmpty(), unknown);
    }
    QCOMPARE(log.events,
             QStringList({"percent 0/5 Refresh", "inserted 0-4", "percent 5/5", "addonsListChanged"}));

    // A second scan of the same folders leaves every row as it is.
    log.events.clear();
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(log.events, QStringList({"percent 0/5 Refresh", "percent 5/5", "addonsListChanged"}));
    QCOMPARE(titles(model), listed);
}

void TestAddonScan::recordTakesManifestAndFirstEntry()
{
    AddonFixture fixture;
    const QString manifestPath = fixture.addAddon(
        "Pins", "## Title: |cFF8000Map|r Pins\n## Version: 1.2.0\n## Author: Ann\n## Description: Pins\n");
    QJsonObject numbers = AddonFixture::entry("2", "Pins", "Second", "9");
    numbers.insert("UIDownloadTotal", 100);

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QJsonObject first = AddonFixture::entry("1", "Pins", "Catalogue title", "1.2");
    first.insert("UIDownloadMonthly", QJsonValue());
    model.appendCatalogue({first, numbers});
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));

    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(Qt::DisplayRole).toString(), QString("Map Pins"));
    QCOMPARE(row.data(QAddonListModel::VersionRole).toString(), QString("1.2.0"));
    QCOMPARE(row.data(QAddonListModel::RemoteVersionRole).toString(), QString("1.2"));
    QCOMPARE(row.data(QAddonListModel::AuthorRole).toString(), QString("Ann"));
    QCOMPARE(row.data(QAddonListModel::DescriptionRole).toString(), QString("Pins"));
    QCOMPARE(row.data(QAddonListModel::ManifestPathRole).toString(), manifestPath);
    QCOMPARE(row.data(QAddonListModel::StatusRole).toInt(), int(ItemData::Installed));
    QCOMPARE(row.data(QAddonListModel::UidRole).toString(), QString("1"));
    QCOMPARE(row.data(QAddonListModel::DownloadTotalRole).toString(), QString("100"));
    QCOMPARE(row.data(QAddonListModel::DownloadMonthlyRole).toString(), QString("0"));
    QCOMPARE(row.data(QAddonListModel::FavoriteTotalRole).toString(), QString("5"));
    QCOMPARE(row.data(QAddonListModel::FileInfoUrlRole).toString(), first.value("UIFileInfoURL").toString());
}

void TestAddonScan::backupDetection_data()
{
    QTest::addColumn<QString>("addon");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<int>("status");

    const int backedUp = ItemData::BackedUp;
    const int installed = ItemData::Installed;
    for (const char *suffix : {".tgz", ".tar.gz", ".tar.bz2", ".tar.xz", ".zip", ".gzip", ".gz"}) {
        QTest::addRow("file Pins%s", suffix) << "Pins" << QString("Pins") + suffix << false << backedUp;
    }
    QTest::newRow("folder Pins") << "Pins"
                                 << "Pins" << true << backedUp;
    QTest::newRow("folder Pins.zip") << "Pins"
                                     << "Pins.zip" << true << backedUp;
    QTest::newRow("file Pins.7z") << "Pins"
                                  << "Pins.7z" << false << installed;
    QTest::newRow("file Pins") << "Pins"
                               << "Pins" << false << installed;
    QTest::newRow("other addon's backup") << "Pins"
                                          << "PinsLib.zip" << false << installed;
    QTest::newRow("no backup") << "Pins" << QString() << false << installed;
    QTest::newRow("archive without the blanks") << "My Pins"
                                                << "MyPins.tgz" << false << backedUp;
    QTest::newRow("archive with the blanks") << "My Pins"
                                             << "My Pins.zip" << false << backedUp;
    QTest::newRow("copy without the blanks") << "My Pins"
                                             << "MyPins" << true << installed;
}

void TestAddonScan::backupDetection()
{
    QFETCH(QString, addon);
    QFETCH(QString, backup);
    QFETCH(bool, isFolder);
    AddonFixture fixture;
    fixture.addAddon(addon, "Pins", "1");
    if (isFolder) {
        fixture.addBackupDir(backup);
    } else if (!backup.isEmpty()) {
        fixture.addBackupFile(backup);
    }

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", addon, "Pins", "1")});
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(model.rowCount(), 1);
    QTEST(model.index(0).data(QAddonListModel::StatusRole).toInt(), "status");
}

void TestAddonScan::emptyResults_data()
{
    QTest::addColumn<bool>("withCatalogue");
    QTest::addColumn<bool>("withAddonFolder");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("expected");

    // Before any catalogue is loaded the manifests alone fill the list, none of them marked.
    QTest::newRow("no catalogue yet")
        << false << true << 2
        << QStringList{"percent 0/2 Refresh", "inserted 0-1", "percent 2/2", "addonsListChanged"};
    QTest::newRow("missing addon folder")
        << true << false << 0 << QStringList{"percent 0/0", "addonsListChanged"};
}

// An empty list still ends with the closing signals, so the window learns the list is empty.
void TestAddonScan::emptyResults()
{
    QFETCH(bool, withCatalogue);
    QFETCH(bool, withAddonFolder);
    AddonFixture fixture;
    fixture.addAddon("Pins", "Pins", "1");
    fixture.addAddon("Maps", "Maps", "1");
    SettingsMap settings = fixture.settings();
    if (!withAddonFolder) {
        settings.insert("addonFolderPath", fixture.addonsPath() + "/missing");
    }

    QTreeView view;
    QAddonListModel model(settings, &view);
    QAbstractItemModelTester tester(&model);
    if (withCatalogue) {
        model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    }
    ModelSignalLog log(&model);
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QTEST(model.rowCount(), "rows");
    for (int row = 0; row < model.rowCount(); ++row) {
        QVERIFY(!model.index(row).data(QAddonListModel::NotInCatalogueRole).toBool());
    }
    QTEST(log.events, "expected");
}

namespace {
// Touches a new file in the folder every intervalMs, count times, while events are processed.
void changeFolder(const QString &folder, int count, int intervalMs)
{
    for (int i = 0; i < count; ++i) {
        QFile file(folder + "/change-" + QString::number(i));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::qWait(intervalMs);
    }
}
} // namespace

// With a thousand addons a rescan per change kept a whole core busy.
void TestAddonScan::changeBurstsRescanOnce()
{
    AddonFixture fixture;
    fixture.addAddon("Pins", "Pins", "1");
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    QSignalSpy rescans(&model, &QAddonListModel::addonsListChanged);

    changeFolder(fixture.backupPath(), 20, 10);
    QTRY_COMPARE_WITH_TIMEOUT(rescans.count(), 1, 5000);
    QTest::qWait(600);

    QCOMPARE(rescans.count(), 1);
    QCOMPARE(model.rowCount(), 1);
}

void TestAddonScan::steadyChangesStillRescan()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    QSignalSpy rescans(&model, &QAddonListModel::addonsListChanged);

    // Never 250 ms apart, for 4 s: a rescan must not wait for the folder to fall quiet.
    changeFolder(fixture.addonsPath(), 40, 100);

    QVERIFY(rescans.count() >= 1);
    QVERIFY(rescans.count() <= 4);
}

QTEST_MAIN(TestAddonScan)
#include "TestAddonScan.moc"
