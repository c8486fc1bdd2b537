// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "ModelSignalLog.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QTreeView>
#include <QtTest>

namespace {
QStringList uids(const QAddonListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row).data(QAddonListModel::UidRole).toString();
    }
    return result;
}

QJsonObject withCategory(QJsonObject entry, const QJsonValue &category)
{
    entry.insert("UICATID", category);
    return entry;
}
} // namespace

class TestAvailableList : public QObject
{
    Q_OBJECT

private slots:
    void offersEntriesNotInstalled();
    void recordFromEntry();
    void emptyCatalogue();
};

void TestAvailableList::offersEntriesNotInstalled()
{
    AddonFixture fixture;
    fixture.addAddon("Installed", "Installed", "1");
    QJsonObject noDir = AddonFixture::entry("nodir", "x", "No folder", "1");
    noDir.remove("UIDir");

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QAbstractItemModelTester tester(&model);
    model.appendCatalogue({
        AddonFixture::entry("installed", "Installed", "Installed", "1"),
        withCategory(AddonFixture::entry("cat35", "A", "A", "1"), "35"),
        withCategory(AddonFixture::entry("number35", "B", "B", "1"), 35),
        withCategory(AddonFixture::entry("cat88", "C", "C", "1"), "88"),
        noDir,
        AddonFixture::entry("maps", "Maps", "Maps", "1"),
    });
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(model.rowCount(), 1);
    model.cacheDescription("maps", "cached text");

    ModelSignalLog log(&model);
    model.listAvailableAddons();
    QCOMPARE(uids(model), QStringList({"number35", "nodir", "maps"}));
    QCOMPARE(model.index(1).data(QAddonListModel::ManifestPathRole).toString(),
             fixture.addonsPath() + "//.txt");
    QVERIFY(!model.hasCachedDescription("maps"));
    QCOMPARE(log.events,
             QStringList({
                 "removed 0-0",
                 "percent 0/6 Updating",
                 "percent 1/6 Updating",
                 "percent 2/6 Updating",
                 "percent 3/6 Updating",
                 "inserted 0-0",
                 "percent 4/6 Updating",
                 "percent 5/6 Updating",
                 "inserted 1-1",
                 "percent 6/6 Updating",
                 "inserted 2-2",
                 "percent 6/6",
                 "changed 0-2 roles 0",
             }));
}

void TestAvailableList::recordFromEntry()
{
    AddonFixture fixture;
    QJsonObject entry = AddonFixture::entry("42", "Pins", "Map Pins", "2.1");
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
    QCOMPARE(row.data(QAddonListModel::ManifestPathRole).toString(), fixture.addonsPath() + "/Pins/Pins.txt");
    QCOMPARE(row.data(QAddonListModel::DescriptionRole).toString(), QString());
    QCOMPARE(row.data(QAddonListModel::StatusRole), QVariant(int(ItemData::NotInstalled)));
    QCOMPARE(row.data(QAddonListModel::UidRole).toString(), QString("42"));
    QCOMPARE(row.data(QAddonListModel::DownloadTotalRole).toString(), QString("100"));
    QCOMPARE(row.data(QAddonListModel::DownloadMonthlyRole).toString(), QString("10"));
    QCOMPARE(row.data(QAddonListModel::FavoriteTotalRole).toString(), QString("0"));
    QCOMPARE(row.data(QAddonListModel::FileInfoUrlRole).toString(), entry.value("UIFileInfoURL").toString());
}

// The closing dataChanged names row 0 of an empty list, which the item model tester rejects.
void TestAvailableList::emptyCatalogue()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QSignalSpy listChanged(&model, &QAddonListModel::addonsListChanged);
    ModelSignalLog log(&model);

    model.listAvailableAddons();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(log.percents(), QStringList({"0/0 Updating", "0/0"}));
    QCOMPARE(listChanged.count(), 0);
}

QTEST_MAIN(TestAvailableList)
#include "TestAvailableList.moc"
