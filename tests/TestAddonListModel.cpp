// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "ModelSignalLog.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "ui/ListSelection.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileSystemWatcher>
#include <QPixmap>
#include <QTreeView>
#include <QtTest>

namespace {
// Returns once a watcher of our own has seen a change of the folder, so that the
// model's watcher, told by the same kernel events, has had its chance too.
void waitForFolderChange(const QString &folder, const std::function<void()> &change)
{
    QFileSystemWatcher sentinel({folder});
    QSignalSpy seen(&sentinel, &QFileSystemWatcher::directoryChanged);
    // Runs only once the spy listens, so the change can't slip by before anyone watches for it.
    change();
    // On a timeout this leaves only the helper: the test is marked as failed, but its function
    // goes on after the call.
    QTRY_VERIFY(!seen.isEmpty());
    // Delivers what is still queued, such as a notice to the model's own watcher.
    QCoreApplication::processEvents();
}
} // namespace

// Each test builds its own folders, view and model. Rows come in two ways: listAvailableAddons()
// fills them from the catalogue before it returns, while scanInstalledAddons() and refresh() read
// the disk in the background and need waitForScan() before rows are checked. The watcher tests
// wait for addonsListChanged instead.
class TestAddonListModel : public QObject
{
    Q_OBJECT

private slots:
    void statusRoles_data();
    void statusRoles();
    void otherRolesInvalid_data();
    void otherRolesInvalid();
    void shape();
    void header();
    void watcherRescansOnFolderChange();
    void stoppedWatcherIgnoresChanges();
    void selectFirstRow_data();
    void selectFirstRow();
    void applySettingsOnlyStoresValues();
    void refreshWithCatalogueScans();
    void percentDownload_data();
    void percentDownload();
};

// An empty backup name means that no backup file is made. "available" picks the catalogue list
// instead of a scan, with nothing installed.
void TestAddonListModel::statusRoles_data()
{
    QTest::addColumn<QString>("backup");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("installed") << QString() << false << int(ItemData::Installed) << ":/images/installed.png"
                               << "Installed, Not backed up";
    QTest::newRow("backed up") << "Pins.zip" << false << int(ItemData::BackedUp) << ":/images/green_check.png"
                               << "Installed. Backed up";
    QTest::newRow("not installed") << QString() << true << int(ItemData::NotInstalled)
                                   << ":/images/available.png"
                                   << "Not installed";
}

void TestAddonListModel::statusRoles()
{
    QFETCH(QString, backup);
    QFETCH(bool, available);
    QFETCH(QString, icon);
    AddonFixture fixture;
    // An available addon must not be on disk, or the test would not show the "not installed"
    // state.
    if (!available) {
        fixture.addAddon("Pins", "Pins", "1");
    }
    if (!backup.isEmpty()) {
        fixture.addBackupFile(backup);
    }

    QTreeView view;
    // The view is declared before the model that is given a pointer to it, so it is destroyed
    // after the model.
    QAddonListModel model(fixture.settings(), &view);
    // Follows the model's signals from here on and fails the test if rows are announced wrongly,
    // so it has to be attached before the first rows arrive.
    QAbstractItemModelTester tester(&model);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    if (available) {
        model.listAvailableAddons();
    } else {
        model.scanInstalledAddons();
        QVERIFY(waitForScan(&model));
    }

    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    // toInt() would also accept a string of digits, so the type is checked apart from the value.
    QCOMPARE(row.data(QAddonListModel::StatusRole).userType(), int(QMetaType::Int));
    QTEST(row.data(QAddonListModel::StatusRole).toInt(), "status");
    QTEST(row.data(Qt::ToolTipRole).toString(), "toolTip");
    const QPixmap decoration = row.data(Qt::DecorationRole).value<QPixmap>();
    // Two null pixmaps would give equal images, so without this check a missing resource would
    // pass the comparison below.
    QVERIFY(!decoration.isNull());
    QCOMPARE(decoration.toImage(), QPixmap(icon).toImage());
    ItemData::ItemStatus status;
    // The status has no value until the conversion succeeds; QVERIFY leaves the test on failure,
    // before the variable is read.
    QVERIFY(statusFromVariant(row.data(QAddonListModel::StatusRole), &status));
    QTEST(int(status), "status");
}

