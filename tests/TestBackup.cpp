// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "operations/CommandRunner.h"
#include "operations/TreeCopy.h"
#include "ui/MessageBox.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
using H = OperationsHarness;

// An installed addon with a sub-folder, a hidden folder and a link, none of which but the
// sub-folder belongs in a backup.
void addAddon(H &harness, const QString &folder)
{
    // The link points to "..", seen from sub, which is the addon's own folder, so a copy that
    // followed it would go round in circles. Because of the link and .git, backing up this addon
    // has to leave entries out, which several tests below rely on.
    harness.fixture.addAddon(folder, "Title " + folder, "1");
    const QString dir = harness.addonDir(folder);
    H::writeFile(dir + "/main.lua", "main");
    H::writeFile(dir + "/sub/x.lua", "x");
    H::writeFile(dir + "/.git/config", "c");
    QFile::link("..", dir + "/sub/up");
}

// The older backups of one addon lie together in a folder named after it, under .history in the
// backup folder.
QString historyFolder(const H &harness, const QString &folder)
{
    return harness.backupEntry(".history/" + folder);
}

// A missing or broken versions.json gives an empty object, so lookups return empty values and the
// comparisons fail, without a crash.
QJsonObject historyVersions(const H &harness, const QString &folder)
{
    return QJsonDocument::fromJson(H::readFile(historyFolder(harness, folder) + "/versions.json")).object();
}

// The expected lines in the form H::tree() gives: a folder ends with a slash, a file is followed
// by "=" and its content. The hidden folder and the link are missing on purpose. A test that
// changes main.lua passes its new content.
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
        // The tree of a plain copy starts inside the folder, while an unpacked archive includes
        // it. Putting the entry's name in front gives both the same form, so one expected list
        // serves each method.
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
    // A failed unpacking gives a line that matches no expected tree, so the comparison fails and
    // names the entry.
    return unpacked ? H::tree(out.path()) : QStringList{"cannot unpack " + entry};
}

// Makes every file this process and its children write stop growing at the limit, as a full
// disk would, for as long as it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        // A write past the limit sends SIGXFSZ, which ends the process by default. When ignored,
        // the write fails with an error instead, as on a full disk. Started programs inherit both
        // the limit and the ignored signal.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old;
        // Lowers only the soft limit. The hard one stays, so the destructor can put the old value
        // back and a wrapper script can raise the limit again for the archiver.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal does; the other way round, a write in between
        // could end the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    // Not copyable, as the destructor of a copy would lift the limit while the original is still
    // in use.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old;
};

// Marks a run of this test that root's capabilities to read every folder were taken from.
const char withoutReadOverride[] = "ORVANE_TEST_WITHOUT_READ_OVERRIDE";
// When root starts a program, the kernel builds its permitted capabilities from the inheritable
// and the bounding set, so both have to lose the two capabilities.
const QStringList dropReadOverride{"--inh-caps=-dac_override,-dac_read_search",
                                   "--bounding-set=-dac_override,-dac_read_search"};

// Empty when a program started through setpriv lacks root's read override, else why it has it:
// where dropping capabilities is not allowed, setpriv may still run the program with them.
QString readOverrideLeft()
{
    QProcess probe;
    // The started cat prints its own status, so the capabilities shown are the ones a program has
    // after setpriv, not those of this process.
    probe.start("setpriv", dropReadOverride + QStringList{"cat", "/proc/self/status"});
    // -1 waits without a time limit, so false means that the program could not be run.
    if (!probe.waitForFinished(-1)) {
        return "setpriv could not be run: " + probe.errorString();
    }
    const QRegularExpression permittedLine("^CapPrm:\\s*(\\w+)$", QRegularExpression::MultilineOption);
    const QString permitted
        = permittedLine.match(QString::fromLocal8Bit(probe.readAllStandardOutput())).captured(1);
    bool ok = false;
    // The two capabilities are bits 1 and 2, a mask of 6. A permitted set of 3fffffffff still has
    // them, while 3ffffffff9 does not.
    const quint64 readOverride = (quint64(1) << CAP_DAC_OVERRIDE) | (quint64(1) << CAP_DAC_READ_SEARCH);
    // If the CapPrm line is not found, the captured text is empty and reads as 0, which would look
    // as if the bits were gone. The check of ok, done after the conversion has set it, rules that
    // out.
    const bool taken = (permitted.toULongLong(&ok, 16) & readOverride) == 0 && ok;
    if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0 && taken) {
        return QString();
    }
    const QString errors = QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    return QStringLiteral("setpriv cannot take root's read override here (permitted capabilities: %1) %2")
        .arg(permitted, errors)
        .trimmed();
}

