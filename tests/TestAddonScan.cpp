// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "FifoTrap.h"
#include "ModelSignalLog.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"
#include "operations/ManifestFile.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
// Takes the display role of the rows in model order, so comparing the result checks the sorting as
// well as the titles. An empty model gives an empty list.
QStringList titles(const QAddonListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row).data().toString();
    }
    return result;
}
// Makes the missing parent folders first; mkpath() also succeeds when they already exist. A failed
// QVERIFY here marks the test as failed but returns only from this helper, so the calling test
// runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // write() returns the number of bytes taken, or -1 on an error, so a partly accepted write
    // fails as well.
    QVERIFY(file.write(content) == content.size());
}

// Every row as the roles show it, one line per row.
QStringList rowsOf(const QAddonListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QStringList values;
        // Walks the custom roles by number, from the first one after Qt::UserRole up to
        // HasUpdateRole. A role numbered beyond HasUpdateRole would be left out of the comparisons
        // unless this end moves with it.
        for (int role = Qt::UserRole + 1; role <= QAddonListModel::HasUpdateRole; ++role) {
            values << index.data(role).toString();
        }
        // The title and the tooltip lie outside the range of custom roles, and the dependencies
        // are a vector rather than text, so they are added here, the vector as its size.
        values << index.data().toString() << index.data(Qt::ToolTipRole).toString()
               << QString::number(
                      index.data(QAddonListModel::DependenciesRole).value<QVector<DependencyState>>().size());
        rows << values.join('|');
    }
    return rows;
}

// A player's folder in small: a library and an addon that needs it, a library inside another
// addon, a backup, an addon the catalogue does not know, a hidden folder, a folder without a
// manifest and an addon with an update.
QList<QJsonObject> addRealisticAddons(const AddonFixture &fixture)
{
    // Alpha needs two libraries that are found in different places: LibMaps is an addon folder of
    // its own, whose version 3 meets the >=2, while LibInner lies only inside Host/libs.
    fixture.addAddon("Alpha", "## Title: Alpha\n## Version: 1\n## DependsOn: LibMaps>=2 LibInner\n");
    fixture.addAddon("Beta", "Beta", "1");
    fixture.addBackupFile("Beta.zip");
    fixture.addAddon("Delta", "Delta", "1");
    fixture.addAddon("Gamma", "Gamma", "1");
    fixture.addAddon("Host", "Host", "1");
    writeFile(fixture.addonsPath() + "/Host/libs/LibInner/LibInner.txt",
              "## Title: LibInner\n## IsLibrary: true\n## AddOnVersion: 4\n");
    fixture.addAddon("LibMaps", "## Title: LibMaps\n## IsLibrary: true\n## AddOnVersion: 3\n");
    fixture.addAddon("Own", "Own", "1");
    fixture.addAddon(".Hidden", "Hidden", "1");
    QDir(fixture.addonsPath()).mkpath("NoManifest");
    // Host is installed as 1 and offered as 2, which makes it the addon with an update. Own has no
    // entry at all. The last two entries name a folder without a manifest and a hidden one, so
    // being in the catalogue must not be enough to get a row.
    return {AddonFixture::entry("1", "Alpha", "Alpha", "1"),
            AddonFixture::entry("2", "Beta", "Beta", "1"),
            AddonFixture::entry("3", "Delta", "Delta", "1"),
            AddonFixture::entry("4", "Gamma", "Gamma", "1"),
            AddonFixture::entry("5", "Host", "Host", "2"),
            AddonFixture::entry("6", "LibMaps", "LibMaps", "3"),
            AddonFixture::entry("7", "NoManifest", "None", "1"),
            AddonFixture::entry("8", ".Hidden", "Hidden", "1")};
}

// The rows a model of its own lists at its first scan, in which every row is new.
QStringList freshRows(const AddonFixture &fixture, const QList<QJsonObject> &catalogue)
{
    // Declared before the model that takes its address, so it is destroyed after the model. The
    // tests below keep the same order.
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    // With an empty list the model stays as it is before a catalogue is loaded, which is what
    // newerScanWins compares with.
    if (!catalogue.isEmpty()) {
        model.appendCatalogue(catalogue);
    }
    model.scanInstalledAddons();
    // A scan that does not end gives an empty list, which differs from the rows of a filled model,
    // so the caller's comparison fails instead of passing by chance.
    return waitForScan(&model) ? rowsOf(model) : QStringList();
}
} // namespace

