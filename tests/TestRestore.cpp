#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "operations/ZipLimits.h"
#include "ui/MessageBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = OperationsHarness;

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
    H::writeFile(harness.addonDir(addon) + "/extra.lua", "only now");
    H::writeFile(harness.addonDir(addon) + "/.keep", "k");
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});
}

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
    H::writeFile(source.filePath(top + '/' + addon + ".txt"), AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(source.filePath(top + "/main.lua"), marker.toUtf8());
    const QString archive = harness.backupEntry(fileName);
    if (kind == "zip") {
        return H::run(source.path(), "zip", {"-q", "-r", archive, top});
    }
    const QString flags = kind == "tbz" ? "cjf" : kind == "txz" ? "cJf" : "czf";
    return H::run(source.path(), "tar", {flags, archive, top});
}

// Answers the confirmation with Yes, and a following box with the given answer.
void restoreSelected(H &harness, QMessageBox::StandardButton next = QMessageBox::NoButton)
{
    QVERIFY(harness.select(addon));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    if (next != QMessageBox::NoButton) {
        MessageBox::setNextAnswer(next);
    }
    harness.model->restoreAddonClicked();
}
} // namespace

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void restoreFromArchive_data();
    void restoreFromArchive();
    void strayBlanksInStoredTemplate_data();
    void strayBlanksInStoredTemplate();
    void plainCopyWinsAndLeavesSavedVariables();
    void prefixChoice_data();
    void prefixChoice();
    void savedVariablesOnlyFilledIn_data();
    void savedVariablesOnlyFilledIn();
    void sevenZipLeftAlone();
    void untrustedArchiveLeavesFolder_data();
    void untrustedArchiveLeavesFolder();
    void zipBeyondBoundsRefused_data();
    void zipBeyondBoundsRefused();
    void nameWithBlanksFoundAgain();
    void linkedAddonFolderRefused();
};

void TestRestore::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
    ZipLimits::setCurrent(ZipLimits());
}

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
    QTest::newRow("MIME type gives zip") << "ExampleAddon-2.0.zip"
                                         << "zip";
    QTest::newRow("MIME type gives tar") << "ExampleAddon.v2.tgz"
                                         << "tgz";
}

void TestRestore::restoreFromArchive()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    H harness;
    install(harness);
    QVERIFY(makeBackup(harness, fileName, kind, "backed"));
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness);

    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("backed"));
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you want to restore this addon: Example Addon?"));
    QCOMPARE(H::percents(percent),
             (QStringList{"1/100 Restoring single addon", "100/100 Restoring single addon"}));
    QCOMPARE(commands.count(), 1);
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{addon});
}

// Settings stored by earlier versions may hold templates with stray blanks.
void TestRestore::strayBlanksInStoredTemplate_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");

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

    restoreSelected(harness, QMessageBox::Ok);

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("backed"));
    QCOMPARE(commands.count(), 1);
}

void TestRestore::plainCopyWinsAndLeavesSavedVariables()
{
    H harness;
    harness.setSetting("backupSaved", true);
    install(harness);
    H::writeFile(harness.backupEntry(addon + '/' + addon + ".txt"),
                 AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(harness.backupEntry(addon + "/main.lua"), "plain");
    QVERIFY(makeBackup(harness, "ExampleAddon.zip", "zip", "archive"));
    H::writeFile(harness.backupEntry("SavedVariables/ExampleAddon.lua"), "backed");
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness);

    QCOMPARE(H::tree(harness.addonDir(addon)), restoredTree("plain"));
    QVERIFY(!QFileInfo::exists(harness.savedVarsPath() + "/ExampleAddon.lua"));
    QCOMPARE(commands.count(), 0);
}

void TestRestore::prefixChoice_data()
{
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("restored");

    QTest::newRow("exact name before longer one")
        << QStringList{"ExampleAddonExtra.zip", "ExampleAddon.zip"} << "ExampleAddon.zip";
    QTest::newRow("prefixed name") << QStringList{"ExampleAddonExtra.zip", "ExampleAddon-old.zip"}
                                   << "ExampleAddon-old.zip";
    QTest::newRow("no match") << QStringList{"Other.zip", "exampleaddon.zip"} << QString();
}

void TestRestore::prefixChoice()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, restored);
    H harness;
    install(harness);
    const QStringList before = H::tree(harness.addonDir(addon));
    for (const QString &backup : backups) {
        QVERIFY(makeBackup(harness, backup, "zip", backup));
    }
    QSignalSpy percent(harness.model, &QAddonListModel::percent);

    restoreSelected(harness);

    QCOMPARE(H::tree(harness.addonDir(addon)), restored.isEmpty() ? before : restoredTree(restored));
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(H::percents(percent).last(), QString("100/100 Restoring single addon"));
}

