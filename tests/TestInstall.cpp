// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "FifoTrap.h"
#include "OperationsHarness.h"
#include "PeakMemory.h"
#include "RecordingHost.h"
#include "ScanWait.h"
#include "WindowFixture.h"
#include "ZipBytes.h"
#include "delegates/QvObjectDelegate.h"
#include "model/CatalogueEntry.h"
#include "model/QAddonListModel.h"
#include "net/DownloadLimits.h"
#include "operations/AddonFolderNames.h"
#include "operations/AddonOperations.h"
#include "operations/InstallJob.h"
#include "operations/ManifestFile.h"
#include "operations/OperationQueue.h"
#include "operations/ZipLimits.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
using H = OperationsHarness;
using Files = QMap<QString, QByteArray>;

// The one name used for the folder in the archive, the folder in the catalogue entry and the
// installed folder. The install looks for the archive's folder by the catalogue's name, so they
// have to agree.
const QString addon = QStringLiteral("ExampleAddon");
const QString archivePath = QStringLiteral("/downloads/dl1234/ExampleAddon.zip");

QByteArray manifest()
{
    // Title and version equal those of the catalogue entry, while installOld writes version 1.
    // That difference makes the installed addon an older one.
    return AddonFixture::manifest("Example Addon", "2");
}

// The catalogue entry, its page address on the loopback server.
QJsonObject entryFor(const CatalogueServer &server, const QString &dir = addon,
                     const QString &page = "/downloads/info1234-ExampleAddon.html")
{
    QJsonObject entry = AddonFixture::entry("1234", dir, "Example Addon", "2");
    // The helper's address is replaced by one on the test's own server, whose base address is
    // known once it has started.
    entry.insert("UIFileInfoURL", server.baseUrl() + page);
    return entry;
}

Files newVersion()
{
    // Three files: the manifest named after the folder, one file that the old addon also has, and
    // one in a subfolder. newVersionTree lists the same content as it looks on disk, so the two
    // must be changed together.
    return {{addon + '/' + addon + ".txt", manifest()},
            {addon + "/main.lua", "new"},
            {addon + "/sub/x.lua", "x"}};
}

// The new version as no zip command writes it: 20 MB of zeros whose headers claim 3,000 bytes,
// 65,540 entries that the 16-bit count of the end record holds as 4, or a file 30 folders deep
// that the directory does not list.
QByteArray forgedZip(const QString &content)
{
    ZipBytes zip;
    const Files files = newVersion();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        zip.addFile(it.key(), it.value());
    }
    if (content.startsWith("forged sizes")) {
        // 20 << 20 is 20,971,520 bytes, which the headers state as 3,000. The prefix test lets the
        // row with the lingering archiver share this content.
        zip.addFile(addon + "/blank.dds", QByteArray(20 << 20, '\0'), 3000);
    } else if (content == "deep folders") {
        // The archive lists four entries, the three usual files and this one, but unpacking
        // creates thirty more folders. A limit of 20 entries is kept by the directory and exceeded
        // on disk.
        zip.addFile(addon + QString("/deep").repeated(30) + "/x.lua", "x");
    } else {
        // Counts the three files already added, so the total is exactly 65,540. That is 65,536 +
        // 4, and a 16-bit field holds just the 4.
        for (int k = 0; zip.entryCount() < 65540; ++k) {
            zip.addFile(QString("%1/many/%2.lua").arg(addon).arg(k), QByteArray());
        }
    }
    return zip.archive();
}

QStringList newVersionTree()
{
    // Sorted as the tree listing sorts, with folders marked by a slash, so that it can be compared
    // directly or appended to the hidden entries.
    return {addon + ".txt=" + QString::fromUtf8(manifest()), "main.lua=new", "sub/", "sub/x.lua=x"};
}

// An installed older version with a file the new one lacks and hidden entries.
// The backup before an update has tests of its own; here only the install's steps run.
void installOld(H &harness)
{
    harness.setSetting("backupBeforeUpdate", false);
    harness.fixture.addAddon(addon, "Example Addon", "1");
    // main.lua exists in both trees and must change; old.lua exists just here and must disappear;
    // the two hidden entries must survive an update.
    H::writeFile(harness.addonDir(addon) + "/main.lua", "old");
    H::writeFile(harness.addonDir(addon) + "/old.lua", "gone after update");
    H::writeFile(harness.addonDir(addon) + "/.hidden", "h");
    H::writeFile(harness.addonDir(addon) + "/.git/config", "c");
}

// Starts the operation on the first row, answering Yes, and answers a later Fatal box with OK.
void startInstall(H &harness)
{
    // A failed check here ends this helper alone; the test that called it goes on to its own
    // checks.
    QVERIFY(harness.selectRow(0));
    // Both answers are set before the click. When the install succeeds, the second is left unused,
    // and init clears it before the next test.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    harness.model->reinstallAddonClicked(harness.selected());
}

void waitForEnd(const QSignalSpy &back)
{
    // Success and failure both end the wait, so callers check back.count() afterwards to tell
    // which it was.
    QTRY_VERIFY_WITH_TIMEOUT(back.count() == 1 || H::endedWithFatal(), 20000);
}

// While it lives, the process's files may grow to `bytes` only: a longer write fails as on a
// full disk, with the signal such a write raises ignored.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are saved first; the copy below differs from them in the soft limit
        // alone. As the hard limit stays, the destructor can raise the soft one again without
        // special rights.
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        // By default this signal ends the process. It is ignored before the limit is set, so no
        // write can meet the limit while the signal still has its default effect.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, the reverse of the constructor's order,
        // for the same reason.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore limit and handler a second time, possibly while the original is still
    // meant to hold them.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// Points the temporary folder, where the work folders go, at a folder of its own while it lives.
class TemporaryRoot
{
public:
    TemporaryRoot()
        : previous(qgetenv("TMPDIR"))
    {
        // Set in the body, after both members exist, so the folder itself is made in the previous
        // temporary folder and not inside its own path.
        qputenv("TMPDIR", root.path().toLocal8Bit());
    }
    ~TemporaryRoot()
    {
        // An unset variable and an empty one both read as empty here, and both are restored as
        // unset. This runs before the members go, so nothing is sent to a folder about to be
        // removed.
        if (previous.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
    }
    TemporaryRoot(const TemporaryRoot &) = delete;
    TemporaryRoot &operator=(const TemporaryRoot &) = delete;

    QString path() const { return root.path(); }

private:
    // Removed with everything in it when the object goes. Tests therefore list its entries while
    // the object still lives.
    QTemporaryDir root;
    const QByteArray previous;
};
} // namespace