// Every test fills an AddonFixture of its own, builds a model on its settings and then scans or
// changes the folder, so no state passes between them. Results arrive through the event loop,
// which is why rows are read only after waitForScan() or a wait on addonsListChanged. Where
// signals are compared, the log is attached after the catalogue is appended and before the scan,
// so that it holds the scan's signals alone.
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
    void hostileManifests_data();
    void hostileManifests();
    void changeBurstsRescanOnce();
    void steadyChangesStillRescan();
    void rescanSignalsOnlyWhatChanged_data();
    void rescanSignalsOnlyWhatChanged();
    void newerScanWins_data();
    void newerScanWins();
    void timersFireBetweenSlices();
};

// The folder beta starts with a small letter and must still come second: by plain character codes
// it would sort after Twin. Folders that must not be listed, .Hidden and NoManifest, have
// catalogue entries, so it is the folder that decides.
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
    // Replaces the entry's folder list with two names. Only the first one ties an entry to an
    // installed addon, so the folder Second stays unknown although it is named here.
    secondOnly.insert("UIDir", QJsonArray{"Other", "Second"});

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    // Listens to the model's signals from here on and checks that they agree with its row counts
    // and indexes, which comparing the finished list would not show.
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
    // The mark, the tooltip and the missing UID must agree for a row. Twin has two entries but
    // gives one row, and it counts as known.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString title = titles(model).at(row);
        const bool unknown = title == "No entry" || title == "Second";
        QCOMPARE(model.index(row).data(QAddonListModel::NotInCatalogueRole).toBool(), unknown);
        QCOMPARE(model.index(row).data(Qt::ToolTipRole).toString() == "Not in the catalogue", unknown);
        QCOMPARE(model.index(row).data(QAddonListModel::UidRole).toString().isEmpty(), unknown);
    }
    // Seven folders exist, but the total is 5, since .Hidden and NoManifest are not counted. The
    // five new rows arrive as one range, 0 to 4.
    QCOMPARE(log.events,
             QStringList({"percent 0/5 Refresh", "inserted 0-4", "percent 5/5", "addonsListChanged"}));

    // A second scan of the same folders leaves every row as it is.
    log.events.clear();
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    // No insert, removal or change is signalled, yet the two percents and the closing
    // addonsListChanged still come.
    QCOMPARE(log.events, QStringList({"percent 0/5 Refresh", "percent 5/5", "addonsListChanged"}));
    QCOMPARE(titles(model), listed);
}

void TestAddonScan::recordTakesManifestAndFirstEntry()
{
    AddonFixture fixture;
    const QString manifestPath = fixture.addAddon(
        "Pins", "## Title: |cFF8000Map|r Pins\n## Version: 1.2.0\n## Author: Ann\n## Description: Pins\n");
    // A later entry for the same folder, with another UID and version and a download total given
    // as a JSON number. The row must keep UID 1 and remote version 1.2 from the entry before it.
    QJsonObject numbers = AddonFixture::entry("2", "Pins", "Second", "9");
    numbers.insert("UIDownloadTotal", 100);

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QJsonObject first = AddonFixture::entry("1", "Pins", "Catalogue title", "1.2");
    // A default QJsonValue is null, and inserting null keeps the key instead of removing it. The
    // monthly downloads must then read as 0.
    first.insert("UIDownloadMonthly", QJsonValue());
    model.appendCatalogue({first, numbers});
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));

    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    // The title comes from the manifest, not the catalogue, with the colour marks taken out:
    // "|cFF8000Map|r Pins" becomes "Map Pins". The two version texts below are kept as written,
    // 1.2.0 from the manifest and 1.2 from the entry.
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

    // A value streamed into a test row must have the column's exact type, so the enum values are
    // turned into int first.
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
    // The row without a backup has an empty name, for which neither branch makes anything.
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