void TestAddonListModel::otherRolesInvalid_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("validIndex");

    QTest::newRow("edit role") << int(Qt::EditRole) << true;
    QTest::newRow("user role itself") << int(Qt::UserRole) << true;
    // Relies on HeldByPlayerRole being the last role. A role added after it has to take its place
    // here, or this row would ask for a role that holds data.
    QTest::newRow("past the last role") << int(QAddonListModel::HeldByPlayerRole + 1) << true;
    QTest::newRow("font role") << int(Qt::FontRole) << true;
    QTest::newRow("display role of an invalid index") << int(Qt::DisplayRole) << false;
}

void TestAddonListModel::otherRolesInvalid()
{
    QFETCH(int, role);
    QFETCH(bool, validIndex);
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    model.listAvailableAddons();

    // The model has a row in both cases, so the invalid index gives no data because of the index
    // and not because the list is empty.
    const QModelIndex index = validIndex ? model.index(0) : QModelIndex();
    QVERIFY(!model.data(index, role).isValid());
}

void TestAddonListModel::shape()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    model.listAvailableAddons();

    QCOMPARE(model.rowCount(), 1);
    // A row has no children: the list is flat, which the ItemNeverHasChildren flag below also
    // tells the view.
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.flags(model.index(0)),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
}

void TestAddonListModel::header()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Installed Addons List"));

    // The spy keeps signal arguments as QVariant, which needs the type to be registered before the
    // spy is made.
    qRegisterMetaType<Qt::Orientation>();
    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    model.setHeaderTitle("Addons available");
    QCOMPARE(changed.count(), 1);
    // The arguments are the orientation and the first and last section changed: 0 to 0, as there
    // is one column.
    QCOMPARE(changed.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    QCOMPARE(changed.at(0).at(1).toInt(), 0);
    QCOMPARE(changed.at(0).at(2).toInt(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Addons available"));
    // The title doesn't depend on orientation or section, even one past the last column; only the
    // role decides, as the tooltip check below shows.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("Addons available"));
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QString("Addons available"));
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void TestAddonListModel::watcherRescansOnFolderChange()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QVERIFY(model.isWatching());
    // The model has been watching since it was built, so this second start must add nothing. The
    // count of 1 below would be 2 if it had set up another watcher.
    model.startWatching();
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    QSignalSpy scans(&model, &QAddonListModel::addonsListChanged);

    // Both connections of a second watcher would run in the same emission.
    fixture.addAddon("Pins", "Pins", "1");
    QTRY_VERIFY(!scans.isEmpty());
    QCOMPARE(scans.count(), 1);
    QCOMPARE(model.rowCount(), 1);

    // Cleared so that the next wait sees only the scan that the backup causes.
    scans.clear();
    // Nothing changes in the AddOns folder here, so the rescan shows that the backup folder is
    // watched too. A backup kept as a folder counts just like an archive.
    fixture.addBackupDir("Pins");
    QTRY_VERIFY(!scans.isEmpty());
    QCOMPARE(model.index(0).data(QAddonListModel::StatusRole).toInt(), int(ItemData::BackedUp));
}

void TestAddonListModel::stoppedWatcherIgnoresChanges()
{
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.startWatching();
    model.stopWatching();
    QVERIFY(!model.isWatching());
    // Stopping a second time must be harmless.
    model.stopWatching();
    QVERIFY(!model.isWatching());
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    QSignalSpy scans(&model, &QAddonListModel::addonsListChanged);

    // That no scan happens can't be waited for directly, so the helper first proves that the
    // system has reported the change.
    waitForFolderChange(fixture.addonsPath(), [&] { fixture.addAddon("Pins", "Pins", "1"); });
    QCOMPARE(scans.count(), 0);

    // Watching can be taken up again after a stop, and the new change then leads to a scan.
    model.startWatching();
    QVERIFY(model.isWatching());
    fixture.addBackupDir("Pins");
    QTRY_VERIFY(!scans.isEmpty());
}

void TestAddonListModel::selectFirstRow_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("current");

    QTest::newRow("first row in proxy order") << 2 << QString() << "Addon 1";
    // With every row filtered out there is no current index, and its data reads as an empty
    // string.
    QTest::newRow("filter hides every row") << 2 << "nothing" << QString();
    QTest::newRow("empty list") << 0 << QString() << QString();
}