// Runs installs from click to finished folder. Typically a test builds a zip, serves it from a
// loopback server, fills the list by a scan or as available addons, starts the install and waits
// for backToInstalled or a Fatal box. It then compares the addons folder, the message history and
// the requests. Most tests use the model through OperationsHarness; two drive the real window.
// Message answers, zip limits and download limits are shared by the whole process, and init resets
// them.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void archiveUrl_data();
    void archiveUrl();
    void installsOnlyTheAddonFolder();
    void updateDropsOldFilesKeepsHidden();
    void findMoreStaysAfterInstall();
    void statusSaysWhatRunsUntilTheSwap();
    void failedUpdateLeavesAddon_data();
    void failedUpdateLeavesAddon();
    void archiveBeyondBoundsRefused_data();
    void archiveBeyondBoundsRefused();
    void hostileCatalogueData_data();
    void hostileCatalogueData();
    void oversizedManifestRefused_data();
    void oversizedManifestRefused();
    void failingSwapLeavesOldAddon();
    void caseDifferentManifestIsTheAddon();
    void pipeForManifestIsNoAddon();
    void folderInTheWay_data();
    void folderInTheWay();
    void folderInTheWayAcrossFileSystems();
    void unsetAddonFolderRefused_data();
    void unsetAddonFolderRefused();
    void linkedAddonFolderRefused();
    void sameAddonNotQueuedTwice_data();
    void sameAddonNotQueuedTwice();
    void boundedDownload_data();
    void boundedDownload();

private:
    // Taken when the test object is built, before boundedDownload sets its own limits, so that
    // init has the original values to put back.
    const DownloadLimits archiveLimits = downloadLimits(DownloadKind::Archive);
};

// Runs before each row. The zip and download limits that single tests replace, and answers or
// messages left over from a test that ended early, would otherwise reach the next one.
void TestInstall::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
    ZipLimits::setCurrent(ZipLimits());
    setDownloadLimits(DownloadKind::Archive, archiveLimits);
}

void TestInstall::archiveUrl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("archive");

    // The part info1234-ExampleAddon.html turns into dl1234/ExampleAddon.zip: the digits become
    // part of a folder name and the dash a slash. The rest of the address stays.
    QTest::newRow("page address") << "https://h/downloads/info1234-ExampleAddon.html"
                                  << "https://h/downloads/dl1234/ExampleAddon.zip";
    // The digits may be missing, which leaves a folder named dl alone.
    QTest::newRow("no digits") << "https://h/info-A.html"
                               << "https://h/dl/A.zip";
    // The replacement is not limited to the first match: the second address in the query is
    // changed as well.
    QTest::newRow("every match") << "https://h/info1-a.html?next=info2-b.html"
                                 << "https://h/dl1/a.zip?next=dl2/b.zip";
    // The name between dash and ending may hold no dot, so nothing matches, and the address comes
    // back as it was instead of being half changed.
    QTest::newRow("dot in the name: no match") << "https://h/info12-A.B.html"
                                               << "https://h/info12-A.B.html";
    QTest::newRow("other address unchanged") << "https://h/addon/42"
                                             << "https://h/addon/42";
}

void TestInstall::archiveUrl()
{
    QFETCH(QString, page);
    QFETCH(QString, archive);

    QCOMPARE(InstallJob::archiveUrl(page), archive);
}

void TestInstall::installsOnlyTheAddonFolder()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    Files files = newVersion();
    // An archive may bring folders the catalogue entry does not name. The listing of the addons
    // folder further down shows that this one is not installed.
    files.insert("Second/other.lua", "second top folder");
    QVERIFY(H::makeZip(archives.filePath("a.zip"), files));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    harness.listAvailable({entryFor(server)});
    // The spies are connected before the start, so that the first progress report is recorded as
    // well.
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);

    startInstall(harness);
    waitForEnd(back);

    // The question is the one box shown. A Fatal box would be a second entry.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you really want to install this addon: Example Addon?"));
    QCOMPARE(back.count(), 1);
    // The signal carries the path of the installed manifest.
    QCOMPARE(back.first().first().toString(), harness.addonDir(addon) + '/' + addon + ".txt");
    QCOMPARE(H::tree(harness.addonDir(addon)), newVersionTree());
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{addon});
    const QStringList reports = H::percents(percent);
    QCOMPARE(reports.first(), QString("0/100 Downloading Example Addon"));
    // The next to last report belongs to unpacking; the last is the plain end mark without a
    // title.
    QCOMPARE(reports.at(reports.size() - 2), QString("90/100 Unpacking Example Addon"));
    QCOMPARE(reports.last(), QString("100/100"));
    // One outside command has run, the archiver.
    QCOMPARE(commands.count(), 1);
    QCOMPARE(server.requestCount(archivePath), 1);
}

void TestInstall::updateDropsOldFilesKeepsHidden()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    installOld(harness);
    // A scan lists the installed folder, so the same click asks about an update or reinstall and
    // not about an install.
    harness.scan({entryFor(server)});
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);

    startInstall(harness);
    waitForEnd(back);

    QCOMPARE(MessageBox::history().first().text,
             QString("Do you really want to update or reinstall this addon: Example Addon?"));
    QCOMPARE(back.count(), 1);
    // The hidden entries come from the old addon and the visible ones from the archive. old.lua is
    // missing, so the new folder is not merely copied over the old one.
    QCOMPARE(H::tree(harness.addonDir(addon)),
             (QStringList{".git/", ".git/config=c", ".hidden=h"} + newVersionTree()));
    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{addon});
}

