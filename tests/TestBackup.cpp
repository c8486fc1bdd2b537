#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "ui/MessageBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = OperationsHarness;

// An installed addon with a sub-folder, a hidden folder and a link, none of which but the
// sub-folder belongs in a backup.
void addAddon(H &harness, const QString &folder)
{
    harness.fixture.addAddon(folder, "Title " + folder, "1");
    const QString dir = harness.addonDir(folder);
    H::writeFile(dir + "/main.lua", "main");
    H::writeFile(dir + "/sub/x.lua", "x");
    H::writeFile(dir + "/.git/config", "c");
    QFile::link("..", dir + "/sub/up");
}

QStringList backedUpTree(const QString &folder, const QString &mainContent = "main")
{
    return {folder + '/',
            folder + '/' + folder
                + ".txt=" + QString::fromUtf8(AddonFixture::manifest("Title " + folder, "1")),
            folder + "/main.lua=" + mainContent, folder + "/sub/", folder + "/sub/x.lua=x"};
}

// The backup as it unpacks with the real archivers, or as it lies for a plain copy.
QStringList backupContent(const H &harness, const QString &entry)
{
    const QString path = harness.backupEntry(entry);
    if (QFileInfo(path).isDir()) {
        QStringList result;
        for (const QString &line : H::tree(path)) {
            result << entry + '/' + line;
        }
        result.prepend(entry + '/');
        return result;
    }
    QTemporaryDir out;
    const bool unpacked = entry.endsWith(".zip") ? H::run(out.path(), "unzip", {"-q", path})
                                                 : H::run(out.path(), "tar", {"xzf", path});
    return unpacked ? H::tree(out.path()) : QStringList{"cannot unpack " + entry};
}

void backupSelected(H &harness, const QString &folder)
{
    QVERIFY(harness.select(folder));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked();
}
} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void backupByEachMethod_data();
    void backupByEachMethod();
    void missingBackupFolderIsCreated_data();
    void missingBackupFolderIsCreated();
    void answerNoStops();
    void templateWithoutPlaceholder();
    void backupAll_data();
    void backupAll();
    void secondBackupRefreshesSavedVariables();
    void vanishedFolderKeepsBackup_data();
    void vanishedFolderKeepsBackup();
    void failingArchiverKeepsBackup_data();
    void failingArchiverKeepsBackup();
};

void TestBackup::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestBackup::backupByEachMethod_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<bool>("useZip");
    QTest::addColumn<bool>("backupSaved");
    QTest::addColumn<bool>("gameHasSavedVariables");
    QTest::addColumn<QString>("entry");

    QTest::newRow("tar") << "ExampleAddon" << true << false << false << true << "ExampleAddon.tgz";
    QTest::newRow("zip with saved variables")
        << "ExampleAddon" << false << true << true << true << "ExampleAddon.zip";
    QTest::newRow("both flags: tar") << "ExampleAddon" << true << true << true << true << "ExampleAddon.tgz";
    QTest::newRow("plain copy") << "ExampleAddon" << false << false << false << true << "ExampleAddon";
    QTest::newRow("plain copy, game has no saved variables")
        << "ExampleAddon" << false << false << true << false << "ExampleAddon";
    QTest::newRow("tar, name with blanks") << "My Addon" << true << false << true << true << "MyAddon.tgz";
    QTest::newRow("tar, leading dash") << "-dash" << true << false << false << false << "-dash.tgz";
    QTest::newRow("zip, leading dash") << "-dash" << false << true << false << false << "-dash.zip";
}

void TestBackup::backupByEachMethod()
{
    QFETCH(QString, folder);
    QFETCH(bool, useTar);
    QFETCH(bool, useZip);
    QFETCH(bool, backupSaved);
    QFETCH(bool, gameHasSavedVariables);
    QFETCH(QString, entry);
    H harness;
    harness.setSetting("useTar", useTar);
    harness.setSetting("useZip", useZip);
    harness.setSetting("backupSaved", backupSaved);
    addAddon(harness, folder);
    if (gameHasSavedVariables) {
        H::writeFile(harness.savedVarsPath() + '/' + folder + ".lua", "saved");
    }
    harness.scan({AddonFixture::entry("1", folder, "Title " + folder, "1")});
    QSignalSpy percent(harness.model, &QAddonListModel::percent);

    backupSelected(harness, folder);

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Info"));
    QCOMPARE(MessageBox::history().first().text, "Do you want to backup this addon: Title " + folder + "?");
    QCOMPARE(H::percents(percent),
             (QStringList{"1/100 Backing up single addon", "100/100 Backing up single addon"}));
    const bool savedCopy = backupSaved && gameHasSavedVariables;
    QStringList expectedEntries{entry};
    if (savedCopy) {
        expectedEntries << "SavedVariables";
    }
    QCOMPARE(H::entries(harness.fixture.backupPath()), expectedEntries);
    QCOMPARE(backupContent(harness, entry), backedUpTree(folder));
    if (savedCopy) {
        QCOMPARE(H::tree(harness.backupEntry("SavedVariables")), QStringList{folder + ".lua=saved"});
    }
}

void TestBackup::missingBackupFolderIsCreated_data()
{
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<QString>("entry");
    QTest::newRow("tar") << true << "ExampleAddon.tgz";
    QTest::newRow("zip") << false << "ExampleAddon.zip";
}