// Root reads every folder, so the current row runs again in a child of this test that lacks the
// capabilities for that, and fails as the child's run fails.
void rerunWithoutReadOverride()
{
    // A missing setpriv fails the test, while a system that does not let the capabilities be
    // dropped only skips the row.
    QVERIFY2(!QStandardPaths::findExecutable("setpriv").isEmpty(), "setpriv, from util-linux, is missing");
    const QString refused = readOverrideLeft();
    if (!refused.isEmpty()) {
        QSKIP(qPrintable(refused));
    }
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Tells the child to run the row itself. It still runs as root, so without the variable it
    // would start yet another child, and so on.
    environment.insert(withoutReadOverride, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // QtTest takes "function:row" as an argument and then runs that single row.
    child.start("setpriv",
                dropReadOverride
                    + QStringList{QCoreApplication::applicationFilePath(), function + ':' + row});
    QVERIFY(child.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // The exit code counts failures, so a skipped row ends with 0 too. Asking for the PASS line of
    // exactly this row makes sure that it was really run.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                 && output.contains("PASS   : TestBackup::" + function + '(' + row + ')'),
             qPrintable(output));
}

// Random bytes do not compress, so the archive is about as big as they are.
QByteArray noise(int size)
{
    // Left uninitialized because the loop sets each byte; bounded(256) gives 0 to 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes) {
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    }
    return bytes;
}

// A shell script in the folder, run as the archiver.
QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    H::writeFile(path, "#!/bin/sh\n" + body + '\n');
    // The owner needs the right to execute, or the script could not be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

bool createRawFile(const QByteArray &path)
{
    // Uses the system calls, since the name is raw bytes: QFile takes a QString, which cannot
    // carry bytes that are not valid text. The result of close() counts too, as it can report a
    // late write error.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return fd >= 0 && ::write(fd, "raw", 3) == 3 && ::close(fd) == 0;
}

// Answers Yes to the question and, when the backup is to fail, OK to the error.
void backupSelected(H &harness, const QString &folder, bool fails = false)
{
    QVERIFY(harness.select(folder));
    // The answers are queued before the click, in the order in which the boxes come. The one for
    // the error is queued only for a failing backup; otherwise it would be left over for the next
    // question.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    if (fails) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }
    harness.model->backupAddonClicked(harness.selected());
    // The backup may go on after the click has returned, so the folders and boxes are ready to be
    // checked only after this.
    QVERIFY(harness.waitForOperations());
}
} // namespace

// The tests press the model's backup actions with answers queued in MessageBox, wait for the
// operations to end, and compare the backup folder as text lines with what was expected or with
// its state before. Each builds its own harness; the state they share is the process's own, namely
// the box answers and history, the TMPDIR variable and the file size limit, which is reset after
// use.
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
    void faultKeepsBackup_data();
    void faultKeepsBackup();
    void cancelKeepsBackup_data();
    void cancelKeepsBackup();
    void archiveKeepsRawNames_data();
    void archiveKeepsRawNames();
    void backupAllSummarizesFailures();
    void addonNamedSavedVariablesRefused_data();
    void addonNamedSavedVariablesRefused();
    void archiverReadsTheAddonFolder_data();
    void archiverReadsTheAddonFolder();
    void historyBound_data();
    void historyBound();
    void failedBackupKeepsHistory_data();
    void failedBackupKeepsHistory();
    void overlappedBackupsEndAsInTurn_data();
    void overlappedBackupsEndAsInTurn();
};

// QtTest calls this before each data row, not just once per test. Answers or boxes left by a row
// that failed halfway would otherwise be taken for those of the next.
void TestBackup::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

// Tar wins when both flags are set, and with neither flag the addon is copied as a folder. An
// archive's name drops the blanks, "My Addon" giving MyAddon.tgz. A folder with a leading dash
// must reach the archiver as a name and not as an option.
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

    // The question is the single box: a backup of one addon that succeeds ends without a further
    // message.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Info"));
    QCOMPARE(MessageBox::history().first().text, "Do you want to backup this addon: Title " + folder + "?");
    QCOMPARE(H::percents(percent),
             (QStringList{"1/100 Backing up single addon", "100/100 Backing up single addon"}));
    // Settings are copied only if the option is on and the game has any; otherwise no
    // SavedVariables folder may appear.
    const bool savedCopy = backupSaved && gameHasSavedVariables;
    // The history's folder comes with the first backup: it keeps the backup's version.
    QStringList expectedEntries{entry, ".history"};
    if (savedCopy) {
        expectedEntries << "SavedVariables";
    }
    // The entry's name differs from row to row, so the list is sorted to match the order of the
    // folder listing.
    expectedEntries.sort();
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
    // Removed after the harness and the scan have used it, so the backup itself has to make the
    // folder again.
    QVERIFY(QDir(harness.fixture.backupPath()).removeRecursively());

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(H::entries(harness.fixture.backupPath()), (QStringList{".history", entry}));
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

    harness.model->backupAddonClicked(harness.selected());

    QVERIFY(harness.waitForOperations());

    // After a No there is no progress at all, and not even the history folder is made.
    QVERIFY(percent.isEmpty());
    QVERIFY(H::entries(harness.fixture.backupPath()).isEmpty());
}