void TestInstall::findMoreStaysAfterInstall()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    fixture.server.serveFile(archivePath, archives.filePath("a.zip"));
    // Another addon, listed first, is installed, so that the window offers the catalogue at all.
    fixture.addons.addAddon("Aardvark", "Aardvark", "1");
    // Aardvark is installed. The other two are available and both match the search text "Example",
    // so the filtered list has two rows and the selection has a neighbour it could wrongly jump
    // to.
    fixture.serveCatalogue({AddonFixture::entry("1", "Aardvark", "Aardvark", "1"),
                            AddonFixture::entry("2", "Before", "Example Addon Before", "1"),
                            entryFor(fixture.server)});
    fixture.serveDetails("1234", "Does things");
    const auto window = fixture.createWindow();
    QVERIFY(window);
    QAddonListModel *model = WindowFixture::model(*window);
    QTreeView *view = WindowFixture::treeView(*window);
    window->findChild<QToolButton *>("findMoreButton")->click();
    window->findChild<QLineEdit *>("searchEdit")->setText("Example");
    QCOMPARE(view->model()->rowCount(), 2);
    QVERIFY(WindowFixture::selectTitle(*window, "Example Addon"));
    // Remembered, because the row must still be the current one after the install.
    const int row = view->currentIndex().row();
    QSignalSpy back(model, &QAddonListModel::backToInstalled);
    MessageBox::setNextAnswer(QMessageBox::Yes);

    WindowFixture::contextAction(*window, "Install")->trigger();
    QVERIFY(back.wait(20000));
    // The signal alone does not show that the queue has finished with the operation, so the test
    // also waits for the count to reach zero.
    QVERIFY(QTest::qWaitFor([model] { return model->operationCount() == 0; }, 20000));

    // The list still shows the available addons, with search text, rows and selection unchanged.
    // Just the status of the installed row is new.
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Addons available"));
    QCOMPARE(window->findChild<QLineEdit *>("searchEdit")->text(), QString("Example"));
    QCOMPARE(view->model()->rowCount(), 2);
    const QModelIndex current = view->currentIndex();
    QCOMPARE(current.row(), row);
    QCOMPARE(current.data().toString(), QString("Example Addon"));
    QCOMPARE(current.data(QAddonListModel::StatusRole).toInt(), int(ItemData::Installed));
    auto *delegate = qobject_cast<QvObjectDelegate *>(view->itemDelegate());
    QVERIFY(delegate->buttonText(current).isEmpty());
    // There are two rows, 0 and 1, so 1 - row is the other one. It still has its button, while the
    // installed row has lost its own.
    QVERIFY(!delegate->buttonText(view->model()->index(1 - row, 0)).isEmpty());

    // Opened again, Find More no longer offers it.
    window->findChild<QToolButton *>("findMoreButton")->click();
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QString("Example Addon Before"));
}

void TestInstall::statusSaysWhatRunsUntilTheSwap()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    fixture.server.serveFile(archivePath, archives.filePath("a.zip"));
    fixture.addons.addAddon("Aardvark", "Aardvark", "1");
    fixture.serveCatalogue({AddonFixture::entry("1", "Aardvark", "Aardvark", "1"), entryFor(fixture.server)});
    fixture.serveDetails("1234", "Does things");
    const auto window = fixture.createWindow();
    QVERIFY(window);
    QAddonListModel *model = WindowFixture::model(*window);
    window->findChild<QToolButton *>("findMoreButton")->click();
    QVERIFY(WindowFixture::selectTitle(*window, "Example Addon"));
    const QString manifestPath = fixture.addons.addonsPath() + '/' + addon + '/' + addon + ".txt";
    // The window takes each report before these run: they see what it shows.
    QStringList shown;
    connect(model, &QAddonListModel::percent, this, [&] {
        // The manifest exists once the new folder has been moved to its place. The prefix thus
        // records, for each message, whether the files were already there.
        const QString where = QFileInfo::exists(manifestPath) ? "in place: " : "";
        shown << where + window->statusBar()->currentMessage();
    });
    QString whileUnpacking;
    // Taken when the archiver ends, so it shows what the status bar said during unpacking.
    connect(model, &QAddonListModel::processFinished, this,
            [&] { whileUnpacking = window->statusBar()->currentMessage(); });
    QSignalSpy back(model, &QAddonListModel::backToInstalled);
    MessageBox::setNextAnswer(QMessageBox::Yes);

    WindowFixture::contextAction(*window, "Install")->trigger();
    QVERIFY(back.wait(20000));
    // Removes both connections. Their lambdas refer to local variables that are destroyed before
    // the window, and a late report would write to them.
    disconnect(model, nullptr, this, nullptr);

    QCOMPARE(whileUnpacking, QString("Unpacking Example Addon"));
    // Progress is reported many times with the same text; the first of each is kept, in order.
    shown.removeDuplicates();
    QCOMPARE(
        shown.mid(0, shown.indexOf(QRegularExpression(".*All completed")) + 1),
        (QStringList{"Downloading Example Addon", "Unpacking Example Addon", "in place: All completed"}));
}

void TestInstall::failedUpdateLeavesAddon_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("textPart");

    // A download that fails names the server's answer. The rows below it download an archive and
    // fail in checking or unpacking it; the last three of them share one text.
    QTest::newRow("404") << "404"
                         << "Could not update Example Addon: the server answered 404.";
    QTest::newRow("archive without the folder") << "other folder"
                                                << "does not hold the folder ExampleAddon";
    QTest::newRow("archive holding a link") << "link"
                                            << "holds a symbolic link";
    QTest::newRow("damaged halfway") << "damaged"
                                     << "could not be unpacked completely";
    QTest::newRow("not an archive") << "garbage"
                                    << "could not be unpacked completely";
    QTest::newRow("unzip missing") << "no unzip"
                                   << "could not be unpacked completely";
}

// Whatever goes wrong, the installed addon must be left exactly as it was, the failure must be
// shown in a Critical box, and the progress must still reach its end.
void TestInstall::failedUpdateLeavesAddon()
{
    QFETCH(QString, problem);
    QFETCH(QString, textPart);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    const QString zip = archives.filePath("a.zip");
    if (problem == "404") {
        server.serveStatus(archivePath, 404);
    } else if (problem == "other folder") {
        QVERIFY(H::makeZip(zip, {{"Other/main.lua", "x"}}));
    } else if (problem == "link") {
        // The content "->/etc/passwd" asks the zip helper for a symbolic link. The zip option y
        // stores it as a link instead of storing the file it leads to.
        QVERIFY(
            H::makeZip(zip, {{addon + "/main.lua", "new"}, {addon + "/passwd", "->/etc/passwd"}}, {"-y"}));
    } else if (problem == "damaged") {
        // Option 0 stores the members uncompressed, so the text "second member" can be found in
        // the archive and damaged. The first member stays intact, which makes the failure come
        // after something has been unpacked.
        QVERIFY(H::makeZip(zip, {{addon + "/a.lua", "first member"}, {addon + "/b.lua", "second member"}},
                           {"-0"}));
        QVERIFY(H::damage(zip, "second member"));
    } else if (problem == "no unzip") {
        QVERIFY(H::makeZip(zip, newVersion()));
        // The archive is good, but the command to unpack it cannot be started.
        harness.setSetting("zipExtractCommand", "orvane-no-such-unzip -o");
    } else {
        H::writeFile(zip, "this is no zip archive");
    }
    if (problem != "404") {
        server.serveFile(archivePath, zip);
    }
    installOld(harness);
    harness.scan({entryFor(server)});
    const QStringList before = H::tree(harness.fixture.addonsPath());
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy problems(harness.model, &QAddonListModel::finishedWithProblems);

    startInstall(harness);
    waitForEnd(back);

    QCOMPARE(back.count(), 0);
    // The whole addons folder is compared, so a helper folder left beside the addon would show as
    // well.
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    QVERIFY2(MessageBox::history().last().text.contains(textPart),
             qPrintable(MessageBox::history().last().text));
    // A failed run also sends the end mark, so that the progress display does not stop halfway.
    QCOMPARE(H::percents(percent).last(), QString("100/100"));
    // The status bar then says the run had a problem, not "All completed".
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.first().first().toInt(), 1);
}