// The expected signals show two kinds of start: with two manifests the scan opens with "0/2
// Refresh" and inserts both rows, while a folder that is not there gives a single "0/0" without a
// text. Both end with addonsListChanged.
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
    // The settings are changed before the model is built from them. Both addons still lie in the
    // fixture's folder; only the path given to the model leads nowhere.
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

// A listed line holds the title, the version and the number of dependencies. Alpha is an ordinary
// addon that must appear in each row, whatever Foo does. A manifest with no version tag read shows
// [Unknown Version].
void TestAddonScan::hostileManifests_data()
{
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("named pipe, named in another case") << "pipe" << QStringList{"Alpha|1|0"};
    QTest::newRow("link to a named pipe") << "link to pipe" << QStringList{"Alpha|1|0"};
    QTest::newRow("tags past the read bound")
        << "long" << QStringList{"Alpha|1|0", "Foo|[Unknown Version]|0"};
    QTest::newRow("a line cut at the read bound")
        << "cut line" << QStringList{"Alpha|1|0", "Foo|[Unknown Version]|0"};
}

// What stands where Foo's manifest would be is never waited on, and never read past the bound.
void TestAddonScan::hostileManifests()
{
    QFETCH(QString, manifest);
    AddonFixture fixture;
    fixture.addAddon("Alpha", "Alpha", "1");
    const QString folder = fixture.addonsPath() + "/Foo";
    QVERIFY(QDir().mkpath(folder));
    // Stays null in the two rows that use an ordinary file, so later uses have to ask for it
    // first.
    std::unique_ptr<FifoTrap> trap;
    if (manifest == "pipe") {
        // Opening a named pipe for reading normally blocks until a writer comes, which would hang
        // a scan that opened it.
        trap = std::make_unique<FifoTrap>(folder + "/foo.txt");
    } else if (manifest == "link to pipe") {
        trap = std::make_unique<FifoTrap>();
        QVERIFY(QFile::link(trap->path(), folder + "/Foo.txt"));
    } else {
        // The tags after the title start at the bound, or so that the bound cuts the version.
        const QByteArray head = "## Title: Foo\n";
        const QByteArray tail
            = manifest == "long" ? "## Version: 9\n## DependsOn: Lib\n" : "## Version: 1234\n";
        // The padding sets where the bound falls. In the "long" row the head and the newlines fill
        // it exactly, so the tail starts just past it. In the other row indexOf("34") is 14, so
        // the first 14 bytes, "## Version: 12", still fall inside. The expected text is not "12",
        // since a line that was cut must not count.
        const int into = manifest == "long" ? 0 : tail.indexOf("34");
        writeFile(folder + "/Foo.txt",
                  head + QByteArray(manifestReadBound - head.size() - into, '\n') + tail);
    }
    // If the pipe could not be made, nothing would stand in the scan's way and the row would pass
    // without testing anything.
    QVERIFY(!trap || trap->isValid());

    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QStringList listed;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        const auto libraries
            = index.data(QAddonListModel::DependenciesRole).value<QVector<DependencyState>>();
        listed << QStringList{index.data().toString(), index.data(QAddonListModel::VersionRole).toString(),
                              QString::number(libraries.size())}
                      .join('|');
    }
    QTEST(listed, "listed");
    // No reader may have opened the pipe, even briefly. Rows without a trap compare 0 with 0.
    QCOMPARE(trap ? trap->readers() : 0, 0);
}

