// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "operations/GameProcess.h"
#include "operations/ZipLimits.h"
#include "ui/MessageBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = OperationsHarness;

// Folder name, manifest base name and stem of the backup names. The title "Example Addon" has a
// blank, so a message that mixes up title and folder fails its comparison.
const QString addon = QStringLiteral("ExampleAddon");

QString manifestText()
{
    return QString::fromUtf8(AddonFixture::manifest("Example Addon", "1"));
}

// The installed addon: a file that no backup holds, and a hidden file that stays.
void install(H &harness)
{
    harness.fixture.addAddon(addon, "Example Addon", "1");
    H::writeFile(harness.addonDir(addon) + "/main.lua", "current");
    // No archive from makeBackup holds this file, so its absence after a restore shows that the
    // folder's content was replaced and not just unpacked over.
    H::writeFile(harness.addonDir(addon) + "/extra.lua", "only now");
    H::writeFile(harness.addonDir(addon) + "/.keep", "k");
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});
}

// The folder as H::tree lists it after a restore: extra.lua is gone, .keep has outlived the
// replacement though no backup holds it, and main.lua's marker tells which backup was used. The
// comparison is exact, so the order of the lines counts too.
QStringList restoredTree(const QString &marker)
{
    return {".keep=k", addon + ".txt=" + manifestText(), "main.lua=" + marker};
}

// Packs <top>/ with the manifest and main.lua holding the marker into the backup folder,
// with the real archiver the kind names.
bool makeBackup(const H &harness, const QString &fileName, const QString &kind, const QString &marker,
                const QString &top = addon)
{
    QTemporaryDir source;
    // The manifest keeps the addon's name even under another top folder: with top "Other" the
    // archive holds Other/ExampleAddon.txt, so only the folder is wrong.
    H::writeFile(source.filePath(top + '/' + addon + ".txt"), AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(source.filePath(top + "/main.lua"), marker.toUtf8());
    const QString archive = harness.backupEntry(fileName);
    if (kind == "zip") {
        // The archiver runs inside the source folder and is given the relative name, so the
        // members' paths start with the top folder and not with the temporary path.
        return H::run(source.path(), "zip", {"-q", "-r", archive, top});
    }
    // The letter picks tar's compression: j for bzip2, J for xz, z for gzip. A kind that is
    // neither tbz nor txz ends up as gzip.
    const QString flags = kind == "tbz" ? "cjf" : kind == "txz" ? "cJf" : "czf";
    return H::run(source.path(), "tar", {flags, archive, top});
}

// Moves the entry's modification time that many minutes into the past.
bool age(const QString &path, int minutes)
{
    // Works on whole seconds since the epoch, which touch takes after an "@": 60 minutes gives a
    // time 3600 seconds back. Age a plain copy only after its files are written, since adding an
    // entry to a folder renews the folder's own time.
    const qint64 when = QDateTime::currentSecsSinceEpoch() - 60 * minutes;
    return H::run(QFileInfo(path).absolutePath(), "touch", {"-d", "@" + QString::number(when), path});
}

// The date is read from the backup when this is called, so the expected text holds only while the
// backup is there with its time unchanged, also after the restore.
QString question(const H &harness, const QString &backupName)
{
    const QString date
        = QFileInfo(harness.backupEntry(backupName)).lastModified().toString("yyyy-MM-dd HH:mm");
    return "Restore Example Addon from " + backupName + " (" + date + ")?";
}

QString savedCopy(const H &harness)
{
    return harness.backupEntry("SavedVariables/" + addon + ".lua");
}

QString gameFile(const H &harness)
{
    return harness.savedVarsPath() + '/' + addon + ".lua";
}

// The date shown is that of the backed up copy, not of the game's current file, which is the one
// to be kept under the .before-restore name.
QString settingsOption(const H &harness)
{
    const QString date = QFileInfo(savedCopy(harness)).lastModified().toString("yyyy-MM-dd HH:mm");
    return "Also bring back the saved settings from " + addon + ".lua (" + date
        + "); the current file is kept as " + addon + ".lua.before-restore";
}

// A /proc/<pid>/cmdline: the arguments, each ended by a zero byte.
QByteArray commandLine(const QStringList &arguments)
{
    QByteArray line;
    for (const QString &argument : arguments) {
        // The zero byte is appended as a character and counts towards the length: {"a", "b"} gives
        // the four bytes a, 0, b, 0.
        line += argument.toUtf8() + '\0';
    }
    return line;
}

// The game's saved variables folder after a restore: the game's file and what was kept beside it.
QStringList gameFiles(const QByteArray &current, const QByteArray &before = QByteArray())
{
    QStringList files{addon + ".lua=" + QString::fromUtf8(current)};
    // Null and empty differ here: a null array means that nothing was put aside, while an empty
    // one that is not null would expect an empty .before-restore file.
    if (!before.isNull()) {
        // The kept file goes first because the lines are in text order: after the common
        // "ExampleAddon.lua", '.' sorts before '='.
        files.prepend(addon + ".lua.before-restore=" + QString::fromUtf8(before));
    }
    return files;
}

// Answers the confirmation with Yes, ticking its saved-settings option as asked, and a following
// box with the given answer.
void restoreSelected(H &harness, QMessageBox::StandardButton next = QMessageBox::NoButton,
                     bool tickSavedSettings = false)
{
    QVERIFY(harness.select(addon));
    // Answers are set before the click, in the order the boxes come up: first the confirmation,
    // then the box that may follow. NoButton for the second means that the test expects no further
    // box.
    MessageBox::setNextAnswer(QMessageBox::Yes, tickSavedSettings);
    if (next != QMessageBox::NoButton) {
        MessageBox::setNextAnswer(next);
    }
    harness.model->restoreAddonClicked(harness.selected());
    // A restore goes on after the click returns, so the files, spies and message history are to be
    // read only after this wait. A failed check in this helper returns from the helper alone; the
    // calling test still runs its remaining lines.
    QVERIFY(harness.waitForOperations());
}
} // namespace