void TestBackup::templateWithoutPlaceholder()
{
    H harness;
    // Without %1 the command names its archive itself. The backup must then appear in the backup
    // folder under that name, fixed.tgz.
    harness.setSetting("tarCommand", "tar czf fixed.tgz");
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(H::entries(harness.fixture.backupPath()), (QStringList{".history", "fixed.tgz"}));
    QCOMPARE(backupContent(harness, "fixed.tgz"), backedUpTree("ExampleAddon"));
}

// The first number of a percent counts the addons already done, the text names the one in work:
// "1/2 ... (2 of 2)" comes when the first has ended. A bare "2/2" closes the run. An empty list
// still gives "0/0" and a summary, but no history folder.
void TestBackup::backupAll_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("percents");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("summary");

    QTest::newRow("empty list") << QStringList{} << QStringList{"0/0"} << QStringList{}
                                << "Backed up 0 of 0 addons.";
    QTest::newRow("two addons") << QStringList{"Alpha", "Beta"}
                                << QStringList{"0/2 Backing up Title Alpha (1 of 2)",
                                               "1/2 Backing up Title Beta (2 of 2)", "2/2"}
                                << QStringList{".history", "Alpha.tgz", "Beta.tgz"}
                                << "Backed up 2 of 2 addons.";
}

void TestBackup::backupAll()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, percents);
    QFETCH(QStringList, entries);
    QFETCH(QString, summary);
    H harness;
    QList<QJsonObject> catalogue;
    for (const QString &folder : folders) {
        addAddon(harness, folder);
        catalogue << AddonFixture::entry(folder, folder, "Title " + folder, "1");
    }
    harness.scan(catalogue);
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    // One answer for the question before the run, one for the summary after it.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->backupAllClicked();

    QVERIFY(harness.waitForOperations());

    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you want to make a backup of all installed addons?"));
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Information);
    QCOMPARE(MessageBox::history().last().text, summary);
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

    // Trace of the three backups: the first stores "old", the second stores "new" and moves "old"
    // to .previous. The third finds "new" unchanged and must leave .previous alone, or "old" would
    // be lost.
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
    // A backup of each kind is put there, so the row's own method finds one it could damage and
    // the others must stay as well.
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "good tar");
    H::writeFile(harness.backupEntry("ExampleAddon.zip"), "good zip");
    H::writeFile(harness.backupEntry("ExampleAddon/main.lua"), "good copy");
    const QStringList before = H::tree(harness.fixture.backupPath());
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});
    // Removed after the scan, so the list still has its row and the addon can be chosen.
    QVERIFY(QDir(harness.addonDir("ExampleAddon")).removeRecursively());

    backupSelected(harness, "ExampleAddon", true);

    // The whole backup folder is compared, so neither a copy of the saved settings, though the
    // option is on, nor a history may have been added.
    QCOMPARE(H::tree(harness.fixture.backupPath()), before);
    QCOMPARE(MessageBox::history().last().text,
             "Could not back up Title ExampleAddon: its folder " + harness.addonDir("ExampleAddon")
                 + " is gone.");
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

    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);

    backupSelected(harness, "ExampleAddon", true);

    // The older archive is the only thing left: no partial archive and no history folder for a
    // backup that failed.
    QCOMPARE(H::tree(harness.fixture.backupPath()), QStringList{"ExampleAddon.tgz=good"});
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QVERIFY2(
        MessageBox::history().last().text.startsWith("Could not back up Title ExampleAddon: the archiver "),
        qPrintable(MessageBox::history().last().text));
    QCOMPARE(problems.count(), 1);
}

// The fault picks the preparations in faultKeepsBackup(). Three rows about space differ in where
// the limit strikes: "backup folder full" hits this program's copy of a finished archive, "disk
// full" the copying of the addon's files, and "archive too big" the archiver as it writes.
void TestBackup::faultKeepsBackup_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // a part of the box text; {addon} and {backup} name the folders

    QTest::newRow("tar, backup folder full") << "tar"
                                             << "backup folder full"
                                             << "{backup}/ExampleAddon.tgz could not be written completely";
    QTest::newRow("zip, backup folder full") << "zip"
                                             << "backup folder full"
                                             << "{backup}/ExampleAddon.zip could not be written completely";
    QTest::newRow("plain copy, backup folder full")
        << "plain"
        << "disk full"
        << "{backup}/ExampleAddon could not be written completely";
    QTest::newRow("tar, temporary folder full") << "tar"
                                                << "disk full"
                                                << "could not be written completely";
    QTest::newRow("tar, archive too big for the temporary folder") << "tar"
                                                                   << "archive too big"
                                                                   << "the archiver failed with status 2";
    QTest::newRow("tar, unreadable sub-folder") << "tar"
                                                << "unreadable"
                                                << "{addon}/sub cannot be read";
    QTest::newRow("plain copy, unreadable sub-folder") << "plain"
                                                       << "unreadable"
                                                       << "{addon}/sub cannot be read";
    QTest::newRow("plain copy, name not valid text") << "plain"
                                                     << "raw name"
                                                     << "is not valid text";
    QTest::newRow("failing archiver") << "tar"
                                      << "false"
                                      << "the archiver failed with status 1";
    QTest::newRow("archive name too long") << "tar"
                                           << "long name"
                                           << "is longer than the file system's limit of 255 bytes";
}

