// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "ModelSignalLog.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QTreeView>
#include <QtTest>

namespace {
// Tells entries apart by UID rather than title, in the order of the rows, so the comparisons also
// check the sequence.
QStringList uids(const QAddonListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row).data(QAddonListModel::UidRole).toString();
    }
    return result;
}

// Works on its own copy of the entry. Taking a QJsonValue lets a test give the same category once
// as text and once as a number.
QJsonObject withCategory(QJsonObject entry, const QJsonValue &category)
{
    entry.insert("UICATID", category);
    return entry;
}
} // namespace

// Checks the list that listAvailableAddons() builds from the catalogue and the folders on disk.
// Rows are read right after the call, without waiting, so the list must be complete when it
// returns. Just one test scans first, to show that the installed list is replaced.
class TestAvailableList : public QObject
{
    Q_OBJECT

private slots:
    void offersEntriesNotInstalled();
    void recordFromEntry();
    void emptyCatalogue();
    void offersOnlyWhatCanBeInstalled_data();
    void offersOnlyWhatCanBeInstalled();
};

void TestAvailableList::offersEntriesNotInstalled()
{
    AddonFixture fixture;
    fixture.addAddon("Installed", "Installed", "1");

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QAbstractItemModelTester tester(&model);
    // Of the five entries two are offered. The first is installed, and the categories "35" and
    // "88" are left out when given as text. The number 35 does not match, so number35 stays.
    model.appendCatalogue({
        AddonFixture::entry("installed", "Installed", "Installed", "1"),
        withCategory(AddonFixture::entry("cat35", "A", "A", "1"), "35"),
        withCategory(AddonFixture::entry("number35", "B", "B", "1"), 35),
        withCategory(AddonFixture::entry("cat88", "C", "C", "1"), "88"),
        AddonFixture::entry("maps", "Maps", "Maps", "1"),
    });
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(model.rowCount(), 1);
    // Listing the available addons must drop this cached text, as the check after the call shows.
    model.cacheDescription("maps", "cached text");

    ModelSignalLog log(&model);
    model.listAvailableAddons();
    QCOMPARE(uids(model), QStringList({"number35", "maps"}));
    QVERIFY(!model.hasCachedDescription("maps"));
    // The count moves once per entry looked at, left out or not, from 0/5 to 5/5. The rows are
    // exchanged in one reset, and addonsListChanged is not among the signals.
    QCOMPARE(log.events,
             QStringList({
                 "percent 0/5 Updating",
                 "percent 1/5 Updating",
                 "percent 2/5 Updating",
                 "percent 3/5 Updating",
                 "percent 4/5 Updating",
                 "percent 5/5 Updating",
                 "reset",
                 "percent 5/5",
             }));
}

// An addon counts as installed through its manifest, so a bare folder does not stop the offer, and
// names match whatever their case. The first folder must be a single plain name: dot-folders,
// "..", "a/b" and SavedVariables are refused. A dot-folder in second place does no harm.
void TestAvailableList::offersOnlyWhatCanBeInstalled_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("withManifest");
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<bool>("offered");

    QTest::newRow("not installed") << "" << false << QStringList{"Maps"} << true;
    QTest::newRow("folder without a manifest") << "Maps" << false << QStringList{"Maps"} << true;
    QTest::newRow("installed") << "Maps" << true << QStringList{"Maps"} << false;
    QTest::newRow("installed, the folder's name in another case")
        << "maps" << true << QStringList{"Maps"} << false;
    QTest::newRow("installed, a name beyond ASCII in another case")
        << QString::fromUtf8("ärger") << true << QStringList{QString::fromUtf8("Ärger")} << false;
    // The Kelvin sign folds to a plain k.
    QTest::newRow("installed, a name that folds to ASCII")
        << "Karte" << true << QStringList{QString::fromUtf8("\u212Aarte")} << false;
    QTest::newRow("installed in a dot-folder") << ".Hidden" << true << QStringList{".Hidden"} << false;
    QTest::newRow("dot-folder") << "" << false << QStringList{".Hidden"} << false;
    QTest::newRow("no folder") << "" << false << QStringList() << false;
    QTest::newRow("parent folder") << "" << false << QStringList{".."} << false;
    QTest::newRow("two elements") << "" << false << QStringList{"a/b"} << false;
    QTest::newRow("the backup folder's SavedVariables")
        << "" << false << QStringList{"SavedVariables"} << false;
    QTest::newRow("further folder a dot-folder") << "" << false << QStringList{"Maps", ".Data"} << true;
}