void TestInstall::archiveBeyondBoundsRefused_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<qulonglong>("unpackedBytes");
    QTest::addColumn<qulonglong>("entries");
    QTest::addColumn<qulonglong>("ratio");
    QTest::addColumn<QString>("reason");
    // Tells the two lines of defence apart: false when the archive's directory already shows that
    // it is beyond a bound, true when that shows only while the archiver writes.
    QTest::addColumn<bool>("archiverRuns");

    const ZipLimits real;
    // The greatest value lifts the bound, so that a row can fail for its size alone.
    const qulonglong noRatio = std::numeric_limits<qulonglong>::max();
    // 16,777,216 bytes, which 20 MB of zeros exceed.
    const qulonglong bound = 16 << 20;
    const QLocale locale;
    const QString tooLarge = "the archive would unpack to more than "
        + locale.formattedDataSize(bound, 0, QLocale::DataSizeTraditionalFormat);
    const QString tooMany = "the archive holds more than 20 files and folders";
    // Zeros would also go beyond the ratio, so the size rows lift that bound.
    QTest::newRow("beyond the size bound")
        << "20 MB of zeros" << QStringList{} << bound << real.entries << noRatio << tooLarge << false;
    // The zip option forces the ZIP64 form, in which sizes are held in separate 64-bit fields. The
    // bound must apply to those too.
    QTest::newRow("ZIP64 beyond the size bound")
        << "20 MB of zeros" << QStringList{"-fz"} << bound << real.entries << noRatio << tooLarge << false;
    // The 30 files and the three of the new version make 33 entries, more than the 20 allowed.
    QTest::newRow("too many entries") << "30 files" << QStringList{} << real.unpackedBytes << qulonglong(20)
                                      << real.ratio << tooMany << false;
    // Deflate shrinks zeros to about a thousandth, so even 10 MB go beyond the ratio. All three
    // bounds are the defaults here.
    QTest::newRow("beyond the ratio at the real bounds")
        << "10 MB of zeros" << QStringList{} << real.unpackedBytes << real.entries << real.ratio
        << "the archive would unpack to more than " + locale.toString(real.ratio) + " times its size"
        << false;
    // An empty reason stands for the general message that the archive could not be unpacked
    // completely.
    QTest::newRow("cut short") << "cut" << QStringList{} << real.unpackedBytes << real.entries << real.ratio
                               << QString() << false;
    // Three files and the many empty ones are really there, but the end record says 4. The archive
    // is refused for the mismatch before the archiver starts, not for too many entries.
    QTest::newRow("65,540 entries counted as 4") << "65540 entries" << QStringList{} << real.unpackedBytes
                                                 << real.entries << real.ratio << QString() << false;
    // The directory says 3,000 bytes; unzip inflates all 20 MB.
    QTest::newRow("sizes forged small")
        << "forged sizes" << QStringList{} << bound << real.entries << noRatio << tooLarge << true;
    // Needs the archiver to be stopped while it runs: the script sleeps for 60 seconds after
    // unpacking, and the wait for the end gives up after 20.
    QTest::newRow("sizes forged small, archiver still running")
        << "forged sizes, lingering" << QStringList{} << bound << real.entries << noRatio << tooLarge << true;
    QTest::newRow("folders the directory does not list")
        << "deep folders" << QStringList{} << real.unpackedBytes << qulonglong(20) << real.ratio << tooMany
        << true;
}

// The archive's own directory is read before anything is unpacked from it, and what the archiver
// writes is held to the same bounds, as the directory may lie.
void TestInstall::archiveBeyondBoundsRefused()
{
    QFETCH(QString, content);
    QFETCH(QStringList, options);
    QFETCH(qulonglong, unpackedBytes);
    QFETCH(qulonglong, entries);
    QFETCH(qulonglong, ratio);
    QFETCH(QString, reason);
    QFETCH(bool, archiverRuns);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    const QString zip = archives.filePath("a.zip");
    // These three come from the test's own zip writer, as the zip command would not write them.
    // The rest is packed by the command, with the row's options.
    if (content.startsWith("forged sizes") || content == "deep folders" || content == "65540 entries") {
        H::writeFile(zip, forgedZip(content));
    } else {
        Files files = newVersion();
        if (content == "30 files") {
            for (int k = 0; k < 30; ++k) {
                files.insert(QString("%1/part%2.lua").arg(addon).arg(k), "x");
            }
        } else if (content != "cut") {
            // The first two characters of the row's text decide the size: "20 MB of zeros" gives
            // 20,971,520 bytes, the other row 10,485,760.
            files.insert(addon + "/blank.dds", QByteArray((content.startsWith("20") ? 20 : 10) << 20, '\0'));
        }
        QVERIFY(H::makeZip(zip, files, options));
    }
    if (content == "cut") {
        // The record that ends a zip without a comment is 22 bytes long, so cutting 30 bytes
        // removes it and the end of the directory before it.
        H::writeFile(zip, H::readFile(zip).chopped(30));
    }
    if (content.endsWith("lingering")) {
        // Unzip, then a wait that only a kill ends.
        const QString script = archives.filePath("unzip-and-wait");
        // With exec the sleep takes the place of the shell, so killing the started process ends
        // the sleep as well and leaves no child behind.
        H::writeFile(script, "#!/bin/sh\nunzip \"$@\" || exit 1\nexec sleep 60\n");
        // The owner needs the right to execute the script, or it could not be started as the unzip
        // command.
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner));
        harness.setSetting("zipExtractCommand", script + " -o");
    }
    server.serveFile(archivePath, zip);
    ZipLimits limits;
    limits.unpackedBytes = unpackedBytes;
    limits.entries = entries;
    limits.ratio = ratio;
    // The limits hold for the whole process from here on, until init puts the defaults back.
    ZipLimits::setCurrent(limits);
    installOld(harness);
    harness.scan({entryFor(server)});
    const QStringList before = H::tree(harness.fixture.addonsPath());
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);
    QSignalSpy percent(harness.model, &QAddonListModel::percent);
    QSignalSpy commands(harness.model, &QAddonListModel::processFinished);
    // Created just before the start, so what appears in it comes from the install. Its listing
    // must be empty afterwards: refused archives and half-unpacked files may not stay behind.
    const TemporaryRoot temporary;

    startInstall(harness);
    waitForEnd(back);

    QCOMPARE(back.count(), 0);
    // Counts finished commands, so it shows whether the archiver was started at all.
    QCOMPARE(commands.count(), archiverRuns ? 1 : 0);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    QCOMPARE(H::entries(temporary.path()), QStringList());
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().last().text,
             "Could not update Example Addon: "
                 + (reason.isEmpty() ? "the archive could not be unpacked completely" : reason) + '.');
    QCOMPARE(H::percents(percent).last(), QString("100/100"));
}