// As on a first start with the default settings, whose backup folder nothing has made yet.
void TestBackup::missingBackupFolderIsCreated()
{
    QFETCH(bool, useTar);
    QFETCH(QString, entry);
    H harness;
    harness.setSetting("useTar", useTar);
    harness.setSetting("useZip", !useTar);
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});
    QVERIFY(QDir(harness.fixture.backupPath()).removeRecursively());

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList{entry});
    QCOMPARE(backupContent(harness, entry), backedUpTree("ExampleAddon"));
}

void TestBackup::answerNoStops()
{
    H harness;
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QVERIFY(harness.select("ExampleAddon"));
    MessageBox::setNextAnswer(QMessageBox::No);

    harness.model->backupAddonClicked();

    QVERIFY(percent.isEmpty());
    QVERIFY(H::entries(harness.fixture.backupPath()).isEmpty());
}

void TestBackup::templateWithoutPlaceholder()
{
    H harness;
    harness.setSetting("tarCommand", "tar czf fixed.tgz");
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList{"fixed.tgz"});
    QCOMPARE(backupContent(harness, "fixed.tgz"), backedUpTree("ExampleAddon"));
}

void TestBackup::backupAll_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("percents");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("empty list") << QStringList{} << QStringList{"0/0"} << QStringList{};
    QTest::newRow("two addons") << QStringList{"Alpha", "Beta"}
                                << QStringList{"0/2 Backing up", "1/2 Backing up", "2/2"}
                                << QStringList{"Alpha.tgz", "Beta.tgz"};
}

void TestBackup::backupAll()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, percents);
    QFETCH(QStringList, entries);
    H harness;
    QList<QJsonObject> catalogue;
    for (const QString &folder : folders) {
        addAddon(harness, folder);
        catalogue << AddonFixture::entry(folder, folder, "Title " + folder, "1");
    }
    harness.scan(catalogue);
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    MessageBox::setNextAnswer(QMessageBox::Yes);

    harness.model->backupAllClicked();

    QCOMPARE(MessageBox::history().first().text,
             QString("Do you want to make a backup of all installed addons?"));
    QCOMPARE(H::percents(percent), percents);
    QCOMPARE(H::entries(harness.fixture.backupPath()), entries);
    for (const QString &folder : folders) {
        QCOMPARE(backupContent(harness, folder + ".tgz"), backedUpTree(folder));
    }
}

// The refreshed copy takes over, and the one it replaces stays: a damaged file backed up once,
// or twice, never takes the last good one.
void TestBackup::secondBackupRefreshesSavedVariables()
{
    H harness;
    harness.setSetting("backupSaved", true);
    addAddon(harness, "ExampleAddon");
    const QString gameFile = harness.savedVarsPath() + "/ExampleAddon.lua";
    H::writeFile(gameFile, "old");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});
    backupSelected(harness, "ExampleAddon");
    H::writeFile(gameFile, "new");
    H::writeFile(harness.addonDir("ExampleAddon") + "/main.lua", "v2");

    backupSelected(harness, "ExampleAddon");
    backupSelected(harness, "ExampleAddon");

    QCOMPARE(backupContent(harness, "ExampleAddon.tgz"), backedUpTree("ExampleAddon", "v2"));
    QCOMPARE(H::tree(harness.backupEntry("SavedVariables")),
             (QStringList{"ExampleAddon.lua.previous=old", "ExampleAddon.lua=new"}));
}

void TestBackup::vanishedFolderKeepsBackup_data()
{
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<bool>("useZip");

    QTest::newRow("tar") << true << false;
    QTest::newRow("zip") << false << true;
    QTest::newRow("plain copy") << false << false;
}

void TestBackup::vanishedFolderKeepsBackup()
{
    QFETCH(bool, useTar);
    QFETCH(bool, useZip);
    H harness;
    harness.setSetting("useTar", useTar);
    harness.setSetting("useZip", useZip);
    harness.setSetting("backupSaved", true);
    H::writeFile(harness.savedVarsPath() + "/ExampleAddon.lua", "saved");
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "good tar");
    H::writeFile(harness.backupEntry("ExampleAddon.zip"), "good zip");
    H::writeFile(harness.backupEntry("ExampleAddon/main.lua"), "good copy");
    const QStringList before = H::tree(harness.fixture.backupPath());
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});
    QVERIFY(QDir(harness.addonDir("ExampleAddon")).removeRecursively());

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(H::tree(harness.fixture.backupPath()), before);
}

void TestBackup::failingArchiverKeepsBackup_data()
{
    QTest::addColumn<QString>("tarCommand");

    QTest::newRow("archiver missing") << "orvane-no-such-tar cvzf %1.tgz";
    // tar writes the archive, then exits with status 2 for the member it cannot find.
    QTest::newRow("archiver fails after writing") << "tar czf %1.tgz orvane-missing-member";
}

void TestBackup::failingArchiverKeepsBackup()
{
    QFETCH(QString, tarCommand);
    H harness;
    harness.setSetting("tarCommand", tarCommand);
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "good");
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(H::tree(harness.fixture.backupPath()), QStringList{"ExampleAddon.tgz=good"});
}

QTEST_MAIN(TestBackup)
#include "TestBackup.moc"