// Whatever goes wrong, the older backup stays as it was, the player is told, and the status
// bar does not end as complete.
void TestBackup::faultKeepsBackup()
{
    QFETCH(QString, method);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // File permissions do not stop root, so the unreadable row would not fail as it should. The
    // child has the variable set and goes on below, while this process takes over the child's
    // result and returns.
    if (fault == "unreadable" && geteuid() == 0 && !qEnvironmentVariableIsSet(withoutReadOverride)) {
        rerunWithoutReadOverride();
        return;
    }
    QTemporaryDir tools;
    H harness;
    harness.setSetting("useTar", method == "tar");
    harness.setSetting("useZip", method == "zip");
    // With 250 letters the manifest's name, 254 bytes with .txt, still fits. The .tar.gz suffix
    // chosen below makes 257, which is over the limit of 255; .tgz would have fitted.
    const QString folder = fault == "long name" ? QString(250, 'A') : QString("ExampleAddon");
    addAddon(harness, folder);
    const QString dir = harness.addonDir(folder);
    // Each file fits under the limit; their archive, still within QSaveFile's buffer, does not.
    for (int i = 0; i < 3; ++i) {
        H::writeFile(dir + "/data" + QString::number(i) + ".bin", noise(3000));
    }
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "good tar");
    H::writeFile(harness.backupEntry("ExampleAddon.zip"), "good zip");
    H::writeFile(harness.backupEntry("ExampleAddon/main.lua"), "good copy");
    const QStringList before = H::tree(harness.fixture.backupPath());
    rlim_t limit = RLIM_INFINITY;
    if (fault == "backup folder full") {
        // The archiver itself writes freely; only this program's own copy meets the full disk.
        const QString program = method == "tar" ? "tar" : "zip";
        // The script lifts the inherited limit for itself and the archiver it turns into, and "$@"
        // passes the arguments on unchanged.
        const QString wrapper
            = script(tools, program, "ulimit -f unlimited\nexec " + program.toUtf8() + " \"$@\"");
        harness.setSetting("tarCommand", wrapper + " czf %1.tgz");
        harness.setSetting("zipCommand", wrapper + " -r %1.zip");
        limit = 4096;
    } else if (fault == "disk full") {
        // Below the 3000 bytes of a data file, so copying the addon fails at once, whether the
        // copy goes to the backup folder or, for tar, to the temporary one.
        limit = 2048;
    } else if (fault == "archive too big") {
        // A file of 3000 bytes can still be copied to the temporary folder, but the archive of
        // about 9000 cannot be written, so here it is tar that fails.
        limit = 4096;
    } else if (fault == "unreadable") {
        QVERIFY(QFile::setPermissions(dir + "/sub", {}));
    } else if (fault == "raw name") {
        QVERIFY(createRawFile(QFile::encodeName(dir + "/sub/") + "bad\xff\xfe.lua"));
    } else if (fault == "false") {
        harness.setSetting("tarCommand", "false %1.tgz");
    } else if (fault == "long name") {
        harness.setSetting("tarCommand", "tar czf %1.tar.gz");
    }
    harness.scan({AddonFixture::entry("1", folder, "Title " + folder, "1")});
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);
    {
        // Lives just for this block, so the checks below run without the limit.
        const FileSizeLimit full(limit);
        backupSelected(harness, folder, true);
    }
    // Gives the rights back before anything below reads or removes the folder; for the other
    // faults it changes nothing that matters.
    QFile::setPermissions(dir + "/sub", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(H::tree(harness.fixture.backupPath()), before);
    QCOMPARE(MessageBox::history().size(), 2);
    const MessageBox::Record box = MessageBox::history().last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Fatal"));
    const QString expected
        = QString(reason).replace("{addon}", dir).replace("{backup}", harness.fixture.backupPath());
    QVERIFY2(box.text.startsWith("Could not back up Title " + folder + ": ") && box.text.contains(expected)
                 && box.text.endsWith('.'),
             qPrintable(box.text));
    // The opening percent stands alone: a closing 100/100 would make the failed backup look
    // complete.
    QCOMPARE(H::percents(percent), QStringList{"1/100 Backing up single addon"});
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems.first().first().toInt(), 1);
    // Removed here because the raw name made above is one that Qt's own removal cannot take away.
    QVERIFY(removeTree(harness.addonDir(folder)));
}

void TestBackup::cancelKeepsBackup_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("one addon") << false;
    QTest::newRow("all addons") << true;
}