void TestInstall::oversizedManifestRefused_data()
{
    QTest::addColumn<QString>("folder");

    // Both rows expect the same refusal. The second has a good manifest for the addon itself, so
    // checking that one alone would let the archive through.
    QTest::newRow("the addon's own") << addon;
    QTest::newRow("a bundled folder's") << "ExampleData";
}

// A manifest is read up to a bound only; an archive that brings a longer one is not installed.
void TestInstall::oversizedManifestRefused()
{
    QFETCH(QString, folder);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    const QString manifestName = folder + '/' + folder + ".txt";
    Files files = newVersion();
    // A valid manifest followed by as many line breaks as the bound allows bytes: it exceeds the
    // bound by exactly its own length. The line breaks compress well, so the archive stays small.
    files.insert(manifestName, manifest() + QByteArray(manifestReadBound, '\n'));
    QVERIFY(H::makeZip(archives.filePath("a.zip"), files));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    QJsonObject entry = entryFor(server);
    // The entry names two folders, which makes ExampleData a part of the addon whose manifest is
    // checked as well.
    entry.insert("UIDir", QJsonArray{addon, "ExampleData"});
    installOld(harness);
    harness.scan({entry});
    const QStringList before = H::tree(harness.fixture.addonsPath());
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);

    startInstall(harness);
    waitForEnd(back);

    QCOMPARE(back.count(), 0);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().last().text,
             "Could not update Example Addon: its manifest " + manifestName + " is larger than 1 MB.");
}

// Values from the catalogue that would lead outside the addons folder, act as an option, hide the
// folder, meet the backup's own folder or leave the web. The last column is the part of the
// message that names the refused value.
void TestInstall::hostileCatalogueData_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("unusable");

    const QString page = "/downloads/info1234-ExampleAddon.html";
    QTest::newRow("parent folder") << ".." << page << "folder name ..";
    // The message is expected to name just the part before the slash.
    QTest::newRow("two elements") << "a/b" << page << "folder name a";
    QTest::newRow("leading dash") << "-x" << page << "folder name -x";
    QTest::newRow("leading dot") << ".ssh" << page << "folder name .ssh";
    QTest::newRow("the backup folder's SavedVariables")
        << "SavedVariables" << page << "folder name SavedVariables";
    // The message shows the address after its change to an archive address, so the scheme is
    // checked on what would really be downloaded.
    QTest::newRow("file address") << addon << "file:///etc/info1234-ExampleAddon.html"
                                  << "download address file:///etc/dl1234/ExampleAddon.zip";
    QTest::newRow("ftp address") << addon << "ftp://127.0.0.1/info1234-ExampleAddon.html"
                                 << "download address ftp://127.0.0.1/dl1234/ExampleAddon.zip";
}

void TestInstall::hostileCatalogueData()
{
    QFETCH(QString, dir);
    QFETCH(QString, page);
    QFETCH(QString, unusable);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    QJsonObject entry = entryFor(server, dir);
    // A page that begins with a slash already has the server's address before it. A full address
    // has to replace the field.
    if (!page.startsWith('/')) {
        entry.insert("UIFileInfoURL", page);
    }
    harness.listAvailable({entry});
    // The parent of the addons folder, so that something written through the folder name ".."
    // would be noticed too.
    const QString root = QFileInfo(harness.fixture.addonsPath()).absolutePath();
    const QStringList before = H::tree(root);
    const QString refusal
        = "Could not install Example Addon: the catalogue's " + unusable + " cannot be used (Invalid data).";
    // Entries with such names do not reach the list, so there is no row to click. The operation is
    // started directly through AddonOperations with a recording host, which tests that the install
    // checks the name for itself and does not rely on the list.
    if (!isSafeAddonName(dir)) {
        // The list does not offer such an entry; asked for it all the same, the install refuses it.
        QCOMPARE(harness.model->rowCount(), 0);
        RecordingHost host(AppSettings::fromMap(harness.fixture.settings()));
        AddonOperations operations(&host, nullptr);
        const QVector<CatalogueEntry> read = AddonFixture::read({entry});
        QCOMPARE(read.size(), 1);
        const CatalogueEntry &catalogued = read.first();
        AddonRef ref = catalogued.addonIn(harness.fixture.addonsPath(), QString());
        // The entry fills the reference in two steps: addonIn sets the place in the addons folder,
        // and fillAddon adds to it. The install gets the result.
        catalogued.fillAddon(ref);
        operations.install(ref);
        // The install runs from a queue; its outcome is read once the queue is empty.
        QTRY_COMPARE_WITH_TIMEOUT(operations.queue()->count(), 0, 20000);
        QCOMPARE(host.outcomes().last(), "fail: " + refusal);
        QCOMPARE(server.requestCount(archivePath), 0);
        QCOMPARE(H::tree(root), before);
        return;
    }
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);

    startInstall(harness);

    // No wait comes before this check, so the refusal has to come during the click itself.
    // Accordingly the server has received no request.
    QVERIFY(H::endedWithFatal());
    QCOMPARE(MessageBox::history().last().text, refusal);
    QCOMPARE(back.count(), 0);
    QCOMPARE(server.requestCount(archivePath), 0);
    QCOMPARE(H::tree(root), before);
}