void TestAddonListModel::selectFirstRow()
{
    QFETCH(int, entries);
    QFETCH(QString, filter);
    AddonFixture fixture;
    QTreeView view;
    auto *proxy = new QAddonProxyModel(&view);
    auto *model = new QAddonListModel(fixture.settings(), &view);
    proxy->setSourceModel(model);
    // Set before any rows exist, so the filter has to apply to rows that are added later.
    proxy->setSearchText(filter);
    view.setModel(proxy);
    QAbstractItemModelTester tester(proxy);
    QList<QJsonObject> catalogue;
    // Counts down, so the source holds "Addon 2" before "Addon 1". Only a selection that goes by
    // the sorted proxy order lands on "Addon 1"; taking the first source row would give "Addon 2".
    for (int i = entries; i > 0; --i) {
        catalogue << AddonFixture::entry(QString::number(i), "A" + QString::number(i),
                                         "Addon " + QString::number(i), "1");
    }
    model->appendCatalogue(catalogue);
    model->listAvailableAddons();
    proxy->sort(0, Qt::AscendingOrder);

    ListSelection(&view).selectFirstRow();
    QTEST(view.currentIndex().data().toString(), "current");
}

void TestAddonListModel::applySettingsOnlyStoresValues()
{
    // The first setup is empty and the second has an addon with a backup, so the row count tells
    // which folders the model has read.
    AddonFixture first;
    AddonFixture second;
    second.addAddon("Pins", "Pins", "1");
    second.addBackupFile("Pins.tgz");

    QTreeView view;
    QAddonListModel model(first.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(model.rowCount(), 0);

    // Attached after the first scan, so the log holds only what applySettings() sends.
    ModelSignalLog log(&model);
    model.applySettings(second.settings());
    QVERIFY(log.events.isEmpty());
    QVERIFY(model.isWatching());
    // The new folders are stored, but the rows still show the old ones until the next scan.
    QCOMPARE(model.rowCount(), 0);

    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(QAddonListModel::StatusRole).toInt(), int(ItemData::BackedUp));
}

void TestAddonListModel::refreshWithCatalogueScans()
{
    AddonFixture fixture;
    fixture.addAddon("Pins", "Pins", "1");
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.appendCatalogue({AddonFixture::entry("1", "Pins", "Pins", "1")});
    // Created after the catalogue is in, so the log starts with the refresh.
    ModelSignalLog log(&model);

    model.refresh();
    QVERIFY(waitForScan(&model));
    // One addon gives two reports: 0 of 1 with the text at the start, and 1 of 1 without text at
    // the end. The list change has to follow as the last event, when the rows are ready.
    QCOMPARE(log.percents(), QStringList({"0/1 Refresh", "1/1"}));
    QCOMPARE(log.events.last(), QString("addonsListChanged"));
    QCOMPARE(model.rowCount(), 1);
}

void TestAddonListModel::percentDownload_data()
{
    QTest::addColumn<qlonglong>("received");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<QString>("report");

    QTest::newRow("known size") << 50LL << 200LL << "50/200 Downloading from site";
    // Qt reports a total of -1 when the size of a download isn't known; it is passed on as it is.
    QTest::newRow("unknown size") << 10LL << -1LL << "10/-1 Downloading from site";
    // With nothing to receive, the report is a finished 100 of 100 without text, so that no
    // progress is left at 0 of 0.
    QTest::newRow("zero total") << 0LL << 0LL << "100/100";
}

void TestAddonListModel::percentDownload()
{
    QFETCH(qlonglong, received);
    QFETCH(qlonglong, total);
    AddonFixture fixture;
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    ModelSignalLog log(&model);
    // Called directly with the numbers a download would report, so no network is needed.
    model.onPercentDownload(received, total);
    // Each call must give exactly one report.
    QCOMPARE(log.percents().size(), 1);
    QTEST(log.percents().first(), "report");
}

// The view and the pixmaps need a GUI application, which this macro creates.
QTEST_MAIN(TestAddonListModel)
#include "TestAddonListModel.moc"