// An archiver with no end in sight, cancelled after it has begun its archive: the older backup
// stays byte for byte, no work folder or partial archive is left, and no box is shown.
void TestBackup::cancelKeepsBackup()
{
    QFETCH(bool, all);
    QTemporaryDir tools;
    H harness;
    addAddon(harness, "ExampleAddon");
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Set after the harness and the tools folder were made, so what appears in this folder comes
    // from the backup alone and must be gone at the end.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString started = tools.filePath("started");
    harness.setSetting(
        "tarCommand",
        script(tools, "slow", "echo partial > \"$1\"\ntouch " + started.toUtf8() + "\nexec sleep 60")
            + " %1.tgz");
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "good tar");
    const QStringList before = H::tree(harness.fixture.backupPath());
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Title ExampleAddon", "1")});
    QSignalSpy ended(harness.model, &QAddonListModel::operationsEnded);
    QVERIFY(harness.select("ExampleAddon"));
    MessageBox::setNextAnswer(QMessageBox::Yes);

    QVERIFY(harness.press(all ? "backupAllClicked" : "backupAddonClicked"));
    // Cancelling before the archiver has started would test nothing, so the marker is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started), 20000);
    harness.model->cancelOperations();
    QVERIFY(harness.waitForOperations());
    qputenv("TMPDIR", oldTemp);

    QCOMPARE(H::tree(harness.fixture.backupPath()), before);
    // Waits, because the work folder may be removed shortly after the operation has ended.
    QTRY_COMPARE_WITH_TIMEOUT(H::entries(temp.path()), QStringList(), 20000);
    // Just the question was shown; a cancelled run gives neither an error nor a summary.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true);
}

void TestBackup::archiveKeepsRawNames_data()
{
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<QString>("entry");
    QTest::newRow("tar") << true << "ExampleAddon.tgz";
    QTest::newRow("zip") << false << "ExampleAddon.zip";
}

// The archiver stores a name that is not valid text as its bytes, so nothing is left out.
void TestBackup::archiveKeepsRawNames()
{
    QFETCH(bool, useTar);
    QFETCH(QString, entry);
    H harness;
    harness.setSetting("useTar", useTar);
    harness.setSetting("useZip", !useTar);
    addAddon(harness, "ExampleAddon");
    const QByteArray rawName = "bad\xff\xfe.lua";
    QVERIFY(createRawFile(QFile::encodeName(harness.addonDir("ExampleAddon/sub/")) + rawName));
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Example", "1")});

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(MessageBox::history().size(), 1);
    // The archive is listed rather than unpacked and compared as text, since the name has to be
    // checked byte for byte.
    QProcess list;
    list.start(useTar ? "tar" : "unzip",
               useTar ? QStringList{"--quoting-style=literal", "-tzf", harness.backupEntry(entry)}
                      : QStringList{"-Z1", harness.backupEntry(entry)});
    QVERIFY(list.waitForFinished(30000));
    QVERIFY2(list.readAllStandardOutput().contains("ExampleAddon/sub/" + rawName), "raw name missing");
    QVERIFY(removeTree(harness.addonDir("ExampleAddon")));
}

void TestBackup::backupAllSummarizesFailures()
{
    H harness;
    // Without tar the addons are copied as folders, and a plain copy refuses a name that is not
    // valid text, where an archiver would store it. So Beta fails, and Gamma after it must still
    // be backed up.
    harness.setSetting("useTar", false);
    QList<QJsonObject> catalogue;
    for (const QString folder : {"Alpha", "Beta", "Gamma"}) {
        addAddon(harness, folder);
        catalogue << AddonFixture::entry(folder, folder, "Title " + folder, "1");
    }
    const QByteArray rawPath = QFile::encodeName(harness.addonDir("Beta/sub/")) + "bad\xff.lua";
    QVERIFY(createRawFile(rawPath));
    H::writeFile(harness.backupEntry("Beta/main.lua"), "good copy");
    harness.scan(catalogue);
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    harness.model->backupAllClicked();

    QVERIFY(harness.waitForOperations());

    QCOMPARE(MessageBox::history().size(), 2);
    const MessageBox::Record box = MessageBox::history().last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString("Info"));
    QCOMPARE(box.text,
             "Backed up 2 of 3 addons.\nNot backed up: Title Beta (the name of " + QFile::decodeName(rawPath)
                 + " is not valid text)");
    QVERIFY(box.detailedText.isEmpty());
    QCOMPARE(H::tree(harness.backupEntry("Beta")), QStringList{"main.lua=good copy"});
    QCOMPARE(backupContent(harness, "Alpha"), backedUpTree("Alpha"));
    QCOMPARE(backupContent(harness, "Gamma"), backedUpTree("Gamma"));
    // There is no closing "3/3", so the progress does not end as complete after a failure.
    QCOMPARE(H::percents(percent),
             (QStringList{"0/3 Backing up Title Alpha (1 of 3)", "1/3 Backing up Title Beta (2 of 3)",
                          "2/3 Backing up Title Gamma (3 of 3)"}));
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems.first().first().toInt(), 1);
    QVERIFY(removeTree(harness.addonDir("Beta")));
}

void TestBackup::archiverReadsTheAddonFolder_data()
{
    QTest::addColumn<bool>("withLeftOutEntries");
    QTest::newRow("plain folder: read in place") << false;
    QTest::newRow("hidden folder and link: read from a copy") << true;
}

