// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "ui/MessageBox.h"

#include <QPixmap>
#include <QtTest>
#include <algorithm>

namespace {
using H = OperationsHarness;

// Both names also serve as prefixes when the tests look for the archives of these addons.
const QString own = QStringLiteral("OwnAddon");
const QString known = QStringLiteral("KnownAddon");

// A player's own addon beside one the catalogue knows.
void installBoth(H &harness)
{
    // Uses the manifest text as a whole, since listedFromTheManifest() expects the title, version
    // and author given here. What makes this addon unknown is the scan below: its catalogue holds
    // the other entry alone.
    harness.fixture.addAddon(own, "## Title: Own Addon\n## Version: 0.3\n## Author: Me\n");
    H::writeFile(harness.addonDir(own) + "/main.lua", "mine");
    harness.fixture.addAddon(known, "Known Addon", "1");
    harness.scan({AddonFixture::entry("1", known, "Known Addon", "1")});
}
} // namespace

// Addons on disk that the catalogue does not know: listed with their mark, and looked after
// like any other, except that nothing can be downloaded for them.
class TestUnknownAddons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listedFromTheManifest();
    void backedUpRestoredAndUninstalled();
    void backupInstalledIncludesThem();
};

// Boxes of an earlier test would spoil the check over the whole history in
// backedUpRestoredAndUninstalled().
void TestUnknownAddons::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestUnknownAddons::listedFromTheManifest()
{
    H harness;
    installBoth(harness);
    // Searches by folder name, so the test does not depend on how the rows are sorted. The
    // iterators come from separate rows() calls and can be compared only while those return a
    // reference to the same unchanged container.
    const auto found = std::find_if(harness.model->rows().cbegin(), harness.model->rows().cend(),
                                    [](const ItemData &item) { return item.folderName == own; });
    QVERIFY(found != harness.model->rows().cend());
    // The distance from the beginning is the row number: an addon found second gives row 1.
    const QModelIndex row = harness.model->index(static_cast<int>(found - harness.model->rows().cbegin()));
    QCOMPARE(row.data().toString(), QString("Own Addon"));
    QCOMPARE(row.data(QAddonListModel::VersionRole).toString(), QString("0.3"));
    QCOMPARE(row.data(QAddonListModel::AuthorRole).toString(), QString("Me"));
    // The mark is checked in the three ways it reaches the user or the view: the role, the tooltip
    // and the icon. The page address in between must be empty, as there is no catalogue entry to
    // take one from.
    QVERIFY(row.data(QAddonListModel::NotInCatalogueRole).toBool());
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), QString("Not in the catalogue"));
    QVERIFY(row.data(QAddonListModel::FileInfoUrlRole).toString().isEmpty());
    QVERIFY(!qvariant_cast<QPixmap>(row.data(Qt::DecorationRole)).isNull());
}

// One addon goes through three operations that build on each other: the backup holds "mine", the
// file is then changed, and only a restore from that backup can bring "mine" back before the
// uninstall removes the folder.
void TestUnknownAddons::backedUpRestoredAndUninstalled()
{
    H harness;
    installBoth(harness);
    QVERIFY(harness.select(own));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    QVERIFY(!H::entries(harness.fixture.backupPath()).isEmpty());
    QVERIFY(H::entries(harness.fixture.backupPath()).last().startsWith(own));

    // Without this change the later check would pass even if the restore did nothing.
    H::writeFile(harness.addonDir(own) + "/main.lua", "changed");
    harness.scan({AddonFixture::entry("1", known, "Known Addon", "1")});
    QVERIFY(harness.select(own));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->restoreAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    QCOMPARE(H::readFile(harness.addonDir(own) + "/main.lua"), QByteArray("mine"));

    harness.scan({AddonFixture::entry("1", known, "Known Addon", "1")});
    QVERIFY(harness.select(own));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->uninstallAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    QVERIFY(!QFileInfo::exists(harness.addonDir(own)));
    // The history was cleared before the test, so it covers all three operations. A failure that
    // left the files as expected would still show up here as a critical box.
    for (const MessageBox::Record &box : MessageBox::history()) {
        QVERIFY2(box.icon != QMessageBox::Critical, qPrintable(box.text));
    }
}

void TestUnknownAddons::backupInstalledIncludesThem()
{
    H harness;
    installBoth(harness);
    // Yes starts the backup, Ok closes the summary that follows it.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    harness.model->backupAllClicked();
    QVERIFY(harness.waitForOperations());
    QCOMPARE(MessageBox::history().last().text, QString("Backed up 2 of 2 addons."));
    const QStringList backups = H::entries(harness.fixture.backupPath());
    // The count covers everything in the backup folder. The two searches below then ask for a name
    // that starts with each addon's folder, so the order of the entries plays no part.
    QCOMPARE(backups.size(), 3);
    QVERIFY(std::any_of(backups.cbegin(), backups.cend(),
                        [](const QString &name) { return name.startsWith(own); }));
    QVERIFY(std::any_of(backups.cbegin(), backups.cend(),
                        [](const QString &name) { return name.startsWith(known); }));
}

// The mark is a QPixmap, which cannot be made without a GUI application.
QTEST_MAIN(TestUnknownAddons)
#include "TestUnknownAddons.moc"