namespace {
// Touches a new file in the folder every intervalMs, count times, while events are processed.
void changeFolder(const QString &folder, int count, int intervalMs)
{
    // The number in the name makes a new file each time round, so the folder itself changes and
    // not just the content of a file in it.
    for (int i = 0; i < count; ++i) {
        QFile file(folder + "/change-" + QString::number(i));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Runs the event loop while waiting; a plain sleep would hold back the folder
        // notifications and timers under test until the end.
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
    // Counts finished scans, as the model gives this signal at the end of one. The test asks for
    // no scan itself, so whatever is counted comes from watching the folder.
    QSignalSpy rescans(&model, &QAddonListModel::addonsListChanged);

    // Twenty changes 10 ms apart, a burst of about 200 ms.
    changeFolder(fixture.backupPath(), 20, 10);
    QTRY_COMPARE_WITH_TIMEOUT(rescans.count(), 1, 5000);
    // Leaves time for a second rescan to show up after the first one; without the wait the count
    // of 1 would prove little.
    QTest::qWait(600);

    QCOMPARE(rescans.count(), 1);
    // The list was empty before, so this row shows that the rescan read the addon folder.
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

    // Forty changes 100 ms apart last about 4 s. At least one rescan must have ended by then, and
    // at most four, so there is neither endless waiting nor a rescan per change. The folder holds
    // no addons, but an empty scan gives the closing signal too.
    QVERIFY(rescans.count() >= 1);
    QVERIFY(rescans.count() <= 4);
}

// The row numbers follow from the sorted start list: Alpha 0, Beta 1, Delta 2, Gamma 3, Host 4,
// LibMaps 5, Own 6. Charlie goes between Beta and Delta, hence "inserted 2-2" and a total of 8.
void TestAddonScan::rescanSignalsOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");

    const QStringList end7{"percent 7/7", "addonsListChanged"};
    QTest::newRow("nothing changed") << "none" << QStringList{"percent 0/7 Refresh"} + end7;
    QTest::newRow("new folder") << "new"
                                << QStringList{"percent 0/8 Refresh", "inserted 2-2", "percent 8/8",
                                               "addonsListChanged"};
    QTest::newRow("removed folder") << "removed"
                                    << QStringList{"percent 0/6 Refresh", "removed 2-2", "percent 6/6",
                                                   "addonsListChanged"};
    QTest::newRow("changed manifest")
        << "manifest" << QStringList{"percent 0/7 Refresh", "changed 3-3 roles 0"} + end7;
    QTest::newRow("new backup") << "backup"
                                << QStringList{"percent 0/7 Refresh", "changed 3-3 roles 0"} + end7;
    // The addon that needed the library changes with it.
    QTest::newRow("library removed") << "library"
                                     << QStringList{"percent 0/6 Refresh", "changed 0-0 roles 0",
                                                    "removed 5-5", "percent 6/6", "addonsListChanged"};
}

// A rescan lists what a first scan of the changed folder lists, signalling only the rows that
// differ.
void TestAddonScan::rescanSignalsOnlyWhatChanged()
{
    QFETCH(QString, change);
    AddonFixture fixture;
    const QList<QJsonObject> catalogue = addRealisticAddons(fixture);
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    QAbstractItemModelTester tester(&model);
    model.appendCatalogue(catalogue);
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QCOMPARE(titles(model), QStringList({"Alpha", "Beta", "Delta", "Gamma", "Host", "LibMaps", "Own"}));
    // Checked before the change, so that a difference found after the rescan comes from the
    // rescan.
    QCOMPARE(rowsOf(model), freshRows(fixture, catalogue));

    if (change == "new") {
        fixture.addAddon("Charlie", "Charlie", "1");
    } else if (change == "removed") {
        QVERIFY(QDir(fixture.addonsPath() + "/Delta").removeRecursively());
    } else if (change == "manifest") {
        // Adding the folder again rewrites its manifest with version 1.1; the number of addons
        // stays at 7.
        fixture.addAddon("Gamma", "Gamma", "1.1");
    } else if (change == "backup") {
        fixture.addBackupFile("Gamma.tgz");
    } else if (change == "library") {
        QVERIFY(QDir(fixture.addonsPath() + "/LibMaps").removeRecursively());
    }
    ModelSignalLog log(&model);
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    QTEST(log.events, "expected");
    // The fresh model scans the folder as it is now, so this catches a stale row that the signal
    // list alone would not show.
    QCOMPARE(rowsOf(model), freshRows(fixture, catalogue));
}

void TestAddonScan::newerScanWins_data()
{
    QTest::addColumn<bool>("whileApplying");

    QTest::newRow("before the first result") << false;
    QTest::newRow("while its rows are applied") << true;
}

// A scan asked for while another runs, or while its rows are still being applied, shows the
// newer folder only: nothing of the older result comes after it.
void TestAddonScan::newerScanWins()
{
    QFETCH(bool, whileApplying);
    AddonFixture fixture;
    // More rows than one slice takes.
    for (int i = 0; i < 600; ++i) {
        // Zero padding makes text order the same as number order, so Addon599 comes last. It would
        // arrive with the final slice of the older scan.
        fixture.addAddon(QStringLiteral("Addon%1").arg(i, 3, 10, QLatin1Char('0')), "Addon", "1");
    }
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    // The test's own folder changes would start a refresh of their own, which asks for a
    // catalogue nobody serves here and shows its failure in a box.
    model.stopWatching();
    QAbstractItemModelTester tester(&model);
    QStringList inserted;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row) {
            // Takes the folder's name out of the manifest path: ".../Addon012/Addon012.txt" gives
            // "Addon012". Collecting inserted rows also catches one that appears and is removed
            // again before the end.
            inserted
                << model.index(row).data(QAddonListModel::ManifestPathRole).toString().section('/', -2, -2);
        }
    });
    QSignalSpy ended(&model, &QAddonListModel::addonsListChanged);
    // Removes one folder and adds another before asking for the scan. The total stays 600, so only
    // the names tell the two results apart.
    const auto rescan = [&] {
        QVERIFY(QDir(fixture.addonsPath() + "/Addon599").removeRecursively());
        fixture.addAddon("Zed", "Zed", "1");
        model.scanInstalledAddons();
    };
    // Right after the first slice, before the next one.
    int shownAtRescan = -1;
    const auto afterFirstSlice = [&] {
        shownAtRescan = model.rowCount();
        rescan();
    };
    if (whileApplying) {
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&] {
            if (shownAtRescan < 0) {
                shownAtRescan = 0;
                // Queued, since rowsInserted is signalled from inside the model's own insertion.
                // The rescan then starts from the event loop, after that slice has returned.
                QMetaObject::invokeMethod(this, afterFirstSlice, Qt::QueuedConnection);
            }
        });
    }

    model.scanInstalledAddons();
    if (!whileApplying) {
        // Called without returning to the event loop, so no result of the first scan can have been
        // shown yet.
        rescan();
    }
    QVERIFY(waitForScan(&model));

    if (whileApplying) {
        // Shows that the rescan really began with part of the rows in place; with 0 or 600 rows
        // the case would not have been tested.
        QVERIFY(shownAtRescan > 0);
        QVERIFY(shownAtRescan < 600);
    }
    // Two scans were asked for, but only the newer one may give the closing signal.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!inserted.contains("Addon599"));
    QCOMPARE(inserted.count("Zed"), 1);
    QCOMPARE(rowsOf(model), freshRows(fixture, {}));
}