void TestAvailableList::offersOnlyWhatCanBeInstalled()
{
    QFETCH(QString, installed);
    QFETCH(bool, withManifest);
    QFETCH(QStringList, dirs);
    QFETCH(bool, offered);
    AddonFixture fixture;
    // Three starting points: an addon with a manifest, a folder with nothing in it, or, for an
    // empty name, no folder at all.
    if (withManifest) {
        fixture.addAddon(installed, "Installed", "1");
    } else if (!installed.isEmpty()) {
        QVERIFY(QDir().mkpath(fixture.addonsPath() + '/' + installed));
    }
    QJsonObject entry = AddonFixture::entry("1", "Placeholder", "Offered", "2");
    // Takes the placeholder folder out, so the row without folders has no UIDir key rather than an
    // empty array.
    entry.remove("UIDir");
    if (!dirs.isEmpty()) {
        entry.insert("UIDir", QJsonArray::fromStringList(dirs));
    }

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({entry});
    // No scan comes before this, so the call has to find the installed folders itself.
    model.listAvailableAddons();

    QCOMPARE(uids(model), offered ? QStringList{"1"} : QStringList());
}

void TestAvailableList::recordFromEntry()
{
    AddonFixture fixture;
    QJsonObject entry = AddonFixture::entry("42", "Pins", "Map Pins", "2.1");
    // A JSON number where a text is expected: the row must show 0, not 7.
    entry.insert("UIFavoriteTotal", 7);

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({entry});
    model.listAvailableAddons();

    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(Qt::DisplayRole).toString(), QString("Map Pins"));
    QCOMPARE(row.data(QAddonListModel::AuthorRole).toString(), QString("Author of Map Pins"));
    QCOMPARE(row.data(QAddonListModel::VersionRole).toString(), QString("2.1"));
    QCOMPARE(row.data(QAddonListModel::RemoteVersionRole).toString(), QString("2.1"));
    // Nothing is installed, so this is the path the manifest would have, made from the entry's
    // folder name.
    QCOMPARE(row.data(QAddonListModel::ManifestPathRole).toString(), fixture.addonsPath() + "/Pins/Pins.txt");
    QCOMPARE(row.data(QAddonListModel::DescriptionRole).toString(), QString());
    // Compared as a QVariant because toInt() would turn a missing status into 0 and hide it.
    QCOMPARE(row.data(QAddonListModel::StatusRole), QVariant(int(ItemData::NotInstalled)));
    QCOMPARE(row.data(QAddonListModel::UidRole).toString(), QString("42"));
    QCOMPARE(row.data(QAddonListModel::DownloadTotalRole).toString(), QString("100"));
    QCOMPARE(row.data(QAddonListModel::DownloadMonthlyRole).toString(), QString("10"));
    QCOMPARE(row.data(QAddonListModel::FavoriteTotalRole).toString(), QString("0"));
    QCOMPARE(row.data(QAddonListModel::FileInfoUrlRole).toString(), entry.value("UIFileInfoURL").toString());
}

void TestAvailableList::emptyCatalogue()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QAbstractItemModelTester tester(&model);
    QSignalSpy listChanged(&model, &QAddonListModel::addonsListChanged);
    ModelSignalLog log(&model);

    model.listAvailableAddons();
    QCOMPARE(model.rowCount(), 0);
    // Even with nothing to list, the progress starts and closes. Unlike a scan, this call gives no
    // addonsListChanged.
    QCOMPARE(log.percents(), QStringList({"0/0 Updating", "0/0"}));
    QCOMPARE(listChanged.count(), 0);
}

QTEST_MAIN(TestAvailableList)
#include "TestAvailableList.moc"