// Each test makes its own harness with its own folders, puts a backup in place, restores through
// the list model and then compares files and message history. The state shared between tests is
// process-wide: the prepared answers, the history, the zip limits and the process folder. init()
// resets it before each data row.
class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void restoreFromArchive_data();
    void restoreFromArchive();
    void strayBlanksInStoredTemplate_data();
    void strayBlanksInStoredTemplate();
    void plainCopyBringsBackSavedVariables();
    void newestOwnBackupChosen_data();
    void newestOwnBackupChosen();
    void blankTwinsKeepTheirOwnBackups();
    void savedVariablesBroughtBack_data();
    void savedVariablesBroughtBack();
    void savedVariablesRoundTrip();
    void gameRunningKeepsSavedVariables_data();
    void gameRunningKeepsSavedVariables();
    void sevenZipLeftAlone();
    void untrustedArchiveLeavesFolder_data();
    void untrustedArchiveLeavesFolder();
    void zipBeyondBoundsRefused_data();
    void zipBeyondBoundsRefused();
    void nameWithBlanksFoundAgain();
    void linkedAddonFolderRefused();
    void cleanup();

private:
    // No process of this machine counts as the game unless a test writes one here.
    QTemporaryDir procRoot;
};

void TestRestore::init()
{
    // The tests count the boxes in the history, and some prepare an answer for a box that does not
    // come up, so nothing of either may carry over into the next row.
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
    // zipBeyondBoundsRefused lowers or lifts these limits for the whole process; the default ones
    // apply again from here.
    ZipLimits::setCurrent(ZipLimits());
    // The folder is emptied by removing and making it again, since procRoot lives as long as the
    // test object. Otherwise the 4242/cmdline of one row would still count as a running game in
    // the next.
    QVERIFY(QDir(procRoot.path()).removeRecursively() && QDir().mkpath(procRoot.path()));
    GameProcess::setProcRoot(procRoot.path());
}

// Qt Test calls this after each row, a failed one included, so the process folder set in init()
// does not stay in use after its test.
void TestRestore::cleanup()
{
    GameProcess::setProcRoot(QString());
}

// The kind picks the archiver, the file name only the suffix. The two gzip rows pack alike, so
// they differ just in whether the suffix .tgz or .tar.gz is recognised.
void TestRestore::restoreFromArchive_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");

    QTest::newRow("tgz") << "ExampleAddon.tgz"
                         << "tgz";
    QTest::newRow("tar.gz") << "ExampleAddon.tar.gz"
                            << "tgz";
    QTest::newRow("tar.bz2") << "ExampleAddon.tar.bz2"
                             << "tbz";
    QTest::newRow("tar.xz") << "ExampleAddon.tar.xz"
                            << "txz";
    QTest::newRow("zip") << "ExampleAddon.zip"
                         << "zip";
}