void TestInstall::failingSwapLeavesOldAddon()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    installOld(harness);
    harness.scan({entryFor(server)});
    const QStringList before = H::tree(harness.fixture.addonsPath());
    // The setting has to work on the installed folder, or the exchange would succeed and the test
    // would show nothing.
    if (!H::setUnmovable(harness.addonDir(addon), true)) {
        QSKIP("This system cannot make a folder that rename refuses to move");
    }
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);

    startInstall(harness);
    waitForEnd(back);
    // Taken back before the checks, so that the temporary folder can be removed even when one of
    // them fails.
    H::setUnmovable(harness.addonDir(addon), false);

    QCOMPARE(back.count(), 0);
    // Download and unpacking have succeeded at this point; the failure comes from exchanging the
    // folders alone.
    QCOMPARE(MessageBox::history().last().text, QString("Could not update Example Addon: I/O error."));
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
}

// The game finds mystuff.txt for MyStuff/, so that folder is the installed addon.
void TestInstall::caseDifferentManifestIsTheAddon()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    // The folder's name has capitals and the manifest's has none. A search for the exact name
    // would miss it, and the folder would count as the player's own.
    H::writeFile(harness.addonDir(addon) + "/exampleaddon.txt", manifest());
    H::writeFile(harness.addonDir(addon) + "/settings.lua", "the player's");

    harness.listAvailable({entryFor(server)});
    // With the addon recognised as installed, the catalogue has nothing left to offer.
    QCOMPARE(harness.model->rowCount(), 0);

    // Scans without a catalogue entry: the addon is listed from its folder alone, and its path
    // keeps the spelling found on disk.
    harness.scan({});
    QCOMPARE(harness.model->rowCount(), 1);
    QCOMPARE(harness.model->index(0).data(QAddonListModel::ManifestPathRole).toString(),
             harness.addonDir(addon) + "/exampleaddon.txt");
    QCOMPARE(harness.model->index(0).data(QAddonListModel::StatusRole).toInt(),
             static_cast<int>(ItemData::Installed));
}

// A named pipe with the manifest's name is no manifest: the folder is the player's, and the
// pipe is never opened.
void TestInstall::pipeForManifestIsNoAddon()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    H::writeFile(harness.addonDir(addon) + "/settings.lua", "the player's");
    // The pipe has the name that the case test above accepts as a manifest, so the file's type
    // alone decides. Opening a pipe that nobody writes to would block.
    FifoTrap trap(harness.addonDir(addon) + "/exampleaddon.txt");
    QVERIFY(trap.isValid());
    harness.listAvailable({entryFor(server)});

    // The addon is still offered as available, which shows that the pipe did not count as a
    // manifest.
    QVERIFY(harness.selectRow(0));
    MessageBox::setNextAnswer(QMessageBox::No);
    harness.model->reinstallAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());

    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY2(MessageBox::history().first().text.startsWith(
                 "The folder ExampleAddon is not the addon Example Addon."),
             qPrintable(MessageBox::history().first().text));
    // Answering No ends the matter before the download, and the player's file is unchanged.
    QCOMPARE(server.requestCount(archivePath), 0);
    QCOMPARE(H::readFile(harness.addonDir(addon) + "/settings.lua"), QByteArray("the player's"));
    QCOMPARE(trap.readers(), 0);
}

void TestInstall::folderInTheWay_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("moved");

    QTest::newRow("No leaves it") << int(QMessageBox::No) << false;
    // NoButton stands for a box that was closed without choosing, which must count as No.
    QTest::newRow("Escape leaves it") << int(QMessageBox::NoButton) << false;
    QTest::newRow("Yes moves it whole") << int(QMessageBox::Yes) << true;
}

// A folder of the addon's name without its manifest is the player's, not the addon.
void TestInstall::folderInTheWay()
{
    QFETCH(int, answer);
    QFETCH(bool, moved);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    H::writeFile(harness.addonDir(addon) + "/thesis.odt", "years of work");
    H::writeFile(harness.addonDir(addon) + "/.hidden", "h");
    // Includes the hidden file, so the comparison after the move shows whether the folder went
    // over whole.
    const QStringList mine = H::tree(harness.addonDir(addon));
    harness.listAvailable({entryFor(server)});
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);

    QVERIFY(harness.selectRow(0));
    MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    harness.model->reinstallAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    const QString expectedQuestion
        = QString(
              "The folder %1 is not the addon Example Addon. Move it to the backup folder as %1.in-the-way-")
              .arg(addon);
    QVERIFY(MessageBox::history().first().text.startsWith(expectedQuestion));
    QCOMPARE(MessageBox::history().first().title, QString("Info"));

    // Without a Yes nothing happens: one box, the same folder, no request to the server and
    // nothing in the backup folder.
    if (!moved) {
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(H::tree(harness.addonDir(addon)), mine);
        QCOMPARE(server.requestCount(archivePath), 0);
        QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList());
        return;
    }
    waitForEnd(back);
    QCOMPARE(back.count(), 1);
    const QStringList backups = H::entries(harness.fixture.backupPath());
    QCOMPARE(backups.size(), 1);
    // The digits depend on the clock, so they are checked by pattern. The dots are escaped, as a
    // bare dot would match any character.
    QVERIFY(QRegularExpression("^ExampleAddon\\.in-the-way-\\d{4}-\\d\\d-\\d\\d-\\d{4}$")
                .match(backups.first())
                .hasMatch());
    // The name in the question must be the one the folder then got, so the player can find it
    // again.
    QVERIFY(MessageBox::history().first().text.endsWith(backups.first() + " and install?"));
    QCOMPARE(H::tree(harness.backupEntry(backups.first())), mine);
    QCOMPARE(H::tree(harness.addonDir(addon)), newVersionTree());
}