// An archiver that notes where it runs: in the AddOns folder, unless a copy had to leave
// entries out; either way it writes nothing there.
void TestBackup::archiverReadsTheAddonFolder()
{
    QFETCH(bool, withLeftOutEntries);
    H harness;
    QTemporaryDir scripts;
    const QString log = scripts.filePath("cwd.log");
    // The log lies in the folder of the scripts, so noting the place changes neither the AddOns
    // folder nor the archive.
    const QString archiver
        = script(scripts, "archiver.sh", "pwd > '" + log.toUtf8() + "'\nexec tar czf \"$@\"");
    harness.setSetting("useTar", true);
    harness.setSetting("tarCommand", archiver + " %1.tgz");
    if (withLeftOutEntries) {
        // This addon has the hidden folder and the link that must be left out, which forces a
        // copy. The other branch builds the same files without them, so both rows expect the same
        // backup.
        addAddon(harness, "ExampleAddon");
    } else {
        harness.fixture.addAddon("ExampleAddon", "Title ExampleAddon", "1");
        H::writeFile(harness.addonDir("ExampleAddon") + "/main.lua", "main");
        H::writeFile(harness.addonDir("ExampleAddon") + "/sub/x.lua", "x");
    }
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Title ExampleAddon", "1")});
    const QStringList addonsBefore = H::entries(harness.fixture.addonsPath());

    backupSelected(harness, "ExampleAddon");

    QCOMPARE(MessageBox::history().size(), 1);
    QFile cwd(log);
    QVERIFY(cwd.open(QIODevice::ReadOnly));
    const QString ranIn = QString::fromUtf8(cwd.readAll()).trimmed();
    // The canonical path is used because the temporary folder may be reached through a link, and
    // the shell can report the resolved path.
    const QString addonsFolder = QFileInfo(harness.fixture.addonsPath()).canonicalFilePath();
    QCOMPARE(ranIn == addonsFolder, !withLeftOutEntries);
    QCOMPARE(H::entries(harness.fixture.addonsPath()), addonsBefore);
    QCOMPARE(backupContent(harness, "ExampleAddon.tgz"), backedUpTree("ExampleAddon"));
}

void TestBackup::addonNamedSavedVariablesRefused_data()
{
    QTest::addColumn<bool>("useTar");
    QTest::newRow("plain copy") << false;
    QTest::newRow("tar") << true;
}

// A plain copy of such an addon would take the place of the saved settings' folder.
void TestBackup::addonNamedSavedVariablesRefused()
{
    QFETCH(bool, useTar);
    H harness;
    harness.setSetting("useTar", useTar);
    harness.fixture.addAddon("SavedVariables", "Sneaky", "1");
    H::writeFile(harness.addonDir("SavedVariables") + "/main.lua", "addon");
    // Settings saved earlier under the same name; a copy of the addon would replace or mix with
    // them.
    H::writeFile(harness.backupEntry("SavedVariables/Other.lua"), "saved settings");
    harness.scan({AddonFixture::entry("1", "SavedVariables", "Sneaky", "1")});

    backupSelected(harness, "SavedVariables", true);

    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QVERIFY2(MessageBox::history().last().text.contains(
                 "the backup folder keeps its own files under the name SavedVariables"),
             qPrintable(MessageBox::history().last().text));
    // Refused for tar as well, although its archive would have another name: no SavedVariables.tgz
    // and no history may appear.
    QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList{"SavedVariables"});
    QCOMPARE(H::tree(harness.backupEntry("SavedVariables")), QStringList{"Other.lua=saved settings"});
}

// Five backups store v1 to v5, and v5 stays as the newest. Four were replaced, so a history of
// three holds v2 to v4 and a history of one holds v4.
void TestBackup::historyBound_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("versions");

    QTest::newRow("none kept") << 0 << QStringList{};
    QTest::newRow("one kept") << 1 << QStringList{"v4"};
    QTest::newRow("the default three") << 3 << QStringList{"v2", "v3", "v4"};
}