void TestRestore::restoreFromArchive()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    H harness;
    install(harness);
    QVERIFY(makeBackup(harness, fileName, kind, "backed"));
    // The spies must exist before the restore starts, as they record only what is emitted from
    // then on.
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness);

    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("backed"));
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text, question(harness, fileName));
    QCOMPARE(H::percents(percent),
             (QStringList{"1/100 Restoring single addon", "100/100 Restoring single addon"}));
    // One external command for the whole restore, the unpacking; a plain copy needs none, as
    // plainCopyBringsBackSavedVariables checks.
    QCOMPARE(commands.count(), 1);
    // Nothing but the addon is left in the addons folder, so whatever the restore unpacked or set
    // aside there on the way is gone again.
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{addon});
}

// Settings stored by earlier versions may hold templates with stray blanks.
void TestRestore::strayBlanksInStoredTemplate_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");

    // Splitting "tar xvf " at every single blank would give an empty last argument, which tar
    // would take for a file name. The other rows put such gaps in front, in the middle, or use a
    // tab.
    QTest::newRow("trailing blank") << "tarExtractCommand"
                                    << "tar xvf "
                                    << "ExampleAddon.tgz"
                                    << "tgz";
    QTest::newRow("leading and doubled blanks") << "tarExtractCommand"
                                                << "  tar   xvf"
                                                << "ExampleAddon.tgz"
                                                << "tgz";
    QTest::newRow("tab") << "tarExtractCommand"
                         << "tar\txvf"
                         << "ExampleAddon.tgz"
                         << "tgz";
    QTest::newRow("zip, trailing blank") << "zipExtractCommand"
                                         << "unzip -o "
                                         << "ExampleAddon.zip"
                                         << "zip";
}

void TestRestore::strayBlanksInStoredTemplate()
{
    QFETCH(QString, key);
    QFETCH(QString, command);
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    H harness;
    harness.setSetting(key, command);
    install(harness);
    QVERIFY(makeBackup(harness, fileName, kind, "backed"));
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    // Ok stands ready for an error box; the history size of 1 below shows that only the question
    // came up.
    restoreSelected(harness, QMessageBox::Ok);

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("backed"));
    QCOMPARE(commands.count(), 1);
}

// Both kinds of backup are there, the zip aged by an hour and the plain copy just written, so the
// marker "plain" shows that the newer one won. The tick then replaces the game's "damaged" file by
// "backed" and keeps the former beside it.
void TestRestore::plainCopyBringsBackSavedVariables()
{
    H harness;
    harness.setSetting("backupSaved", true);
    install(harness);
    QVERIFY(makeBackup(harness, "ExampleAddon.zip", "zip", "archive"));
    QVERIFY(age(harness.backupEntry("ExampleAddon.zip"), 60));
    H::writeFile(harness.backupEntry(addon + '/' + addon + ".txt"),
                 AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(harness.backupEntry(addon + "/main.lua"), "plain");
    H::writeFile(savedCopy(harness), "backed");
    H::writeFile(gameFile(harness), "damaged");
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness, QMessageBox::NoButton, true);

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text, question(harness, addon));
    QCOMPARE(MessageBox::history().first().option, settingsOption(harness));
    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("plain"));
    QCOMPARE(H::tree(harness.savedVarsPath()), gameFiles("backed", "damaged"));
    QCOMPARE(commands.count(), 0);
}

void TestRestore::newestOwnBackupChosen_data()
{
    QTest::addColumn<QStringList>("backups"); // oldest first; "/" marks a plain copy
    QTest::addColumn<QString>("restored");

    QTest::newRow("switched archivers: newer zip over older tgz")
        << QStringList{"ExampleAddon.tgz", "ExampleAddon.zip"} << "ExampleAddon.zip";
    QTest::newRow("switched archivers: newer tgz over older zip")
        << QStringList{"ExampleAddon.zip", "ExampleAddon.tgz"} << "ExampleAddon.tgz";
    // Both siblings begin with this addon's name and are newer: the three are aged 30, 20 and 10
    // minutes, yet the oldest is the one to restore. Matching by prefix alone would pick a wrong
    // one.
    QTest::newRow("sibling with a longer name is not this addon")
        << QStringList{"ExampleAddon.tar.xz", "ExampleAddon-Extra.tar.xz", "ExampleAddonExtra.zip"}
        << "ExampleAddon.tar.xz";
    QTest::newRow("plain copy newer than the archive") << QStringList{"ExampleAddon.zip", "/"} << "/";
    QTest::newRow("archive newer than the plain copy")
        << QStringList{"/", "ExampleAddon.zip"} << "ExampleAddon.zip";
    // One name differs only by case and one only by a suffix to the stem; neither counts as this
    // addon's. The empty result tells the test to expect the error.
    QTest::newRow("only others' backups")
        << QStringList{"Other.zip", "exampleaddon.zip", "ExampleAddon-old.zip"} << QString();
}

