// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModalAnswerer.h"
#include "OperationsHarness.h"
#include "model/AddonManifest.h"
#include "model/QAddonListModel.h"
#include "operations/InstalledVersions.h"
#include "ui/MessageBox.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {
using H = OperationsHarness;

// Folder name of the addon under test. The manifest and the backup archive are named after it too,
// while the messages use the title "Example Addon" with a space.
const QString addon = QStringLiteral("ExampleAddon");

// Puts the addon on disk first and scans afterwards, so that the model has a row to select. The
// dot file makes sure that a removal has to deal with hidden entries as well: one left behind
// would keep the folder from going.
void installAddon(H &harness)
{
    harness.fixture.addAddon(addon, "Example Addon", "1");
    H::writeFile(harness.addonDir(addon) + "/.hidden", "h");
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});
}

// Answers the confirmation with Yes, and a following box with the given answer.
void uninstallSelected(H &harness, QMessageBox::StandardButton next = QMessageBox::NoButton)
{
    // A failed QVERIFY returns from this helper and not from the test that called it. The test is
    // marked as failed but its own checks still run.
    QVERIFY(harness.select(addon));
    // Answers are queued before the click because the confirmation is asked while the click is
    // handled. They are used in order, so the one for a following box comes second.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    if (next != QMessageBox::NoButton) {
        MessageBox::setNextAnswer(next);
    }
    harness.model->uninstallAddonClicked(harness.selected());
    // The files may be checked only after this wait, since the removal runs as a queued operation.
    QVERIFY(harness.waitForOperations());
}
} // namespace

// Each test lays out an AddOns folder, uninstalls through the model as the window does, and then
// checks two things: what is left on disk and which boxes were shown. A plain uninstall shows the
// confirmation and nothing more, so a second box means a reported failure.
class TestUninstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void onlyYesDeletes_data();
    void onlyYesDeletes();
    void missingFolderIsNoError();
    void removesOnlyTheAddonFolders();
    void linkedFolderLosesOnlyTheLink();
    void lockedFolderRefused_data();
    void lockedFolderRefused();
    void leftoversReported();
};

// Qt Test calls this before each test and each data row. Queued answers and the history are static
// and outlive a test, so an unused answer would otherwise reply to a box of the next one.
void TestUninstall::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestUninstall::onlyYesDeletes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    // The real box, closed with the Escape key.
    QTest::newRow("Escape") << int(QMessageBox::Escape) << false;
}

// Clicks by itself instead of using uninstallSelected(), which would answer Yes every time.
void TestUninstall::onlyYesDeletes()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    H harness;
    installAddon(harness);
    QVERIFY(harness.select(addon));
    // Presses Escape in a box that is really on screen. It has to be in place before the click,
    // which does not return while such a box is open.
    ModalAnswerer escape([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
    if (answer != QMessageBox::Escape) {
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    }

    harness.model->uninstallAddonClicked(harness.selected());

    QVERIFY(harness.waitForOperations());

    // Holds in both directions: the Escape row must have opened a real box, and in the Yes and No
    // rows the queued answer must have kept it from opening.
    QCOMPARE(escape.answered(), answer == QMessageBox::Escape);
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Info"));
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you really want to delete this addon: Example Addon?"));
    QCOMPARE(QFileInfo::exists(harness.addonDir(addon)), !deleted);
}

void TestUninstall::missingFolderIsNoError()
{
    H harness;
    installAddon(harness);
    // The folder goes after the scan, so the model still lists an addon that is no longer there.
    QVERIFY(QDir(harness.addonDir(addon)).removeRecursively());

    uninstallSelected(harness);

    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY(H::entries(harness.fixture.addonsPath()).isEmpty());
}

void TestUninstall::removesOnlyTheAddonFolders()
{
    H harness;
    QTemporaryDir outside;
    H::writeFile(outside.filePath("keep.lua"), "k");
    harness.fixture.addAddon(addon, "Example Addon", "1");
    // A link inside the addon that points out of the AddOns folder. Removing must delete the link
    // without following it, or keep.lua would be lost.
    QVERIFY(QFile::link(outside.path(), harness.addonDir(addon) + "/linked"));
    harness.fixture.addAddon("ExampleAddonLib", "Example Addon Lib", "1");
    H::writeFile(harness.addonDir("ExampleAddonLib") + "/lib.lua", "lib");
    // Records ExampleAddonLib as a folder that came with this addon's install. The temporary
    // object writes the record to the default file, which has to happen before the scan and the
    // uninstall below.
    QVERIFY(InstalledVersions(harness.fixture.addonsPath(), versionTextOf)
                .store(addon, {"1", "1", {"ExampleAddonLib"}}));
    // The next three files must survive: a folder that belongs to no record or entry of this
    // addon, its backup and its saved settings.
    H::writeFile(harness.addonDir("OtherAddon") + "/other.lua", "other");
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "backup");
    H::writeFile(harness.savedVarsPath() + "/ExampleAddon.lua", "saved");
    QJsonObject entry = AddonFixture::entry("1", addon, "Example Addon", "1");
    entry.insert("UIDir", QJsonArray{addon, "ExampleAddonLib"});
    harness.scan({entry});

    uninstallSelected(harness);

    // The further folder the install put in place goes with the addon; an unlisted one stays.
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{"OtherAddon"});
    QCOMPARE(H::tree(outside.path()), QStringList{"keep.lua=k"});
    QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList{"ExampleAddon.tgz"});
    QVERIFY(QFileInfo::exists(harness.savedVarsPath() + "/ExampleAddon.lua"));
}

