// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeView>
#include <QtTest>

namespace {
// Writes <addons>/<path>/<last element>.txt with a title of that name and the given tags.
bool writeAddon(const QString &addons, const QString &path, const QString &tags)
{
    // The path "Host/libs/LibA" gives the name "LibA", so the file becomes
    // Host/libs/LibA/LibA.txt. The parent folders are created on the way but get no manifest of
    // their own.
    const QString name = QFileInfo(path).fileName();
    if (!QDir().mkpath(addons + '/' + path)) {
        return false;
    }
    QFile file(addons + '/' + path + '/' + name + ".txt");
    // Empty tags still leave the title line, so the size check below also holds for an addon such
    // as "LibB=". The separators are replaced after the parts are joined, so a "|" in the name
    // would turn into a line break too.
    QString text = "## Title: " + name + "\n" + tags;
    text.replace('|', '\n');
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

// Returns the first row whose display text equals the title, case included. Without a match the
// index is invalid, so callers check isValid() before reading roles from it.
QModelIndex rowWithTitle(const QAddonListModel &model, const QString &title)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data(Qt::DisplayRole).toString() == title) {
            return model.index(row);
        }
    }
    return {};
}
} // namespace

// Runs the list model over real manifests in a temporary setup: a data row is written to disk, its
// top-level folders are entered in the catalogue, the folder is scanned, and the roles of Host's
// row are compared with the expected columns.
class TestLibraryMarks : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
};

void TestLibraryMarks::marks_data()
{
    // Each addon as "path=tags", the tags' lines separated by "|"; every top-level folder is in the
    // catalogue, and the row checked is Host's.
    QTest::addColumn<QStringList>("addons");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("unneeded");
    QTest::addColumn<QString>("toolTip");

    // The tool tips expected below all start with this text, and library remarks follow on lines
    // of their own.
    const QString installed = QStringLiteral("Installed, Not backed up");
    // LibA lies two folders down inside Host and so gets no catalogue entry, yet it must satisfy
    // the dependency: 3 is at least 2. The lower-case libb must find LibB.
    QTest::newRow("all present") << QStringList{"Host=## DependsOn: LibA>=2 libb|## OptionalDependsOn: LibC",
                                                "Host/libs/LibA=## AddOnVersion: 3", "LibB=", "LibC="}
                                 << false << false << installed;
    QTest::newRow("one missing") << QStringList{"Host=## DependsOn: LibA LibGone", "LibA="} << true << false
                                 << installed + "\nMissing library: LibGone";
    QTest::newRow("one too old") << QStringList{"Host=## DependsOn: LibA>=5", "LibA=## AddOnVersion: 3"}
                                 << true << false << installed + "\nLibrary too old: LibA (needs 5, has 3)";
    // LibA's manifest holds just a title here, so its version counts as 0 and fails even the
    // lowest demand, 1.
    QTest::newRow("too old without an AddOnVersion")
        << QStringList{"Host=## DependsOn: LibA>=1", "LibA="} << true << false
        << installed + "\nLibrary too old: LibA (needs 1, has 0)";
    QTest::newRow("two problems") << QStringList{"Host=## DependsOn: LibGone LibA>=9",
                                                 "LibA=## AddOnVersion: 1"}
                                  << true << false
                                  << installed
            + "\nMissing library: LibGone\nLibrary too old: LibA (needs 9, has 1)";
    // An optional dependency that is absent must neither block the addon nor add a line to the
    // tool tip.
    QTest::newRow("optional one missing, no mark")
        << QStringList{"Host=## OptionalDependsOn: LibGone"} << false << false << installed;
    QTest::newRow("unneeded library") << QStringList{"Host=## IsLibrary: true", "Other="} << false << true
                                      << installed + "\nNot needed by any installed addon";
    // Two things are checked at once: an optional dependency is enough to make a library needed,
    // and it counts when declared by an addon below the top level. HOST also differs in case from
    // the folder Host.
    QTest::newRow("library needed optionally, by a nested addon")
        << QStringList{"Host=## IsLibrary: true", "Other/Sub=## OptionalDependsOn: HOST"} << false << false
        << installed;
    // One manifest line names Gone0 to Gone1999. The tool tip must list the first 20, Gone0 to
    // Gone19, and sum up the rest: 2000 - 20 = 1980.
    QString many = "Host=## DependsOn:";
    QStringList shown{installed};
    for (int k = 0; k < 2000; ++k) {
        many += QString(" Gone%1").arg(k);
        if (k < 20) {
            shown << QString("Missing library: Gone%1").arg(k);
        }
    }
    QTest::newRow("thousands missing, the first named")
        << QStringList{many} << true << false << (shown + QStringList{"and 1980 more"}).join('\n');
}

void TestLibraryMarks::marks()
{
    QFETCH(QStringList, addons);
    AddonFixture fixture;
    QList<QJsonObject> catalogue;
    for (const QString &addon : addons) {
        // Only the first "=" separates path from tags. From "Host=## DependsOn: LibA>=5" the path
        // is "Host", and the tags keep their ">=" because section('=', 1) returns everything after
        // that first sign.
        const QString path = addon.section('=', 0, 0);
        QVERIFY(writeAddon(fixture.addonsPath(), path, addon.section('=', 1)));
        // Nested addons exist on disk only. The catalogue entries are numbered from 1 in list
        // order, which keeps their ids distinct.
        if (!path.contains('/')) {
            catalogue << AddonFixture::entry(QString::number(catalogue.size() + 1), path, path, "1");
        }
    }

    // The model is given a pointer to this view, so the view is declared first: locals are
    // destroyed in reverse order, and the view outlives the model.
    QTreeView view;
    QAddonListModel model(fixture.settings(), &view);
    // Attached before the model is filled, so that the tester sees the row insertions and data
    // changes of both the catalogue and the scan.
    QAbstractItemModelTester tester(&model);
    model.appendCatalogue(catalogue);
    model.scanInstalledAddons();
    // The roles below depend on the scan's result, so nothing is read from the model before the
    // wait has succeeded.
    QVERIFY(waitForScan(&model));

    const QModelIndex host = rowWithTitle(model, "Host");
    QVERIFY(host.isValid());
    QTEST(host.data(QAddonListModel::LibraryProblemRole).toBool(), "blocked");
    QTEST(host.data(QAddonListModel::UnneededLibraryRole).toBool(), "unneeded");
    QTEST(host.data(Qt::ToolTipRole).toString(), "toolTip");
    QFETCH(bool, blocked);
    // In these rows no addon other than Host declares a DependsOn line, so the model's total must
    // be 1 when Host is blocked and 0 otherwise.
    QCOMPARE(model.blockedAddonCount(), blocked ? 1 : 0);
}

QTEST_MAIN(TestLibraryMarks)
#include "TestLibraryMarks.moc"