void TestRestore::newestOwnBackupChosen()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, restored);
    H harness;
    install(harness);
    const QStringList before = H::tree(harness.addonDir(addon));
    for (int i = 0; i < backups.size(); ++i) {
        const QString name = backups.at(i) == "/" ? addon : backups.at(i);
        if (backups.at(i) == "/") {
            H::writeFile(harness.backupEntry(addon + '/' + addon + ".txt"),
                         AddonFixture::manifest("Example Addon", "1"));
            // The marker is the backup's own name, here and for the archives below, so the
            // restored main.lua tells which one was taken.
            H::writeFile(harness.backupEntry(addon + "/main.lua"), name.toUtf8());
        } else {
            QVERIFY(makeBackup(harness, name,
                               name.endsWith(".zip")       ? "zip"
                                   : name.endsWith(".tgz") ? "tgz"
                                                           : "txz",
                               name));
        }
        // Spaces the backups ten minutes apart, the first being the oldest: of two, the first is
        // 20 minutes old and the second 10. Without this, files written within the same moment
        // would have no clear order.
        QVERIFY(age(harness.backupEntry(name), 10 * (backups.size() - i)));
    }

    restoreSelected(harness, QMessageBox::Ok);

    // With no backup of its own the addon stays as it was, and the single box is the error itself:
    // the question is not asked first.
    if (restored.isEmpty()) {
        QCOMPARE(H::tree(harness.addonDir(addon)), before);
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
        QCOMPARE(MessageBox::history().first().text,
                 "Could not restore Example Addon: the backup folder " + harness.fixture.backupPath()
                     + " holds no backup of it.");
        return;
    }
    const QString chosen = restored == "/" ? addon : restored;
    QCOMPARE(MessageBox::history().first().text, question(harness, chosen));
    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree(chosen));
}

// "My Addon" and "MyAddon" would both be backed up as MyAddon.tgz.
void TestRestore::blankTwinsKeepTheirOwnBackups()
{
    H harness;
    const QStringList twins = {"My Addon", "MyAddon"};
    QList<QJsonObject> entries;
    for (const QString &twin : twins) {
        harness.fixture.addAddon(twin, twin, "1");
        // Each twin's file names its owner, so a restore from the other's backup shows in the
        // content.
        H::writeFile(harness.addonDir(twin) + "/main.lua", "state of " + twin.toUtf8());
        entries.append(AddonFixture::entry(twin, twin, twin, "1"));
    }
    harness.scan(entries);
    for (const QString &twin : twins) {
        QVERIFY(harness.select(twin));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        harness.model->backupAddonClicked(harness.selected());
        QVERIFY(harness.waitForOperations());
    }
    // Two backups under different names and the .history entry that nameWithBlanksFoundAgain also
    // lists. Had the twins shared one name, there would be only two entries.
    QCOMPARE(H::entries(harness.fixture.backupPath()).size(), 3);
    QVERIFY(H::entries(harness.fixture.backupPath()).contains("MyAddon.tgz"));

    // The restores start only once both backups are made. Had the second backup replaced the
    // first, "My Addon" would come back here with "state of MyAddon".
    for (const QString &twin : twins) {
        H::writeFile(harness.addonDir(twin) + "/main.lua", "broken");
        harness.scan({});
        QVERIFY(harness.select(twin));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        harness.model->restoreAddonClicked(harness.selected());
        QVERIFY(harness.waitForOperations());
        QCOMPARE(H::readFile(harness.addonDir(twin) + "/main.lua"), "state of " + twin.toUtf8());
    }
}