void TestUninstall::linkedFolderLosesOnlyTheLink()
{
    H harness;
    QTemporaryDir workCopy;
    H::writeFile(workCopy.filePath(addon + ".txt"), AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(workCopy.filePath("main.lua"), "mine");
    // Here the addon folder itself is the link, as when a developer works on a copy elsewhere. The
    // files compared at the end are those of the work copy.
    QVERIFY(QFile::link(workCopy.path(), harness.addonDir(addon)));
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});

    uninstallSelected(harness);

    QVERIFY(H::entries(harness.fixture.addonsPath()).isEmpty());
    QCOMPARE(H::tree(workCopy.path()),
             (QStringList{addon + ".txt=" + QString::fromUtf8(AddonFixture::manifest("Example Addon", "1")),
                          "main.lua=mine"}));
}

void TestUninstall::lockedFolderRefused_data()
{
    QTest::addColumn<QString>("locked"); // below the AddOns folder; empty for the AddOns folder itself

    QTest::newRow("read-only sub-folder") << addon + "/textures";
    // The addon can be emptied in this case, but its folder cannot be taken out of the AddOns
    // folder. The empty value is turned into the AddOns path by the test.
    QTest::newRow("read-only AddOns folder") << QString();
}

// Removing stops at the first folder it cannot change: the addon would be left half-emptied.
void TestUninstall::lockedFolderRefused()
{
    QFETCH(QString, locked);
    H harness;
    installAddon(harness);
    H::writeFile(harness.addonDir(addon) + "/main.lua", "m");
    H::writeFile(harness.addonDir(addon) + "/textures/icon.dds", "i");
    const QString lockedPath = locked.isEmpty() ? harness.fixture.addonsPath() : harness.addonDir(locked);
    const QStringList before = H::tree(harness.fixture.addonsPath());
    if (!H::setUnmovable(lockedPath, true)) {
        QSKIP("This system cannot make a folder unchangeable.");
    }
    // Declared after the harness and the path, so it is destroyed before them: the folder is
    // unlocked in time for the harness to clear its files, also when a check fails and returns
    // early.
    const auto unlock = qScopeGuard([&lockedPath] { H::setUnmovable(lockedPath, false); });

    uninstallSelected(harness, QMessageBox::Ok);

    // The whole tree is compared, so the obstacle must be found before the first file is deleted,
    // even when it sits in a sub-folder.
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().last().text,
             "Could not uninstall Example Addon: the folder " + lockedPath + " cannot be changed.");
}

// A file that cannot go although its folder can be changed: only root can make one.
void TestUninstall::leftoversReported()
{
    if (geteuid() != 0) {
        QSKIP("Only root can make a file that its writable folder cannot lose.");
    }
    H harness;
    installAddon(harness);
    // The folder stays changeable, so the refusal tested above does not apply: the removal starts,
    // and this one file resists it.
    const QString stuck = harness.addonDir(addon) + "/stuck.lua";
    H::writeFile(stuck, "s");
    if (!H::setUnmovable(stuck, true)) {
        QSKIP("This system cannot make a file unchangeable.");
    }
    const auto unlock = qScopeGuard([&stuck] { H::setUnmovable(stuck, false); });

    uninstallSelected(harness, QMessageBox::Ok);

    // The manifest and .hidden are gone, so the removal went on past the file it could not delete.
    // The message then has to name what is left.
    QCOMPARE(H::entries(harness.addonDir(addon)), QStringList{"stuck.lua"});
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().last().text,
             "Could not uninstall Example Addon: the folder " + harness.addonDir(addon)
                 + " still holds stuck.lua.");
}

// Needs the full widget application, because one test sends a key to a real message box.
QTEST_MAIN(TestUninstall)
#include "TestUninstall.moc"