// Five backups of five versions: the newest keeps its name, the history the last ones it
// replaced, each named after the archive and dated, with its version in versions.json.
void TestBackup::historyBound()
{
    QFETCH(int, kept);
    QFETCH(QStringList, versions);
    H harness;
    harness.setSetting("backupHistory", kept);
    addAddon(harness, "ExampleAddon");
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Title ExampleAddon", "1")});
    // What a backup killed in the middle left half moved in goes with the next one.
    const QString leftover = historyFolder(harness, "ExampleAddon") + "/.ExampleAddon-cut.tgz.moving";
    H::writeFile(leftover, "cut short");
    for (int i = 1; i <= 5; ++i) {
        // Rewrites the manifest before each backup, while the catalogue entry stays at 1, so the
        // versions noted in the history have to come from the installed addon.
        harness.fixture.addAddon("ExampleAddon", "Title ExampleAddon", "v" + QString::number(i));
        backupSelected(harness, "ExampleAddon");
    }

    QStringList files = H::entries(historyFolder(harness, "ExampleAddon"));
    // versions.json has to be there even when no older backup is kept, as it also holds the
    // version of the newest one.
    QVERIFY(files.removeOne("versions.json"));
    QCOMPARE(files.size(), versions.size());
    // The name carries the date and the time down to the minute. Backups made within the same
    // minute would collide, hence the optional number at the end.
    const QRegularExpression dated("^ExampleAddon-\\d{4}-\\d\\d-\\d\\d-\\d{4}(-\\d+)?\\.tgz$");
    QStringList keptVersions;
    const QJsonObject history = historyVersions(harness, "ExampleAddon").value("history").toObject();
    for (const QString &file : files) {
        QVERIFY2(dated.match(file).hasMatch(), qPrintable(file));
        keptVersions << history.value(file).toString();
    }
    // Names from the same minute need not list in the order of the backups, so the versions are
    // sorted before they are compared.
    keptVersions.sort();
    QCOMPARE(keptVersions, versions);
    // The versions of backups that were dropped must be gone from versions.json too.
    QCOMPARE(history.size(), versions.size());
    const QJsonObject newest = historyVersions(harness, "ExampleAddon").value("newest").toObject();
    QCOMPARE(newest.value("file").toString(), QString("ExampleAddon.tgz"));
    QCOMPARE(newest.value("version").toString(), QString("v5"));
    QVERIFY(QFileInfo::exists(harness.backupEntry("ExampleAddon.tgz")));
    QVERIFY(!QFileInfo::exists(leftover));
}

void TestBackup::failedBackupKeepsHistory_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("fault");

    QTest::newRow("failing archiver") << "tar"
                                      << "false";
    QTest::newRow("tar, backup folder full") << "tar"
                                             << "backup folder full";
    QTest::newRow("plain copy, disk full") << "plain copy"
                                           << "disk full";
}

// Two good backups make a history; a third that fails leaves the newest, the history and its
// versions byte for byte as they were.
void TestBackup::failedBackupKeepsHistory()
{
    QFETCH(QString, method);
    QFETCH(QString, fault);
    QTemporaryDir tools;
    H harness;
    harness.setSetting("useTar", method == "tar");
    addAddon(harness, "ExampleAddon");
    for (int i = 0; i < 3; ++i) {
        H::writeFile(harness.addonDir("ExampleAddon") + "/data" + QString::number(i) + ".bin", noise(3000));
    }
    harness.scan({AddonFixture::entry("1", "ExampleAddon", "Title ExampleAddon", "1")});
    backupSelected(harness, "ExampleAddon");
    backupSelected(harness, "ExampleAddon");
    QStringList files = H::entries(historyFolder(harness, "ExampleAddon"));
    // The first backup had nothing to replace, so the history holds the one moved there by the
    // second, and versions.json.
    QCOMPARE(files.size(), 2);
    const QStringList before = H::tree(harness.fixture.backupPath());
    rlim_t limit = RLIM_INFINITY;
    if (fault == "false") {
        harness.setSetting("tarCommand", "false %1.tgz");
    } else if (fault == "backup folder full") {
        const QString wrapper = script(tools, "tar", "ulimit -f unlimited\nexec tar \"$@\"");
        harness.setSetting("tarCommand", wrapper + " czf %1.tgz");
        // The three files of random bytes make an archive of about 9000 bytes. The wrapper lets
        // tar write it, and moving it into the backup folder then fails at 4096.
        limit = 4096;
    } else {
        limit = 2048;
    }
    {
        const FileSizeLimit full(limit);
        backupSelected(harness, "ExampleAddon", true);
    }

    QCOMPARE(MessageBox::history().last().title, QString("Fatal"));
    QCOMPARE(H::tree(harness.fixture.backupPath()), before);
}

// Each fault strikes while other addons are in work. Those listed must end complete, the one in
// the summary line must keep its older backup, and after the cancel, made while Gamma is archived,
// Alpha and Beta are already in place.
void TestBackup::overlappedBackupsEndAsInTurn_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("backedUp");
    QTest::addColumn<QString>("notBackedUp"); // the summary's line; {addons} and {backup} name the folders

    const QStringList all{"Alpha", "Beta", "Gamma", "Kappa"};
    QTest::newRow("no fault") << "none" << all << "";
    QTest::newRow("one archiver failing mid-run")
        << "archiver fails" << QStringList{"Alpha", "Gamma", "Kappa"}
        << "Not backed up: Title Beta (the archiver failed with status 1)";
    QTest::newRow("backup folder full mid-run")
        << "backup folder full" << QStringList{"Alpha", "Beta", "Kappa"}
        << "Not backed up: Title Gamma ({backup}/Gamma.tgz could not be written completely: the disk is "
           "full or writing is not allowed)";
    QTest::newRow("folder removed while the one before is archived")
        << "folder removed" << QStringList{"Alpha", "Beta", "Kappa"}
        << "Not backed up: Title Gamma (its folder {addons}/Gamma is gone)";
    QTest::newRow("cancel mid-run") << "cancel" << QStringList{"Alpha", "Beta"} << "";
}