void TestRestore::savedVariablesBroughtBack_data()
{
    QTest::addColumn<bool>("backupSaved");
    // Null means that the game has no file of its own; the test then writes none.
    QTest::addColumn<QByteArray>("gameBefore");
    QTest::addColumn<bool>("asked"); // the question's saved-settings option
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QStringList>("gameAfter");

    // With no current file there is nothing to lose, so the copy is brought back without offering
    // the option, although the tick is off.
    QTest::newRow("filled in when missing") << true << QByteArray() << false << false << gameFiles("backed");
    QTest::newRow("ticked replaces, keeping the current file")
        << true << QByteArray("damaged") << true << true << gameFiles("backed", "damaged");
    QTest::newRow("unticked keeps the current file")
        << true << QByteArray("game") << true << false << gameFiles("game");
    // The backed up copy exists in this row too, as the test writes it each time; with the setting
    // off it is not used and the game's folder stays empty.
    QTest::newRow("left alone when off") << false << QByteArray() << false << false << QStringList();
}

void TestRestore::savedVariablesBroughtBack()
{
    QFETCH(bool, backupSaved);
    QFETCH(QByteArray, gameBefore);
    QFETCH(bool, asked);
    QFETCH(bool, ticked);
    QFETCH(QStringList, gameAfter);
    H harness;
    harness.setSetting("backupSaved", backupSaved);
    install(harness);
    QVERIFY(makeBackup(harness, "ExampleAddon.tgz", "tgz", "backed"));
    H::writeFile(savedCopy(harness), "backed");
    // The game's folder exists in every row, also in those where its file is missing.
    QDir().mkpath(harness.savedVarsPath());
    if (!gameBefore.isNull()) {
        H::writeFile(gameFile(harness), gameBefore);
    }

    restoreSelected(harness, QMessageBox::NoButton, ticked);

    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("backed"));
    QCOMPARE(MessageBox::history().size(), 1);
    // An empty option means that the question had no tick box at all, which differs from one left
    // unticked.
    QCOMPARE(MessageBox::history().first().option, asked ? settingsOption(harness) : QString());
    QCOMPARE(H::tree(harness.savedVarsPath()), gameAfter);
}

// Through the real backup: the damaged file is what a restore puts aside, and the good copy
// outlives one backup of a damaged file.
void TestRestore::savedVariablesRoundTrip()
{
    H harness;
    harness.setSetting("backupSaved", true);
    install(harness);
    H::writeFile(gameFile(harness), "good");
    QVERIFY(harness.select(addon));
    // The first backup stores "good", before the game's file is overwritten with "damaged".
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    H::writeFile(gameFile(harness), "damaged");

    restoreSelected(harness, QMessageBox::NoButton, true);

    QCOMPARE(H::tree(harness.savedVarsPath()), gameFiles("good", "damaged"));
    H::writeFile(gameFile(harness), "damaged again");
    QVERIFY(harness.select(addon));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    // The second backup moved the stored "good" to .lua.previous before it stored "damaged again".
    // The "damaged" in between was never backed up; it went to the game's folder as
    // .before-restore.
    QCOMPARE(H::tree(harness.backupEntry("SavedVariables")),
             (QStringList{addon + ".lua.previous=good", addon + ".lua=damaged again"}));
}

void TestRestore::gameRunningKeepsSavedVariables_data()
{
    QTest::addColumn<QByteArray>("cmdline");
    QTest::addColumn<bool>("running");

    // The first argument is WINE's loader, so the game is found only by looking at the later ones
    // and by splitting the path at backslashes.
    QTest::newRow("under WINE, Windows path") << commandLine(
        {"/usr/bin/wine64-preloader",
         "C:\\Program Files (x86)\\Zenimax Online\\The Elder Scrolls Online\\game\\client\\eso64.exe"})
                                              << true;
    QTest::newRow("Unix path, other case") << commandLine({"/games/eso/game/client/ESO.EXE"}) << true;
    // "reso.exe" ends in "eso.exe" and "notes-eso64.exe" in "eso64.exe", so a comparison of
    // endings would take them for the game. The whole last part of the path has to match, ignoring
    // case.
    QTest::newRow("names only ending like it")
        << commandLine({"/usr/bin/reso.exe", "notes-eso64.exe"}) << false;
}