// A Steam library on a second disk: a rename cannot reach the backup folder, and the player's
// folder is never copied and deleted, so it goes aside on its own file system.
void TestInstall::folderInTheWayAcrossFileSystems()
{
    H harness;
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/TestInstall-XXXXXX"));
    struct stat addons = {};
    struct stat backups = {};
    // The conditions are tested in this order because both stat calls must have filled their
    // structures before the device numbers are compared. Equal numbers mean one file system, where
    // a plain rename would work.
    if (!otherDisk.isValid()
        || ::stat(QFile::encodeName(harness.fixture.addonsPath()).constData(), &addons) != 0
        || ::stat(QFile::encodeName(otherDisk.path()).constData(), &backups) != 0
        || addons.st_dev == backups.st_dev) {
        QSKIP("No second file system beside the temporary folder: /dev/shm is missing or the same one");
    }
    // The backup folder is put on the other file system, while the addons folder stays where the
    // fixture made it.
    harness.setSetting("backupPath", otherDisk.path() + "/backups");
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    QVERIFY(H::makeZip(archives.filePath("a.zip"), newVersion()));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    H::writeFile(harness.addonDir(addon) + "/thesis.odt", "years of work");
    const QStringList mine = H::tree(harness.addonDir(addon));
    harness.listAvailable({entryFor(server)});
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);

    QVERIFY(harness.selectRow(0));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->reinstallAddonClicked(harness.selected());
    waitForEnd(back);

    QCOMPARE(back.count(), 1);
    // The replacement place lies beside the addons folder and so on the same file system, which a
    // rename can reach.
    const QString aside = QFileInfo(harness.fixture.addonsPath()).absolutePath() + "/Orvane-in-the-way";
    const QStringList moved = H::entries(aside);
    QCOMPARE(moved.size(), 1);
    QVERIFY2(QRegularExpression("^ExampleAddon-\\d{4}-\\d\\d-\\d\\d-\\d{4}$").match(moved.first()).hasMatch(),
             qPrintable(moved.first()));
    // The question says where the folder goes and why it is not the backup folder. The path must
    // be the one found on disk afterwards.
    QCOMPARE(MessageBox::history().first().text,
             "The folder ExampleAddon is not the addon Example Addon. The backup folder is on another file "
             "system: move it to "
                 + aside + '/' + moved.first() + " and install?");
    QCOMPARE(H::tree(aside + '/' + moved.first()), mine);
    QCOMPARE(H::tree(harness.addonDir(addon)), newVersionTree());
    // Nothing of that name may be in the backup folder, as a copy would have left it there.
    QVERIFY(!QFileInfo::exists(otherDisk.path() + "/backups/" + moved.first()));
}

void TestInstall::unsetAddonFolderRefused_data()
{
    QTest::addColumn<QString>("setting"); // "~" is the home folder

    QTest::newRow("home folder") << "~";
    // The path runs through "..", so it has to be resolved before it can be recognised as lying
    // above the home folder.
    QTest::newRow("above the home folder") << "~/..";
    QTest::newRow("root") << "/";
    QTest::newRow("empty") << "";
}

// Until the game's folder is chosen the setting is the home folder, whose own folders share
// names with catalogue entries.
void TestInstall::unsetAddonFolderRefused()
{
    QFETCH(QString, setting);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir archives;
    // A complete addon named like a folder in the home folder. If the install ran, it would meet
    // the player's Documents.
    QVERIFY(H::makeZip(archives.filePath("a.zip"), {{"Documents/Documents.txt", manifest()}}));
    server.serveFile(archivePath, archives.filePath("a.zip"));
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // Qt takes the home folder from this variable, so the test can use a folder of its own and
    // leave the real one alone.
    qputenv("HOME", home.path().toUtf8());
    H::writeFile(home.filePath("Documents/thesis.odt"), "years of work");
    H::writeFile(home.filePath(".ssh/authorized_keys"), "mine");
    const QStringList before = H::tree(home.path());
    // For "~/.." this gives the temporary home's path followed by "/..". The rows "/" and "" have
    // no tilde and stay as they are.
    harness.setSetting("addonFolderPath", QString(setting).replace("~", home.path()));
    QSignalSpy needed(harness.model, &QAddonListModel::addonFolderNeeded);

    harness.scan({entryFor(server, "Documents")});
    // The scan must list nothing, although the home folder has a Documents folder and the
    // catalogue an entry of that name.
    QCOMPARE(harness.model->rowCount(), 0);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAllClicked();
    QVERIFY(harness.waitForOperations());
    harness.listAvailable({entryFor(server, ".ssh")});
    // The number of rows depends on what the list offers and may be zero. Each row that exists is
    // tried, and the count below allows for that.
    for (int row = 0; row < harness.model->rowCount(); ++row) {
        QVERIFY(harness.selectRow(row));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        harness.model->reinstallAddonClicked(harness.selected());
        QVERIFY(harness.waitForOperations());
    }
    // Put back before the comparisons, which leave the function when they fail.
    qputenv("HOME", oldHome);

    // One signal for the attempt to back up everything and one for each row tried: with no rows it
    // is 1. The number of boxes must be the same, so no question was asked besides.
    QCOMPARE(needed.count(), 1 + harness.model->rowCount());
    QCOMPARE(MessageBox::history().size(), needed.count());
    for (const MessageBox::Record &record : MessageBox::history()) {
        QCOMPARE(record.text, QString("Set the game's AddOns folder first."));
    }
    QCOMPARE(server.requestCount(archivePath), 0);
    QCOMPARE(H::tree(home.path()), before);
}

void TestInstall::linkedAddonFolderRefused()
{
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    QTemporaryDir workCopy;
    H::writeFile(workCopy.filePath(addon + ".txt"), manifest());
    // The addon's folder is a link to a folder somewhere else that the player works in. It has a
    // manifest, so it is listed as an installed addon.
    QVERIFY(QFile::link(workCopy.path(), harness.addonDir(addon)));
    harness.scan({entryFor(server)});

    startInstall(harness);

    // Refused during the click, before the download, so no wait is needed and no request reaches
    // the server.
    QVERIFY(H::endedWithFatal());
    QCOMPARE(MessageBox::history().last().text,
             "Could not update Example Addon: the addon folder " + harness.addonDir(addon)
                 + " is a symbolic link and is not replaced.");
    QCOMPARE(server.requestCount(archivePath), 0);
    QCOMPARE(H::tree(workCopy.path()), QStringList{addon + ".txt=" + QString::fromUtf8(manifest())});
}

void TestInstall::sameAddonNotQueuedTwice_data()
{
    // The name of the slot that is pressed while the first install is still running. Each of the
    // five must be turned away in the same manner.
    QTest::addColumn<QByteArray>("slot");

    QTest::newRow("backup") << QByteArray("backupAddonClicked");
    QTest::newRow("backup all") << QByteArray("backupAllClicked");
    QTest::newRow("restore") << QByteArray("restoreAddonClicked");
    QTest::newRow("install") << QByteArray("reinstallAddonClicked");
    QTest::newRow("uninstall") << QByteArray("uninstallAddonClicked");
}