// The window's thread serves its timers between the slices of a long list.
void TestAddonScan::timersFireBetweenSlices()
{
    AddonFixture fixture;
    for (int i = 0; i < 1000; ++i) {
        fixture.addAddon(QStringLiteral("Addon%1").arg(i, 4, 10, QLatin1Char('0')), "Addon", "1");
    }
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    int ticks = 0;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&ticks] { ++ticks; });
    QList<int> ticksAtSlices;
    // Notes how often the timer had fired when each slice came in.
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&] { ticksAtSlices << ticks; });

    // An interval of 0 makes the timer fire on each pass of the event loop that has nothing else
    // waiting.
    probe.start(0);
    model.scanInstalledAddons();
    QVERIFY(waitForScan(&model));
    probe.stop();

    QCOMPARE(model.rowCount(), 1000);
    QVERIFY(ticksAtSlices.size() > 1);
    // If the slices were applied one after another without returning to the event loop, the first
    // and the last count would be equal.
    QVERIFY2(ticksAtSlices.last() > ticksAtSlices.first(), qPrintable(QString::number(ticksAtSlices.size())));
}

// The models need a QTreeView, so the tests run under a QApplication, which this macro sets up
// when widgets are used. The moc file is included below because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestAddonScan)
#include "TestAddonScan.moc"