void TestRestore::gameRunningKeepsSavedVariables()
{
    QFETCH(QByteArray, cmdline);
    QFETCH(bool, running);
    H harness;
    harness.setSetting("backupSaved", true);
    install(harness);
    QVERIFY(makeBackup(harness, "ExampleAddon.tgz", "tgz", "backed"));
    H::writeFile(savedCopy(harness), "backed");
    H::writeFile(gameFile(harness), "game");
    // A process that is not the game stands beside the one under test, in the layout of /proc with
    // a folder for each process number.
    H::writeFile(procRoot.filePath("1/cmdline"), "/sbin/init");
    H::writeFile(procRoot.filePath("4242/cmdline"), cmdline);

    // The tick is asked for in all rows, but a running game leaves no option to tick. An
    // information box follows the question then, hence the second answer.
    restoreSelected(harness, running ? QMessageBox::Ok : QMessageBox::NoButton, true);

    // The running game holds back only the saved settings; the addon's own files are restored
    // either way.
    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("backed"));
    QCOMPARE(MessageBox::history().size(), running ? 2 : 1);
    QCOMPARE(MessageBox::history().first().option, running ? QString() : settingsOption(harness));
    if (running) {
        QCOMPARE(MessageBox::history().last().title, QString("Info"));
        QCOMPARE(MessageBox::history().last().text,
                 QString("Close the game first: it rewrites its saved settings when you log out."));
        QCOMPARE(H::tree(harness.savedVarsPath()), gameFiles("game"));
    } else {
        QCOMPARE(H::tree(harness.savedVarsPath()), gameFiles("backed", "game"));
    }
}

void TestRestore::sevenZipLeftAlone()
{
    H harness;
    install(harness);
    const QStringList before = H::tree(harness.addonDir(addon));
    // The length is given because the bytes contain a zero: without it the array would end before
    // that byte, after 6 of the 8.
    H::writeFile(harness.backupEntry("ExampleAddon.7z"),
                 QByteArray("7z\xbc\xaf\x27\x1c\x00\x04", 8) + "rest");
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness);

    QCOMPARE(H::tree(harness.addonDir(addon)), before);
    QCOMPARE(commands.count(), 0);
    // The only box is the error: the archive is turned down before any question is asked and
    // before a command runs.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Fatal"));
}

void TestRestore::untrustedArchiveLeavesFolder_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("text");

    QTest::newRow("without the folder")
        << "other folder"
        << "Could not restore Example Addon: the archive does not hold the folder ExampleAddon.";
    QTest::newRow("damaged halfway")
        << "damaged"
        << "Could not restore Example Addon: the archive could not be unpacked completely.";
    QTest::newRow("holding a link") << "link"
                                    << "Could not restore Example Addon: the archive holds a symbolic link.";
}

void TestRestore::untrustedArchiveLeavesFolder()
{
    QFETCH(QString, problem);
    QFETCH(QString, text);
    H harness;
    install(harness);
    const QStringList before = H::tree(harness.addonDir(addon));
    const QString archive = harness.backupEntry("ExampleAddon.zip");
    QTemporaryDir source;
    H::writeFile(source.filePath("ExampleAddon/a.lua"), "first member");
    H::writeFile(source.filePath("ExampleAddon/b.lua"), "second member");
    if (problem == "other folder") {
        // Packs a folder of its own and leaves the two files above unused. The archive is intact
        // and even holds the manifest, but under Other/.
        QVERIFY(makeBackup(harness, "ExampleAddon.zip", "zip", "x", "Other"));
    } else if (problem == "damaged") {
        // -0 stores the files uncompressed, so the text "second member" stands literally in the
        // archive, where H::damage can find it.
        QVERIFY(H::run(source.path(), "zip", {"-q", "-0", "-r", archive, "ExampleAddon"}));
        QVERIFY(H::damage(archive, "second member"));
    } else {
        QVERIFY(QFile::link("/etc/passwd", source.filePath("ExampleAddon/passwd")));
        // -y packs the link itself. Without it zip would follow the link and store the target's
        // content as an ordinary file, and there would be no link to refuse.
        QVERIFY(H::run(source.path(), "zip", {"-q", "-y", "-r", archive, "ExampleAddon"}));
    }

    restoreSelected(harness, QMessageBox::Ok);

    // The whole folder is compared, extra.lua included, so a restore that removes the old files
    // before it has checked the archive would fail here.
    QCOMPARE(H::tree(harness.addonDir(addon)), before);
    // The question comes first and the error second: these problems show only after the user has
    // agreed to the restore.
    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().last().text, text);
}