// Each addon's archive is put in place while the next one is archived (in the order of the
// titles); whatever goes wrong with one of them, the others end as they would one after another:
// each backup complete with the one it replaced in the history, or the older one as it was, and
// no work folder left.
void TestBackup::overlappedBackupsEndAsInTurn()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, backedUp);
    QFETCH(QString, notBackedUp);
    QTemporaryDir tools;
    H harness;
    const QStringList folders{"Alpha", "Beta", "Gamma", "Kappa"};
    QList<QJsonObject> catalogue;
    for (const QString &folder : folders) {
        addAddon(harness, folder);
        // Gives each addon an older backup with content of its own, so the checks can tell whether
        // it stayed in place or went into the history.
        H::writeFile(harness.backupEntry(folder + ".tgz"), "old " + folder.toUtf8());
        catalogue << AddonFixture::entry(folder, folder, "Title " + folder, "1");
    }
    const QString started = tools.filePath("started");
    // ":" does nothing in the shell, so an addon without a fault goes straight on to tar.
    QByteArray beta = ":";
    QByteArray gamma = ":";
    rlim_t limit = RLIM_INFINITY;
    if (fault == "archiver fails") {
        beta = "exit 1";
    } else if (fault == "backup folder full") {
        // Only Gamma's archive is bigger than what the full disk still takes.
        for (int i = 0; i < 3; ++i) {
            H::writeFile(harness.addonDir("Gamma") + "/data" + QString::number(i) + ".bin", noise(3000));
        }
        limit = 4096;
    } else if (fault == "folder removed") {
        // Gamma exists when the run starts and disappears while Beta's archive is being made, so
        // its absence must be noticed during the run.
        beta = "rm -rf '" + QFile::encodeName(harness.addonDir("Gamma")) + "'";
    } else if (fault == "cancel") {
        gamma = "touch '" + QFile::encodeName(started) + "'\nexec sleep 60";
        // Readied ahead, its copy holds a name only this program's own removal takes away.
        QVERIFY(createRawFile(QFile::encodeName(harness.addonDir("Kappa/sub/")) + "bad\xff.lua"));
    }
    // The command is "czf" and then the archive, so $2 is the archive's path, and the case picks
    // the addon by its ending: ".../Beta.tgz" runs Beta's step first. Unless that step exits or
    // turns into sleep, tar then runs with the unchanged arguments. The limit is lifted here, so
    // it meets only this program's own writing.
    const QString archiver = script(tools, "archiver",
                                    "ulimit -f unlimited\ncase \"$2\" in\n*/Beta.tgz) " + beta
                                        + ";;\n*/Gamma.tgz) " + gamma + ";;\nesac\nexec tar \"$@\"");
    harness.setSetting("tarCommand", archiver + " czf %1.tgz");
    harness.scan(catalogue);
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    {
        const FileSizeLimit full(limit);
        harness.model->backupAllClicked();
        if (fault == "cancel") {
            // The marker shows that Gamma's archiver is running, so the cancel falls in the middle
            // of the run.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started), 20000);
            harness.model->cancelOperations();
        }
        QVERIFY(harness.waitForOperations());
    }
    qputenv("TMPDIR", oldTemp);

    QTRY_COMPARE_WITH_TIMEOUT(H::entries(temp.path()), QStringList(), 20000);
    if (fault == "cancel") {
        // After a cancel there was only the question; in the other cases the summary follows it.
        QCOMPARE(MessageBox::history().size(), 1);
    } else {
        QCOMPARE(MessageBox::history().size(), 2);
        const QString summary = QString("Backed up %1 of 4 addons.").arg(backedUp.size());
        const QString line = QString(notBackedUp)
                                 .replace("{addons}", harness.fixture.addonsPath())
                                 .replace("{backup}", harness.fixture.backupPath());
        QCOMPARE(MessageBox::history().last().text, line.isEmpty() ? summary : summary + '\n' + line);
    }
    for (const QString &folder : folders) {
        QStringList history = H::entries(historyFolder(harness, folder));
        if (!backedUp.contains(folder)) {
            QCOMPARE(H::readFile(harness.backupEntry(folder + ".tgz")), "old " + folder.toUtf8());
            // A backup that failed or was not reached must not have put anything into the history,
            // while the older archive keeps its name.
            QCOMPARE(history, QStringList());
            continue;
        }
        QCOMPARE(backupContent(harness, folder + ".tgz"), backedUpTree(folder));
        QVERIFY(history.removeOne("versions.json"));
        // Exactly one file is left beside versions.json, and the next check shows that it is the
        // older backup moved there byte for byte.
        QCOMPARE(history.size(), 1);
        QCOMPARE(H::readFile(historyFolder(harness, folder) + '/' + history.first()),
                 "old " + folder.toUtf8());
    }
    QVERIFY(removeTree(harness.addonDir("Kappa")));
}

QTEST_MAIN(TestBackup)
#include "TestBackup.moc"