void TestRestore::savedVariablesOnlyFilledIn_data()
{
    QTest::addColumn<bool>("backupSaved");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QByteArray>("gameBefore");
    QTest::addColumn<QByteArray>("gameAfter");

    QTest::newRow("filled in when missing") << true << true << QByteArray() << QByteArray("backed");
    QTest::newRow("filled in without an archive") << true << false << QByteArray() << QByteArray("backed");
    QTest::newRow("present file kept") << true << true << QByteArray("game") << QByteArray("game");
    QTest::newRow("left alone when off") << false << true << QByteArray() << QByteArray();
}

void TestRestore::savedVariablesOnlyFilledIn()
{
    QFETCH(bool, backupSaved);
    QFETCH(bool, archive);
    QFETCH(QByteArray, gameBefore);
    QFETCH(QByteArray, gameAfter);
    H harness;
    harness.setSetting("backupSaved", backupSaved);
    install(harness);
    if (archive) {
        QVERIFY(makeBackup(harness, "ExampleAddon.tgz", "tgz", "backed"));
    }
    H::writeFile(harness.backupEntry("SavedVariables/ExampleAddon.lua"), "backed");
    const QString gameFile = harness.savedVarsPath() + "/ExampleAddon.lua";
    QDir().mkpath(harness.savedVarsPath());
    if (!gameBefore.isNull()) {
        H::writeFile(gameFile, gameBefore);
    }

    restoreSelected(harness);

    QCOMPARE(QFileInfo::exists(gameFile), !gameAfter.isNull());
    QCOMPARE(H::readFile(gameFile), gameAfter);
}

void TestRestore::sevenZipLeftAlone()
{
    H harness;
    install(harness);
    const QStringList before = H::tree(harness.addonDir(addon));
    H::writeFile(harness.backupEntry("ExampleAddon.7z"),
                 QByteArray("7z\xbc\xaf\x27\x1c\x00\x04", 8) + "rest");
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness);

    QCOMPARE(H::tree(harness.addonDir(addon)), before);
    QCOMPARE(commands.count(), 0);
    QCOMPARE(MessageBox::history().size(), 1);
}

void TestRestore::untrustedArchiveLeavesFolder_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("text");

    QTest::newRow("without the folder") << "other folder"
                                        << "The archive does not hold the folder ExampleAddon. "
                                           "The addon folder is left as it was.";
    QTest::newRow("damaged halfway") << "damaged"
                                     << "The archive could not be unpacked completely. "
                                        "The addon folder is left as it was.";
    QTest::newRow("holding a link")
        << "link"
        << "The archive holds a symbolic link. The addon folder is left as it was.";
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
        QVERIFY(makeBackup(harness, "ExampleAddon.zip", "zip", "x", "Other"));
    } else if (problem == "damaged") {
        QVERIFY(H::run(source.path(), "zip", {"-q", "-0", "-r", archive, "ExampleAddon"}));
        QVERIFY(H::damage(archive, "second member"));
    } else {
        QVERIFY(QFile::link("/etc/passwd", source.filePath("ExampleAddon/passwd")));
        QVERIFY(H::run(source.path(), "zip", {"-q", "-y", "-r", archive, "ExampleAddon"}));
    }

    restoreSelected(harness, QMessageBox::Ok);

    QCOMPARE(H::tree(harness.addonDir(addon)), before);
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
    QTest::newRow("beyond the ratio at the real bounds")
        << real.entries
        << "the archive would unpack to more than " + QLocale().toString(real.ratio) + " times its size";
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
    H::writeFile(source.filePath(addon + "/blank.dds"), QByteArray(10 << 20, '\0'));
    QVERIFY(H::run(source.path(), "zip", {"-q", "-r", harness.backupEntry("ExampleAddon.zip"), addon}));
    ZipLimits limits;
    limits.entries = entries;
    if (entries != ZipLimits().entries) {
        limits.ratio = std::numeric_limits<quint64>::max();
    }
    ZipLimits::setCurrent(limits);
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    restoreSelected(harness, QMessageBox::Ok);

    QCOMPARE(H::tree(harness.addonDir(addon)), before);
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
    harness.model->backupAddonClicked();
    QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList{"MyAddon.tgz"});
    H::writeFile(harness.addonDir("My Addon") + "/main.lua", "broken");
    MessageBox::setNextAnswer(QMessageBox::Yes);

    harness.model->restoreAddonClicked();

    QCOMPARE(H::readFile(harness.addonDir("My Addon") + "/main.lua"), QByteArray("saved state"));
}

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

    QVERIFY(QFileInfo(harness.addonDir(addon)).isSymLink());
    QCOMPARE(H::readFile(workCopy.filePath("main.lua")), QByteArray("mine"));
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QCOMPARE(MessageBox::history().last().text,
             "The addon folder " + harness.addonDir(addon) + " is a symbolic link and is not replaced.");
}

QTEST_MAIN(TestRestore)
#include "TestRestore.moc"