void TestRestore::zipBeyondBoundsRefused_data()
{
    QTest::addColumn<qulonglong>("entries");
    QTest::addColumn<QString>("reason");

    const ZipLimits real;
    // The number goes through QLocale because the message shows it with the language's digit
    // grouping.
    QTest::newRow("beyond the ratio at the real bounds")
        << real.entries
        << "the archive would unpack to more than " + QLocale().toString(real.ratio) + " times its size";
    // The archive has three entries, as zip -r also stores the folder itself: ExampleAddon/,
    // ExampleAddon.txt and blank.dds. That is one more than the 2 allowed.
    QTest::newRow("too many entries") << qulonglong(2) << "the archive holds more than 2 files and folders";
}

void TestRestore::zipBeyondBoundsRefused()
{
    QFETCH(qulonglong, entries);
    QFETCH(QString, reason);
    H harness;
    install(harness);
    const QStringList before = H::tree(harness.addonDir(addon));
    QTemporaryDir source;
    H::writeFile(source.filePath(addon + '/' + addon + ".txt"), AddonFixture::manifest("Example Addon", "1"));
    // 10 << 20 is 10,485,760 zero bytes, which deflate shrinks to about a thousandth, so a small
    // archive unpacks to very many times its size.
    H::writeFile(source.filePath(addon + "/blank.dds"), QByteArray(10 << 20, '\0'));
    QVERIFY(H::run(source.path(), "zip", {"-q", "-r", harness.backupEntry("ExampleAddon.zip"), addon}));
    ZipLimits limits;
    limits.entries = entries;
    // The same archive breaks the ratio as well, so for the row about entries that bound is lifted
    // to the largest number; otherwise the reason given could be the wrong one. The other row
    // keeps the default ratio.
    if (entries != ZipLimits().entries) {
        limits.ratio = std::numeric_limits<quint64>::max();
    }
    ZipLimits::setCurrent(limits);
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness, QMessageBox::Ok);

    QCOMPARE(H::tree(harness.addonDir(addon)), before);
    // No command finished, so the limits were checked before the unpacking was started.
    QCOMPARE(commands.count(), 0);
    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().last().text, "Could not restore Example Addon: " + reason + '.');
}

void TestRestore::nameWithBlanksFoundAgain()
{
    H harness;
    harness.fixture.addAddon("My Addon", "My Addon", "1");
    H::writeFile(harness.addonDir("My Addon") + "/main.lua", "saved state");
    harness.scan({AddonFixture::entry("1", "My Addon", "My Addon", "1")});
    QVERIFY(harness.select("My Addon"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    // The blank is dropped from the archive's name. The restore below has to find MyAddon.tgz
    // again for the folder "My Addon" by the same rule.
    QCOMPARE(H::entries(harness.fixture.backupPath()), (QStringList{".history", "MyAddon.tgz"}));
    H::writeFile(harness.addonDir("My Addon") + "/main.lua", "broken");
    MessageBox::setNextAnswer(QMessageBox::Yes);

    harness.model->restoreAddonClicked(harness.selected());

    QVERIFY(harness.waitForOperations());

    QCOMPARE(H::readFile(harness.addonDir("My Addon") + "/main.lua"), QByteArray("saved state"));
}

// The addon folder is a link to a folder elsewhere, so install() is not used here, as it would
// make a real folder. The backup itself is sound, which leaves the link as the only reason to
// refuse.
void TestRestore::linkedAddonFolderRefused()
{
    H harness;
    QTemporaryDir workCopy;
    H::writeFile(workCopy.filePath(addon + ".txt"), AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(workCopy.filePath("main.lua"), "mine");
    QVERIFY(QFile::link(workCopy.path(), harness.addonDir(addon)));
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});
    QVERIFY(makeBackup(harness, "ExampleAddon.zip", "zip", "backed"));

    restoreSelected(harness, QMessageBox::Ok);

    // Both ends are checked: the link is still a link and not a new folder in its place, and the
    // file it leads to was not written through it.
    QVERIFY(QFileInfo(harness.addonDir(addon)).isSymLink());
    QCOMPARE(H::readFile(workCopy.filePath("main.lua")), QByteArray("mine"));
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().last().text,
             "The addon folder " + harness.addonDir(addon) + " is a symbolic link and is not replaced.");
}

QTEST_MAIN(TestRestore)
#include "TestRestore.moc"