void TestInstall::sameAddonNotQueuedTwice()
{
    QFETCH(QByteArray, slot);
    H harness;
    // Held by a pointer so that the test can destroy the server halfway and break the download
    // that way.
    auto server = std::make_unique<CatalogueServer>();
    QVERIFY(server->start());
    // The request gets no complete answer, which keeps the install in the queue for as long as the
    // test needs.
    server->serveStall(archivePath);
    installOld(harness);
    // Gives the restore row a backup to restore, so that it is refused because of the queue and
    // not because nothing is there.
    H::writeFile(harness.backupEntry(addon + "/main.lua"), "plain backup");
    harness.scan({entryFor(*server)});
    QSignalSpy received(server.get(), &CatalogueServer::requestReceived);
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);
    startInstall(harness);
    // From here on the install is known to have started: its request has reached the server.
    QVERIFY(received.wait(10000));
    // startInstall has left an answer for a Fatal box that has not come yet. It is removed, so
    // that the notice below gets the answer meant for it.
    MessageBox::clearNextAnswers();
    const QString root = QFileInfo(harness.fixture.addonsPath()).absolutePath();
    const QStringList before = H::tree(root);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(harness.press(slot.constData()));

    // The first box is the install's question, the second the notice. A question from the pressed
    // slot would be a third.
    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Information);
    QCOMPARE(MessageBox::history().last().text, QString("Example Addon is already waiting in the queue."));
    QCOMPARE(harness.model->operationCount(), 1);
    QCOMPARE(H::tree(root), before);

    // Once the download has failed, the addon may be queued again.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Closes the connection under the waiting download, which then fails and is answered by the OK
    // set just before.
    server.reset();
    waitForEnd(back);
    QCOMPARE(back.count(), 0);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->backupAddonClicked(harness.selected());
    QVERIFY(harness.waitForOperations());
    // The backup was accepted and carried out, so a failed operation does not block its addon any
    // longer.
    QVERIFY(H::entries(harness.fixture.backupPath()).contains(addon + ".tgz"));
}

void TestInstall::boundedDownload_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");

    // The size is formatted with the default locale, as the text must equal the message exactly.
    const QString larger = QStringLiteral("Could not update Example Addon: it is larger than %1.")
                               .arg(QLocale().formattedDataSize(16 * 1024 * 1024));
    QTest::newRow("larger than the bound") << "larger" << larger;
    QTest::newRow("announced larger than the bound") << "announced" << larger;
    QTest::newRow("gzip inflating past the bound") << "gzip" << larger;
    QTest::newRow("dripping") << "drip"
                              << "Could not update Example Addon: the server did not answer in time.";
    QTest::newRow("disk full") << "disk full"
                               << "Could not update Example Addon: there is not enough room on the disk to "
                                  "save it.";
    // An empty text stands for success.
    QTest::newRow("slow but steady") << "steady" << QString();
}

void TestInstall::boundedDownload()
{
    QFETCH(QString, answer);
    QFETCH(QString, text);
    H harness;
    CatalogueServer server;
    QVERIFY(server.start());
    // 67,108,864 bytes, four times the bound set below.
    const qint64 huge = 64 * 1024 * 1024;
    // No length is announced, so the bound can be noticed only as the bytes arrive. In the gzip
    // form few bytes are sent, and it is the inflated size that has to be counted.
    if (answer == "larger" || answer == "gzip") {
        server.serveGenerated(archivePath, {huge, "PK", QByteArray(), answer == "gzip"},
                              CatalogueServer::noLength);
    } else if (answer == "announced") {
        // Here the length is announced, so the refusal can come before the body is read.
        server.serveGenerated(archivePath, {huge, "PK", QByteArray()});
    } else if (answer == "disk full") {
        // 8 MB lie within the bound of 16 MB, so the size check lets them pass, and the write
        // fails at the file limit of 1 MB.
        server.serveGenerated(archivePath, {8 * 1024 * 1024, "PK", QByteArray()});
    } else if (answer == "drip") {
        // These 400 bytes are fewer than the 1,024 required within a single span, however they are
        // spread.
        server.serveDrip(archivePath, QByteArray(400, 'x'), 10);
    } else {
        QTemporaryDir archives;
        Files files = newVersion();
        QByteArray noise(24 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes in each run. Random bytes do not compress, so the
        // archive has more than 24 KB, over twelve chunks of 2,048 bytes. At 100 ms each this
        // takes more than a second, several times the span in which progress is required.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        files.insert(addon + "/noise.bin", noise);
        QVERIFY(H::makeZip(archives.filePath("a.zip"), files));
        QFile zip(archives.filePath("a.zip"));
        QVERIFY(zip.open(QIODevice::ReadOnly));
        QList<QByteArray> chunks;
        while (!zip.atEnd())
            chunks.append(zip.read(2048));
        server.serveChunks(archivePath, chunks, 100);
    }
    // At least 1 KiB every 300 ms: the steady server sends 2 KiB every 100 ms.
    setDownloadLimits(DownloadKind::Archive, {16 * 1024 * 1024, 0, 1024, 300});
    installOld(harness);
    harness.scan({entryFor(server)});
    const QStringList before = H::tree(harness.fixture.addonsPath());
    QSignalSpy back(harness.model, &QAddonListModel::backToInstalled);
    const TemporaryRoot temporary;
    // Measured from here, so that the growth reported later is that of the download and not of
    // building the archive.
    const PeakMemory memory;
    QVERIFY(memory.isValid());
    {
        // The pointer is empty for the other rows, so the limit applies to one. The block ends it
        // before the checks, as it would hold for every file the process writes.
        const std::unique_ptr<FileSizeLimit> limit(
            answer == "disk full" ? std::make_unique<FileSizeLimit>(1024 * 1024) : nullptr);
        startInstall(harness);
        waitForEnd(back);
    }

    // The work folder and the archive in it are gone, whatever the outcome.
    QCOMPARE(H::entries(temporary.path()), QStringList());
    // The steady row ends here. The noise file shows that the new content arrived, and the size
    // checks below concern refused downloads.
    if (text.isEmpty()) {
        QCOMPARE(back.count(), 1);
        QVERIFY(QFile::exists(harness.addonDir(addon) + "/noise.bin"));
        return;
    }
    QCOMPARE(back.count(), 0);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().last().text, text);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    // The body would have 64 MB: growth below 24 MB shows that it was not collected in memory.
    QVERIFY2(memory.grownBytes() < 24 * 1024 * 1024, qPrintable(QString::number(memory.grownBytes())));
    // Less than half of the 64 MB may have been sent, so the client must have ended the connection
    // and not read on to the end.
    QVERIFY2(server.bytesSent(archivePath) < 32 * 1024 * 1024,
             qPrintable(QString::number(server.bytesSent(archivePath))));
}

// Creates the application object, runs the slots and returns their result. The moc output follows
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestInstall)
#include "TestInstall.moc"
