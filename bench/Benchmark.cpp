// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/Benchmark.h"

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "OperationsHarness.h"
#include "RecordingHost.h"
#include "app/Constants.h"
#include "app/InstalledAddonList.h"
#include "bench/BareInstalls.h"
#include "bench/CommandLineProbe.h"
#include "bench/FloorLoops.h"
#include "bench/HomeGenerator.h"
#include "bench/LinearCatalogueScan.h"
#include "bench/ListAssembly.h"
#include "bench/Samples.h"
#include "bench/ServerThread.h"
#include "bench/StallProbe.h"
#include "bench/StartupProbe.h"
#include "model/CatalogueCache.h"
#include "model/CatalogueCopy.h"
#include "model/CataloguePoolBuilder.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "operations/AddonOperations.h"
#include "operations/InstallJob.h"
#include "operations/OperationQueue.h"
#include "settings/AppSettings.h"
#include "settings/GameFolders.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>
#include <QtConcurrent>
#include <cstdio>

namespace {
// Bytes that do not compress, so an archive is about as large as its content.
QByteArray noise(int size, quint32 seed)
{
    // The buffer starts uninitialized and is filled in whole 32-bit words, so size has to be a
    // multiple of four: 16 * 1024 bytes are 4096 words. The same size and seed give the same bytes
    // again, which keeps the archives alike from run to run with one seed.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Both loopback servers use this one path, so pointing a program at the other server's base URL
// changes how it is answered and nothing else.
const QString fileListPath = QStringLiteral("/v3/game/ESO/filelist.json");
// One minute bounds the first catalogue load and the waits of the rescan and background refresh
// probes. The install and backup probes pass their own ten minutes instead.
constexpr int loadTimeoutMs = 60000;
// One frame at about 60 Hz serves in two ways: as the whole budget of a filter keystroke, and as
// the allowance a longest stall gets on top of its floor.
constexpr double frameMs = 16.0;
// The limits of this group for load, lists and backup are multiples of a measured floor, so they
// hold on a slow and a fast machine alike. The detection limit is plain milliseconds.
constexpr double loadLimit = 1.5;
constexpr double listLimit = 2.0;
constexpr double backupLimit = 1.1;
// Here the "floor" is the same updates done one after another, so the overlapped run has to finish
// in half their time: 10 s in series allows 5 s.
constexpr double updateAllLimit = 0.5;
constexpr double startLimit = 1.5;
// The three memory limits count catalogue sizes added to the floor, not multiples of the floor
// itself; addMemoryResult() does that sum.
constexpr double memoryLimit = 4.0;
constexpr double cachedMemoryLimit = 2.0;
constexpr double keptMemoryLimit = 1.0;
// This bounds two different ratios: the available list against its floor per entry, and the cost
// per item at the largest size against that at the smallest.
constexpr double flatLimit = 1.5;
constexpr double detectionLimitMs = 50.0;
constexpr double commandLineMs = 30.0;
// The quotation marks belong to the value, since an HTTP entity tag is a quoted string. The kept
// copy and the server get this same constant, so that the program's validator can match the
// server's.
const QByteArray confirmedEtag = QByteArrayLiteral("\"bench-confirmed\"");

// Typing a name letter by letter, a wildcard, another word, then clearing the box.
const char *const filterTexts[] = {"m", "ma", "map", "lib*map", "guild", ""};

QString us(double value)
{
    return QStringLiteral("%1 µs").arg(value, 0, 'f', value < 10.0 ? 2 : 1);
}

// Below a tenth of a millisecond in microseconds, so that a short floor keeps its digits.
QString ms(double value)
{
    // The value is in milliseconds, so it is scaled before it changes unit: 0.05 prints as "50.0
    // µs", where two decimals of a millisecond would leave a single digit.
    if (value < 0.1) {
        return us(value * 1000.0);
    }
    return QStringLiteral("%1 ms").arg(value, 0, 'f', value < 10.0 ? 2 : 1);
}

QString times(double value)
{
    return QStringLiteral("%1×").arg(value, 0, 'f', 2);
}

// These are decimal megabytes, so 33,554,432 bytes print as "33.6 MB" and not as 32.
QString megabytes(double bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / 1.0e6, 0, 'f', 1);
}

QString yesNo(bool met)
{
    // The asterisks are Markdown bold, which makes a missed target stand out once the table is
    // rendered.
    return met ? QStringLiteral("yes") : QStringLiteral("**no**");
}

void restoreVariable(const char *name, bool wasSet, const QByteArray &value)
{
    // qgetenv() returns an empty array both for an unset variable and for one set to nothing, so
    // the flag taken beforehand decides whether to write the old value back or to remove the
    // variable.
    if (wasSet) {
        qputenv(name, value);
    } else {
        qunsetenv(name);
    }
}

void print(const QString &text)
{
    // The tables hold characters such as "µ", "×" and "≤", which take several bytes in UTF-8. The
    // length passed on is therefore that of the encoded bytes, not of the string.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}
} // namespace

// The header lists fix the column order for the whole class. Rows are plain lists of cells, so
// each addRow() call has to give as many cells in the same order: six for results, six for growth
// and eight for phases.
Benchmark::Benchmark(const BenchOptions &options)
    : options(options)
    , generator(options.seed)
    , results({QStringLiteral("measure"), QStringLiteral("median"), QStringLiteral("floor"),
               QStringLiteral("ratio"), QStringLiteral("target"), QStringLiteral("met")})
    , growth({QStringLiteral("list"), QStringLiteral("size"), QStringLiteral("median"),
              QStringLiteral("per item"), QStringLiteral("floor per item"),
              QStringLiteral("linear catalogue search, per item")})
    , phases({QStringLiteral("start"), QStringLiteral("main()"), QStringLiteral("QApplication"),
              QStringLiteral("window built"), QStringLiteral("shown"), QStringLiteral("rows applied"),
              QStringLiteral("ready (painted)"), QStringLiteral("held work done")})
{
}

// Defined here, where the server types that prepare() creates are complete, because destroying an
// owning pointer needs the full type.
Benchmark::~Benchmark() = default;

// Runs prepare() first, since the measures read the folders, the catalogue and the servers it sets
// up, then one of four selections. The first error ends the run before any table is printed. With
// more than one selection set, startOnly wins over backupOnly, and backupOnly over listsOnly.
bool Benchmark::run(QString *error)
{
    if (!prepare(error)) {
        return false;
    }
    if (options.startOnly) {
        return measureStartUp(error) && measureCommandLine(error) && printResults(error);
    }
    if (options.backupOnly) {
        ListAssembly lists(settingsFor(installed));
        // The backup measure takes its folder names from the model's rows, so the list has to be
        // filled before it starts.
        if (!loadThroughServer(lists, error)) {
            return false;
        }
        measureBackupInstalled(lists);
        return printResults(error);
    }
    if (options.listsOnly) {
        // The chain stops at the first measure that returns false, which has then put its message
        // in error, so printResults() runs after complete measures.
        return measureLists(error) && measureBackgroundRefresh(error) && measureStartUp(error)
            && printResults(error);
    }
    if (!measureCatalogueLoad(error)) {
        return false;
    }
    {
        // The inner block ends this assembly's life before the install and start-up measures, so
        // that its model and view do no work beside them. Within the block the measures share one
        // model and leave their state to the next: stopped watching, for instance, stays stopped.
        ListAssembly lists(settingsFor(installed));
        if (!loadThroughServer(lists, error)) {
            return false;
        }
        measureRescan(lists);
        measureRescanStall(lists);
        measureAvailableList(lists);
        measureGameFolderDetection();
        measureFilter(lists);
        measureBackupInstalled(lists);
    }
    if (!measureUpdateAll(error) || !measureLargeInstall(error)) {
        return false;
    }
    if (!measureStartUp(error) || !measureCommandLine(error)) {
        return false;
    }
    if (!measureBackgroundRefresh(error)) {
        return false;
    }
    // Growth comes last because it writes further addon folders and builds further catalogues. It
    // uses fewer repetitions than the main rows, 5 instead of the default 15.
    if (options.growth) {
        measureGrowth();
    }
    return printResults(error);
}

bool Benchmark::measureLists(QString *error)
{
    ListAssembly lists(settingsFor(installed));
    if (!loadThroughServer(lists, error)) {
        return false;
    }
    // The filter measure does not list anything itself. It searches the rows that this measure
    // leaves in the model, so the order of these two calls decides what is filtered.
    measureAvailableList(lists);
    measureFilter(lists);
    return true;
}

bool Benchmark::printResults(QString *error)
{
    print(describeDataSet() + QStringLiteral("\n\n") + results.toString() + QStringLiteral("\n")
          + phases.toString());
    // run() returns before measureGrowth() in the three partial selections, so the growth table
    // would have headings and no rows there.
    if (options.growth && !options.startOnly && !options.backupOnly && !options.listsOnly) {
        print(QStringLiteral("\n") + growth.toString());
    }
    // A measure that did other work than its row says is printed, marked, and fails the run.
    if (!failures.isEmpty()) {
        *error = failures.join(QStringLiteral("; "));
        return false;
    }
    return true;
}

bool Benchmark::prepare(QString *error)
{
    // Checked before anything else, because the folders, the archives and the catalogue file of
    // the run lie below this root.
    if (!root.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The document is kept twice: as bytes, for the server and for parsing in this process, and as
    // a file, whose path can be handed to the child processes of measureCatalogueLoad().
    catalogue = generator.catalogueJson(options.entries);
    catalogueFile = root.path() + QStringLiteral("/catalogue.json");
    QFile file(catalogueFile);
    // A write to a QFile can end in its buffer and still report the full size. The flush brings
    // out a full disk here, before a child process reads a truncated catalogue.
    if (!file.open(QIODevice::WriteOnly) || file.write(catalogue) != catalogue.size() || !file.flush()) {
        *error = QStringLiteral("the catalogue file could not be written");
        return false;
    }
    // "live" holds the configured number of addons and serves as the installed set. "empty" holds
    // none, for models and processes that should start with nothing to scan.
    installed = makeFolders(QStringLiteral("live"), options.addons);
    empty = makeFolders(QStringLiteral("empty"), 0);
    server = std::make_unique<ServerThread>();
    if (!server->start()) {
        *error = QStringLiteral("the loopback server did not start");
        return false;
    }
    server->serve(fileListPath, catalogue);
    // The program's own window, measured before any catalogue arrives, as a start-up floor.
    stalledServer = std::make_unique<CatalogueServer>();
    if (!stalledServer->start()) {
        *error = QStringLiteral("the loopback server did not start");
        return false;
    }
    // This server leaves the request for the catalogue unanswered, so a start against it shows
    // what the window needs by itself, or what the cache alone can deliver.
    stalledServer->serveStall(fileListPath);
    // This redirects the models living in this process. The child processes are given a base URL
    // with each run or when their probe is built.
    setCatalogueBaseUrl(server->baseUrl());
    return true;
}

Benchmark::Folders Benchmark::makeFolders(const QString &name, int addons)
{
    // Each name gets a tree of its own: "live" becomes live/AddOns, live/Backups and a saved
    // variables folder beside them, so two sets never share a backup.
    const QString base = root.path() + QDir::separator() + name + QDir::separator();
    const Folders folders{base + QStringLiteral("AddOns"), base + QStringLiteral("Backups"),
                          base + savedVariablesDirName};
    QDir().mkpath(folders.savedVariables);
    generator.writeAddonFolder(folders.addons, folders.backups, addons, options.entries);
    return folders;
}

SettingsMap Benchmark::settingsFor(const Folders &folders) const
{
    // Starting from the defaults keeps the other settings as a new user has them, while the three
    // paths are replaced so that the measures work in the temporary folders.
    SettingsMap settings = defaultSettings();
    settings.insert(QStringLiteral("addonFolderPath"), folders.addons);
    settings.insert(QStringLiteral("backupPath"), folders.backups);
    settings.insert(QStringLiteral("savedVarsPath"), folders.savedVariables);
    return settings;
}

bool Benchmark::loadThroughServer(ListAssembly &lists, QString *error) const
{
    // The catalogue load above left its copy in the cache; read from there, the list would be
    // filled before the wait began.
    QFile::remove(CatalogueCache::filePath());
    // The loop ends at the first list change or at the timeout, whichever comes first. Both are
    // connected before refresh(). A quit() that comes before exec() has no effect, which is why
    // the list must not fill synchronously from a cache.
    QEventLoop loop;
    QObject::connect(lists.model(), &QAddonListModel::addonsListChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(loadTimeoutMs, &loop, &QEventLoop::quit);
    lists.model()->refresh();
    loop.exec();
    lists.settle();
    // The loop does not tell which of the two signals ended it, so the outcome is read from the
    // model: the full number of entries and at least one row. After a timeout the count differs
    // and the caller gets an error.
    if (lists.model()->catalogueEntries().size() != options.entries || lists.model()->rowCount() == 0) {
        *error = QStringLiteral("the catalogue did not arrive from the loopback server");
        return false;
    }
    return true;
}

// Both arms in a fresh process each time, so that neither finds the allocator, the caches or
// Qt's lazily built tables warmed by an earlier round.
bool Benchmark::measureCatalogueLoad(QString *error)
{
    // The children get the empty addon folder, so that no installed addons add scanning to the
    // load being compared with the plain parse.
    StartupProbe probe(options.startupProgram, settingsFor(empty));
    Samples timed;
    Samples floor;
    // One unrecorded round first, so that both find the program's files in the disk cache.
    for (int round = -1; round < options.repetitions; ++round) {
        const StartupProbe::Run load = probe.run(StartupProbe::Work::Load, catalogueFile);
        const StartupProbe::Run parse = probe.run(StartupProbe::Work::Parse, catalogueFile);
        // Both runs are checked in the unrecorded round too, so a start-up program that cannot run
        // is reported at once and not after a set of useless samples.
        for (const StartupProbe::Run &run : {load, parse}) {
            if (!run.ok) {
                *error = run.error;
                return false;
            }
        }
        // Counting starts at -1, so 15 repetitions make 16 rounds and 15 samples. The first round
        // still does the full work and merely stays out of the medians.
        if (round >= 0) {
            timed.add(load.workMs);
            floor.add(parse.workMs);
        }
    }
    addTimedResult(QStringLiteral("catalogue load, cold in a fresh process"), timed, floor, loadLimit);
    return true;
}

void Benchmark::measureRescan(ListAssembly &lists)
{
    // The two scans have different floors under the same limit: the first scan is set beside a
    // walk that reads manifests, the rescan beside one that only stats them.
    const PairedSamples first = timeFirstScan(installed, options.repetitions);
    addTimedResult(QStringLiteral("first scan"), first.timed, first.floor, listLimit);
    const PairedSamples samples = timeRescan(lists, installed, options.repetitions);
    addTimedResult(QStringLiteral("rescan"), samples.timed, samples.floor, listLimit);
}

// A model that has scanned nothing but an empty folder, given the AddOns folder as after start-up,
// so that its scan cache holds nothing of it.
PairedSamples Benchmark::timeFirstScan(const Folders &folders, int repetitions) const
{
    std::unique_ptr<ListAssembly> fresh;
    return PairedSamples::alternate(
        repetitions,
        [&]() {
            // Resetting first destroys the previous assembly before the next one is built. With
            // the assignment alone, the new one would be constructed while the old one still
            // existed, and two models would be alive together.
            fresh.reset();
            fresh = std::make_unique<ListAssembly>(settingsFor(empty));
            fresh->loadCatalogue(catalogue);
            // The switch to the real folders is part of the untimed preparation. The timed step
            // that follows is a refresh on a model new in this repetition.
            fresh->model()->applySettings(settingsFor(folders));
            fresh->settle();
        },
        [&]() {
            fresh->model()->refresh();
            fresh->waitForScan();
        },
        [&]() { FloorLoops::manifestWalkAndBackupTests(folders.addons, folders.backups); });
}

// A model that has scanned the folder before, beside the walk that lists the same folders and
// only stats the manifests, which is what is left to a rescan that keeps what it read.
PairedSamples Benchmark::timeRescan(ListAssembly &lists, const Folders &folders, int repetitions) const
{
    return PairedSamples::alternate(
        repetitions,
        [&]() {
            // refresh() only begins the scan, which goes on after the call returns. Without the
            // wait the sample would hold the cost of starting it.
            lists.model()->refresh();
            lists.waitForScan();
        },
        [&]() { FloorLoops::folderWalkWithManifestStats(folders.addons, folders.backups); });
}

// A rescan in which every row's backup state changes, as after Backup Installed, through the
// window's model and a shown view, beside the same probe in a bare loop while a worker does the
// floor's folder walk.
void Benchmark::measureRescanStall(ListAssembly &lists)
{
    QAddonListModel *const model = lists.model();
    // The backups made and removed here must not start rescans of their own.
    model->stopWatching();
    // Read once, before any round, because the row's label reports it and the copies below are
    // derived from these same rows.
    const int rows = model->rowCount();
    QStringList copies;
    for (int row = 0; row < rows; ++row) {
        // The second last part of the manifest's path is the addon's folder name:
        // ".../AddOns/LibFoo/LibFoo.txt" gives "LibFoo", and so the copy "Backups/LibFoo".
        const QString manifest = model->index(row).data(QAddonListModel::ManifestPathRole).toString();
        const QString copy
            = installed.backups + QLatin1Char('/') + manifest.section(QLatin1Char('/'), -2, -2);
        // Folders that exist already are left out, so the removal in the rounds and at the end
        // touches just the copies this method made and not a backup that belongs to the data set.
        if (!QFileInfo::exists(copy)) {
            copies.append(copy);
        }
    }
    Samples timed;
    Samples floor;
    for (int round = -1; round < options.repetitions; ++round) {
        // A plain copy of the folder counts as its backup; every other round takes them away.
        for (const QString &copy : qAsConst(copies)) {
            // In C++ -1 % 2 is -1, so the unrecorded round takes the removing branch with nothing
            // there to remove. Round 0 then makes the copies, round 1 removes them, and so on, so
            // each recorded round finds the opposite state from the one before.
            if (round % 2 == 0) {
                QDir().mkpath(copy);
            } else {
                QDir(copy).removeRecursively();
            }
        }
        // The first function starts the work, the second is asked until it says the work is over,
        // and the probe reports the longest gap it saw in between. The settle that follows lies
        // outside the measured span.
        const StallProbe::Result rescan
            = StallProbe::run([&] { model->refresh(); }, [&] { return !model->isScanning(); }, loadTimeoutMs);
        lists.settle();
        // Declared outside both lambdas because they share it: the first assigns the future, the
        // second polls it.
        QFuture<int> walked;
        const StallProbe::Result bare = StallProbe::run(
            [&] {
                walked = QtConcurrent::run([this] {
                    return FloorLoops::manifestWalkAndBackupTests(installed.addons, installed.backups);
                });
            },
            [&] { return walked.isFinished(); }, loadTimeoutMs);
        if (round >= 0) {
            timed.add(rescan.longestGapMs);
            floor.add(bare.longestGapMs);
        }
    }
    // With 15 repetitions the last round is number 14, an even one, which leaves the copies in
    // place. They have to go, or the later measures would find backups that the data set does not
    // have.
    for (const QString &copy : qAsConst(copies)) {
        QDir(copy).removeRecursively();
    }
    // The model stopped watching above, so it would not notice the removal by itself. This refresh
    // brings its rows back in line with the disk before the next measure uses them.
    model->refresh();
    lists.waitForScan();
    // The verdict compares a difference, not the ratio in the row: a floor of 2 ms allows 18 ms. A
    // ratio would be harsh on a very short floor, so it is shown for information.
    const double allowed = floor.median() + frameMs;
    addResult(QStringLiteral("longest stall during a rescan of %1 addons").arg(rows), ms(timed.median()),
              ms(floor.median()), timed.median() / floor.median(),
              QStringLiteral("≤ floor + 16 ms = %1").arg(ms(allowed)), timed.median() <= allowed);
}

void Benchmark::measureAvailableList(ListAssembly &lists)
{
    // Repeated here because a lists-only run comes to this point without the rescan stall measure,
    // which stops the watching in a full run.
    lists.model()->stopWatching();
    const PairedSamples samples = timeAvailableList(lists, options.repetitions);
    addTimedResult(QStringLiteral("available list"), samples.timed, samples.floor, listLimit);
    // The same run per entry, against the tighter limit a list that stays linear meets.
    const double scale = 1000.0 / options.entries;
    // The scale to one entry cancels out of the ratio, so both rows rest on the same figure: 1.7
    // passes the first row's limit of 2 and misses this one's 1.5. The scale turns 10 ms over 5000
    // entries into 2 µs each.
    const double ratio = samples.timed.median() / samples.floor.median();
    addResult(QStringLiteral("available list per entry, %1 entries").arg(options.entries),
              us(samples.timed.median() * scale), us(samples.floor.median() * scale), ratio,
              QStringLiteral("≤ %1× floor").arg(flatLimit, 0, 'g', 2), ratio <= flatLimit);
}

PairedSamples Benchmark::timeAvailableList(ListAssembly &lists, int repetitions) const
{
    return PairedSamples::alternate(
        repetitions,
        [&]() {
            // Settling is inside the timed step, so work that the listing leaves for the event
            // loop counts as part of it.
            lists.listAvailableAddons();
            lists.settle();
        },
        [&]() { FloorLoops::manifestExistenceTests(lists.model()->catalogueEntries(), installed.addons); });
}

// The detection on a full home with the game in every launcher's place, beside one stat() of
// each path it has to look at. HOME is the only thing it reads besides WINEPREFIX.
void Benchmark::measureGameFolderDetection()
{
    const HomeGenerator::Home home
        = HomeGenerator::write(root.path() + QStringLiteral("/detection"), options.homeFiles);
    // The candidate paths are built before the timing, so the floor holds the existence tests and
    // not the making of strings.
    const QVector<QByteArray> candidates = FloorLoops::gameFolderCandidates(home.path, home.prefixes);
    // HOME and WINEPREFIX are process-wide, and child processes inherit them, so their old state
    // is saved here and put back as soon as the rounds are over.
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    const QByteArray oldHome = qgetenv("HOME");
    const bool hadWinePrefix = qEnvironmentVariableIsSet("WINEPREFIX");
    const QByteArray oldWinePrefix = qgetenv("WINEPREFIX");
    qputenv("HOME", QFile::encodeName(home.path));
    // A prefix set in the user's own environment could add folders that the generated home does
    // not contain, and the check below would count them as unexpected.
    qunsetenv("WINEPREFIX");
    QVector<GameFolders::Folder> found;
    const PairedSamples samples = PairedSamples::alternate(
        options.repetitions, [&]() { found = GameFolders::find(); },
        [&]() { FloorLoops::existenceTests(candidates); });
    restoreVariable("HOME", hadHome, oldHome);
    restoreVariable("WINEPREFIX", hadWinePrefix, oldWinePrefix);
    // Starts as the full list of expected folders, and each find strikes out one. What remains was
    // missed. Since removeOne() takes a single occurrence, a folder reported twice is struck out
    // once and counted as unexpected the second time. The check looks at the last round's result.
    QStringList missing = home.gameFolders;
    QStringList unexpected;
    for (const GameFolders::Folder &folder : qAsConst(found)) {
        if (!missing.removeOne(folder.addonFolder)) {
            unexpected.append(folder.addonFolder);
        }
    }
    const bool right = missing.isEmpty() && unexpected.isEmpty();
    if (!right) {
        // A wrong result goes into failures rather than error, so the remaining measures still run
        // and printResults() ends the run as failed after showing them.
        failures.append(
            QStringLiteral("the game folder detection missed %1 and found %2 besides the home's")
                .arg(missing.isEmpty() ? QStringLiteral("nothing") : missing.join(QStringLiteral(", ")),
                     unexpected.isEmpty() ? QStringLiteral("nothing")
                                          : unexpected.join(QStringLiteral(", "))));
    }
    const double median = samples.timed.median();
    const QString target = QStringLiteral("≤ %1 ms, finding the %2 AddOns folders the home holds")
                               .arg(detectionLimitMs)
                               .arg(home.gameFolders.size());
    // The row is added directly because its last cell may have to give the numbers missed and
    // wrongly found, which addResult() has no room for. The target is absolute, so the ratio to
    // the floor decides nothing.
    results.addRow(
        {QStringLiteral("game folder detection, home of %1 files").arg(home.files), ms(median),
         ms(samples.floor.median()), times(median / samples.floor.median()), target,
         right ? yesNo(median <= detectionLimitMs)
               : QStringLiteral("**no**: %1 missed, %2 other").arg(missing.size()).arg(unexpected.size())});
}

// Each keystroke through the proxy and the shown view, beside the same wildcard filter over the
// same row texts in a plain loop; the target is one frame.
void Benchmark::measureFilter(ListAssembly &lists)
{
    constexpr int textCount = sizeof(filterTexts) / sizeof(filterTexts[0]);
    Samples perText[textCount];
    Samples floorPerText[textCount];
    Samples all;
    Samples allFloors;
    // Counted before a search text is set by this method, since the count names the size of the
    // list in the targets.
    const int rows = lists.proxy()->rowCount();
    QStringList texts;
    // The texts are copied out of the model beforehand, so the floor times the matching alone and
    // not the model's data() calls.
    for (int row = 0; row < lists.model()->rowCount(); ++row) {
        texts.append(lists.model()->index(row).data(Qt::DisplayRole).toString());
    }
    int matched = 0;
    for (int round = -1; round < options.repetitions; ++round) {
        // The texts run in their fixed order in each round, so a keystroke is always timed as the
        // step from the text before it. The empty text comes last, so the next round's "m" starts
        // from the full list again.
        for (int t = 0; t < textCount; ++t) {
            const QString text = QLatin1String(filterTexts[t]);
            const double keystroke = Samples::timeMs([&]() {
                lists.proxy()->setSearchText(text);
                lists.settle();
            });
            const double floor
                = Samples::timeMs([&]() { matched += FloorLoops::wildcardMatches(texts, text); });
            // One sample goes to the text's own row and one to the joint row. With six texts and
            // 15 repetitions the joint median is taken over 90 keystrokes.
            if (round >= 0) {
                perText[t].add(keystroke);
                floorPerText[t].add(floor);
                all.add(keystroke);
                allFloors.add(floor);
            }
        }
    }
    const QString target = QStringLiteral("≤ 16 ms (one frame) at %1 rows").arg(rows);
    addResult(QStringLiteral("filter keystroke, all texts"), ms(all.median()), ms(allFloors.median()),
              all.median() / allFloors.median(), target, all.median() <= frameMs);
    for (int t = 0; t < textCount; ++t) {
        const double median = perText[t].median();
        const double floor = floorPerText[t].median();
        const QString label = QStringLiteral("filter keystroke \"%1\"").arg(QLatin1String(filterTexts[t]));
        addResult(label, ms(median), ms(floor), median / floor, target, median <= frameMs);
    }
    // The loop above ends on the empty text, so the sort order is changed while the search box is
    // clear.
    measureClearingByFigure(lists, texts);
}

// Clearing the box after a search while the list is in the order of a catalogue figure, whose
// rows compare far slower than titles' kept ranks; the floor is the empty text's bare loop.
void Benchmark::measureClearingByFigure(ListAssembly &lists, const QStringList &texts)
{
    // Set before the rounds, so that sorting by the new key is not timed with the clearing.
    lists.proxy()->setSortKey(QAddonProxyModel::TotalDownloads);
    Samples timed;
    Samples floor;
    int matched = 0;
    for (int round = -1; round < options.repetitions; ++round) {
        // Narrowing the list and settling are untimed preparation. They give the clearing rows to
        // bring back in each round.
        lists.proxy()->setSearchText(QStringLiteral("guild"));
        lists.settle();
        const double clearing = Samples::timeMs([&]() {
            lists.proxy()->setSearchText(QString());
            lists.settle();
        });
        const double bare
            = Samples::timeMs([&]() { matched += FloorLoops::wildcardMatches(texts, QString()); });
        if (round >= 0) {
            timed.add(clearing);
            floor.add(bare);
        }
    }
    // Back to the order by name, so that a later measure on the same assembly does not pay for
    // comparing figures.
    lists.proxy()->setSortKey(QAddonProxyModel::Name);
    addResult(QStringLiteral("clearing the search box, by total downloads"), ms(timed.median()),
              ms(floor.median()), timed.median() / floor.median(),
              QStringLiteral("≤ 16 ms (one frame) at %1 rows").arg(texts.size()), timed.median() <= frameMs);
}

// Backup Installed with tar through the window's model, beside the same tar commands run
// alone one after another as child processes of a bare event loop with the same probe.
void Benchmark::measureBackupInstalled(ListAssembly &lists)
{
    // Brings the model to a finished scan before its rows are read, whatever the measure before
    // this one listed. With watching stopped, archives written during the rounds do not set off
    // scans of their own.
    lists.model()->stopWatching();
    lists.model()->refresh();
    lists.waitForScan();
    // The floor archives the folders of the listed rows, as Backup Installed does.
    QStringList folders;
    for (int row = 0; row < lists.model()->rowCount(); ++row) {
        const QString manifest = lists.model()->index(row).data(QAddonListModel::ManifestPathRole).toString();
        folders.append(manifest.section(QLatin1Char('/'), -2, -2));
    }
    const QString archives = root.path() + QStringLiteral("/floor-archives");
    QDir().mkpath(archives);
    Samples stall;
    Samples floorStall;
    Samples wall;
    Samples floorWall;
    // Whole backups are slow, so the count is held between 1 and 3: the default 15 gives 3, while
    // a request for 2 stays 2. Unlike the other loops, this one records its first round.
    const int repetitions = qMax(1, qMin(options.repetitions, 3));
    for (int round = 0; round < repetitions; ++round) {
        const StallProbe::Result timed = StallProbe::run(
            [&] {
                // The answers are queued ahead of the click, Yes and then Ok, because nobody is
                // there to answer a message box during the run.
                MessageBox::setNextAnswer(QMessageBox::Yes);
                MessageBox::setNextAnswer(QMessageBox::Ok);
                lists.model()->backupAllClicked();
            },
            [&] { return lists.model()->operationCount() == 0; }, 600000);
        // The index and the process belong to one round and are shared by the functions below,
        // which capture them by reference. They outlive the probe run that uses them.
        int next = 0;
        QProcess tar;
        const auto startNext = [&] {
            // The index moves on as soon as a folder is started, so next == folders.size() means
            // that the last tar has been started, not that it has ended.
            const QString name = folders.value(next++);
            // Running inside the AddOns folder lets tar be given the bare folder name, so the
            // archive holds relative paths.
            tar.setWorkingDirectory(installed.addons);
            tar.start(QStringLiteral("tar"), {QStringLiteral("cvzf"), archives + '/' + name + ".tgz", name});
        };
        // The next command starts from the end of the one before, so one tar runs at a time and
        // this event loop has nothing else to do but the probe.
        QObject::connect(&tar, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), [&] {
            if (next < folders.size()) {
                startNext();
            }
        });
        // The end needs both conditions: no folder left to start, and no process still running,
        // because the index reaches its end while the last tar is still at work.
        const StallProbe::Result floor = StallProbe::run(
            [&] {
                if (!folders.isEmpty()) {
                    startNext();
                }
            },
            [&] { return next >= folders.size() && tar.state() == QProcess::NotRunning; }, 600000);
        stall.add(timed.longestGapMs);
        floorStall.add(floor.longestGapMs);
        wall.add(timed.wallMs);
        floorWall.add(floor.wallMs);
    }
    const double stallLimit = floorStall.median() + frameMs;
    addResult(QStringLiteral("longest stall, Backup Installed of %1 addons with tar").arg(folders.size()),
              ms(stall.median()), ms(floorStall.median()), stall.median() / floorStall.median(),
              QStringLiteral("≤ floor + 16 ms"), stall.median() <= stallLimit);
    addTimedResult(QStringLiteral("Backup Installed wall time, %1 addons with tar").arg(folders.size()), wall,
                   floorWall, backupLimit);
}

// Archives of about 256 KB, served at about 1 MB/s per connection after about 100 ms: chunks of
// 16 KB every 16 ms, the first few empty.
QList<QJsonObject> Benchmark::serveUpdates(int count)
{
    QList<QJsonObject> entries;
    const QString source = root.path() + QStringLiteral("/update-sources");
    for (int k = 0; k < count; ++k) {
        // The number ties three addresses together. For k = 3 the archive is served at
        // /downloads/dl90003/Outdated3.zip and the entry's page is
        // /downloads/info90003-Outdated3.html, from which InstallJob::archiveUrl() has to arrive
        // at that archive.
        const QString uid = QString::number(90000 + k);
        const QString folder = QStringLiteral("Outdated%1").arg(k);
        // The served manifest says version 2, while makeOutdatedAddons() writes version 1 to disk.
        // That difference is what makes each addon an update.
        OperationsHarness::writeFile(source + '/' + folder + '/' + folder + ".txt",
                                     AddonFixture::manifest(folder, QStringLiteral("2")));
        OperationsHarness::writeFile(source + '/' + folder + "/data.bin",
                                     noise(256 * 1024, options.seed + k));
        const QString zip = source + '/' + folder + ".zip";
        // With -0 zip stores the files uncompressed, and running it in the source folder puts the
        // addon's folder at the top of the archive.
        OperationsHarness::run(source, QStringLiteral("zip"), {"-q", "-r", "-0", zip, folder});
        const QByteArray bytes = OperationsHarness::readFile(zip);
        // Six empty chunks at 16 ms make a delay of 96 ms before the first byte, in place of a
        // remote server's response time.
        QList<QByteArray> chunks{QByteArray(), QByteArray(), QByteArray(),
                                 QByteArray(), QByteArray(), QByteArray()};
        // 256 KB are 16 full chunks, so the transfer takes a little over a quarter of a second.
        // mid() returns what is left at the end, so the last chunk may be shorter.
        for (int at = 0; at < bytes.size(); at += 16 * 1024) {
            chunks.append(bytes.mid(at, 16 * 1024));
        }
        server->serveChunks("/downloads/dl" + uid + '/' + folder + ".zip", chunks, 16, "application/zip");
        QJsonObject entry = AddonFixture::entry(uid, folder, folder, QStringLiteral("2"));
        entry.insert(QStringLiteral("UIFileInfoURL"),
                     server->baseUrl() + "/downloads/info" + uid + '-' + folder + ".html");
        entries.append(entry);
    }
    return entries;
}

QString Benchmark::makeOutdatedAddons(const QString &name, const QList<QJsonObject> &entries)
{
    // Callers pass a name of their own for each round and arm. An updated tree therefore is not
    // used again, and each run starts with version 1 on disk.
    const QString addons = root.path() + '/' + name + QStringLiteral("/AddOns");
    for (const QJsonObject &entry : entries) {
        // UIDir is an array in the catalogue's entries. The generated ones hold the addon's folder
        // as its first element.
        const QString folder = entry.value(QStringLiteral("UIDir")).toArray().at(0).toString();
        OperationsHarness::writeFile(addons + '/' + folder + '/' + folder + ".txt",
                                     AddonFixture::manifest(folder, QStringLiteral("1")));
    }
    return addons;
}

// Update All through the operations, with a host that answers Yes and no backup before the
// updates, beside a bare event loop with the same probe that makes the same transfers, as many at
// once, and runs the same unzip commands and swaps one after another: the floor of its longest
// stall. Its wall time is set beside the same updates queued one after another, each waiting for
// the one before.
bool Benchmark::measureUpdateAll(QString *error)
{
    // A data set smaller than 300 addons marks a quick run, which gets by with 3 updates instead
    // of 30.
    const int count = options.addons >= 300 ? 30 : 3;
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Files that the operations keep under the user's data folder land in the temporary root this
    // way, and not among the user's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/data")));
    const QList<QJsonObject> entries = serveUpdates(count);
    QVector<BareInstalls::Archive> archives;
    for (const QJsonObject &entry : entries) {
        const QString page = entry.value(QStringLiteral("UIFileInfoURL")).toString();
        // The address comes from the same function the install job provides, so the bare transfers
        // ask for the same archives as the operations do.
        archives.append({QUrl(InstallJob::archiveUrl(page)),
                         entry.value(QStringLiteral("UIDir")).toArray().at(0).toString()});
    }
    Samples overlapped;
    Samples serial;
    Samples stall;
    Samples floorStall;
    const int repetitions = qMax(1, qMin(options.repetitions, 3));
    for (int round = 0; round < repetitions; ++round) {
        // Each round runs the overlapped arm and then the serial one. The bool is formatted as 1
        // or 0, so their folders in round 0 are "update-0-1" and "update-0-0".
        for (const bool together : {true, false}) {
            AppSettings settings = AppSettings::fromMap(settingsFor(installed));
            settings.addonFolderPath
                = makeOutdatedAddons(QStringLiteral("update-%1-%2").arg(round).arg(together), entries);
            // A backup before each update would add archiving that the bare installs do not do.
            settings.backupBeforeUpdate = false;
            // The operations keep a pointer to the host, so the host is declared first and
            // destroyed last. Both are new for each arm, which leaves no queue or answers over
            // from the other.
            RecordingHost host(settings);
            AddonOperations operations(&host, nullptr);
            QVector<AddonRef> refs;
            for (const QJsonObject &entry : entries) {
                const QString folder = entry.value(QStringLiteral("UIDir")).toArray().at(0).toString();
                refs.append({folder, settings.addonFolderPath + '/' + folder + '/' + folder + ".txt",
                             entry.value(QStringLiteral("UIFileInfoURL")).toString(), true, "1", "2"});
            }
            int next = 0;
            const StallProbe::Result result = StallProbe::run(
                [&] {
                    if (together) {
                        operations.updateAll(refs);
                    }
                },
                [&] {
                    // In the serial arm this test also drives the work: whenever the queue is
                    // empty it hands over one more addon and reports that it is not done. It ends
                    // when the queue is empty and no addon is left. In the overlapped arm the
                    // empty queue is enough.
                    if (operations.queue()->count() > 0) {
                        return false;
                    }
                    if (together || next >= refs.size()) {
                        return true;
                    }
                    operations.updateAll({refs.at(next++)});
                    return false;
                },
                600000);
            (together ? overlapped : serial).add(result.wallMs);
            // The stall row is about Update All, so the serial arm gives its wall time and nothing
            // more.
            if (together) {
                stall.add(result.longestGapMs);
            }
        }
        const QString addons = makeOutdatedAddons(QStringLiteral("update-floor-%1").arg(round), entries);
        // The bare arm gets the same number of simultaneous downloads as the operation queue, so a
        // difference in stalls does not come from a different number of transfers.
        BareInstalls bare(archives, root.path() + QStringLiteral("/update-floor-work-%1").arg(round), addons,
                          OperationQueue::downloadsAhead);
        floorStall.add(
            StallProbe::run([&] { bare.start(); }, [&] { return bare.isDone(); }, 600000).longestGapMs);
        // Installs that failed would make a floor that did less work than the measured side, so
        // the run ends here instead of comparing against it.
        if (!bare.isDone() || bare.failures() > 0) {
            *error = QStringLiteral("the bare updates did not all download, unpack and swap");
            return false;
        }
    }
    restoreVariable("XDG_DATA_HOME", hadDataHome, dataHome);
    addResult(QStringLiteral("longest stall, Update All of %1 addons").arg(count), ms(stall.median()),
              ms(floorStall.median()), stall.median() / floorStall.median(),
              QStringLiteral("≤ floor + 16 ms"), stall.median() <= floorStall.median() + frameMs);
    // The serial samples take the place of the floor, so the ratio reads as overlapped time over
    // serial time and has to be at most 0.5.
    addTimedResult(QStringLiteral("Update All of %1 addons, 1 MB/s per connection").arg(count), overlapped,
                   serial, updateAllLimit);
    return true;
}

// The install of one addon of 2,000 files of 16 KB (32 MB, stored), beside a bare event loop
// with the same probe that downloads the same archive into a file, runs the same unzip as a child
// process and then the same swap of the unpacked folder into place on a worker thread. Both fetch
// it from the server's own thread.
bool Benchmark::measureLargeInstall(QString *error)
{
    // As with the updates, a small data set gets a small archive: 50 files instead of 2000.
    const int files = options.addons >= 300 ? 2000 : 50;
    const QString folder = QStringLiteral("LargeAddon");
    const QString source = root.path() + QStringLiteral("/large-source");
    OperationsHarness::writeFile(source + '/' + folder + '/' + folder + ".txt",
                                 AddonFixture::manifest(folder, QStringLiteral("2")));
    for (int k = 0; k < files; ++k) {
        // The offset of 1000 keeps these seeds apart from those of the update archives, which use
        // the seed plus at most 29.
        OperationsHarness::writeFile(source + '/' + folder + QStringLiteral("/data/part%1.bin").arg(k),
                                     noise(16 * 1024, options.seed + 1000 + k));
    }
    const QString zip = source + QStringLiteral("/large.zip");
    OperationsHarness::run(source, QStringLiteral("zip"), {"-q", "-r", "-0", zip, folder});
    const QString archivePath = QStringLiteral("/downloads/dl99999/LargeAddon.zip");
    server->serveFile(archivePath, zip);
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/data")));
    Samples stall;
    Samples floorStall;
    const int repetitions = qMax(1, qMin(options.repetitions, 3));
    for (int round = 0; round < repetitions; ++round) {
        AppSettings settings = AppSettings::fromMap(settingsFor(installed));
        // A new AddOns folder for each round makes each run a first install, with no earlier copy
        // to replace.
        settings.addonFolderPath = root.path() + QStringLiteral("/large-%1/AddOns").arg(round);
        QDir().mkpath(settings.addonFolderPath);
        RecordingHost host(settings);
        AddonOperations operations(&host, nullptr);
        const AddonRef addon{folder,
                             settings.addonFolderPath + '/' + folder + '/' + folder + ".txt",
                             server->baseUrl() + QStringLiteral("/downloads/info99999-LargeAddon.html"),
                             false,
                             QString(),
                             QStringLiteral("2")};
        stall.add(StallProbe::run([&] { operations.install(addon); },
                                  [&] { return operations.queue()->count() == 0; }, 600000)
                      .longestGapMs);

        const QString work = root.path() + QStringLiteral("/large-floor-%1").arg(round);
        QDir().mkpath(work + QStringLiteral("/AddOns"));
        // There is a single archive, so one download at a time is all this arm can use.
        BareInstalls bare({{QUrl(server->baseUrl() + archivePath), folder}}, work + QStringLiteral("/work"),
                          work + QStringLiteral("/AddOns"), 1);
        floorStall.add(
            StallProbe::run([&] { bare.start(); }, [&] { return bare.isDone(); }, 600000).longestGapMs);
        if (!bare.isDone() || bare.failures() > 0) {
            *error = QStringLiteral("the bare install did not download, unpack and swap");
            return false;
        }
    }
    restoreVariable("XDG_DATA_HOME", hadDataHome, dataHome);
    addResult(QStringLiteral("longest stall, install of %1 files of 16 KB").arg(files), ms(stall.median()),
              ms(floorStall.median()), stall.median() / floorStall.median(),
              QStringLiteral("≤ floor + 16 ms"), stall.median() <= floorStall.median() + frameMs);
    return true;
}

void Benchmark::StartSamples::add(const StartupProbe::Run &run)
{
    time.add(run.ms);
    // The peak arrives in kilobytes and the kept memory in bytes. Both are stored in bytes, so
    // that addMemoryResult() can compare them with the catalogue's size.
    peak.add(static_cast<double>(run.peakKb) * 1024.0);
    kept.add(static_cast<double>(run.keptBytes));
    for (auto it = run.marks.cbegin(); it != run.marks.cend(); ++it) {
        // The index operator creates the samples when a mark appears for the first time. A mark
        // that a start never sets has no entry, which addPhases() relies on to print a dash.
        marks[it.key()].add(it.value());
    }
}

bool Benchmark::runStartRound(StartupProbe &probe, StartSet &set, bool recorded, QString *error) const
{
    // Fetched by a fresh process, cold, as a start with no cache fetches it.
    const StartupProbe::Run fetch = probe.run(StartupProbe::Work::Transfer, server->baseUrl());
    const StartupProbe::Run bareRun = probe.run(StartupProbe::Window::Bare, server->baseUrl());
    // The program's window is measured against the silent server, so no catalogue can arrive and
    // add its work to this floor.
    const StartupProbe::Run emptyRun = probe.run(StartupProbe::Window::Empty, stalledServer->baseUrl());
    const StartupProbe::Run full = probe.run(StartupProbe::Window::InstalledList, server->baseUrl());
    // Over the silent service: the list must come before any byte does.
    const StartupProbe::Run cached = probe.run(StartupProbe::Window::CachedList, stalledServer->baseUrl());
    // The five runs are checked before any is recorded, so a failed round leaves nothing behind
    // and the sample sets keep equal counts.
    for (const StartupProbe::Run &run : {fetch, bareRun, emptyRun, full, cached}) {
        if (!run.ok) {
            *error = run.error;
            return false;
        }
    }
    if (recorded) {
        set.transfer.add(fetch.workMs);
        set.bare.add(bareRun);
        set.emptyWindow.add(emptyRun);
        set.noCache.add(full);
        set.fromCache.add(cached);
    }
    return true;
}

bool Benchmark::measureStartUp(QString *error)
{
    StartupProbe probe(options.startupProgram, settingsFor(installed));
    std::unique_ptr<StartupProbe> baseline;
    if (!options.baseline.isEmpty()) {
        // The baseline gets the same settings and folders as this build, so the two differ in
        // their program alone.
        baseline = std::make_unique<StartupProbe>(options.baselineStartupProgram(), settingsFor(installed));
    }
    StartSet own;
    StartSet other;
    Samples cacheReadFloor;
    Samples scanFloor;
    const QString cachePath = probe.prepareCache(catalogue);
    // Each probe prepares its cache itself. The path returned by this build's probe is read again
    // below as the floor of loading the cache.
    if (cachePath.isEmpty() || (baseline && baseline->prepareCache(catalogue).isEmpty())) {
        *error = QStringLiteral("the catalogue cache could not be written");
        return false;
    }
    for (int round = -1; round < options.startRepetitions; ++round) {
        const bool recorded = round >= 0;
        // The builds take turns to go first.
        const bool baselineFirst = baseline && round % 2 != 0;
        // Round -1 and the odd rounds start with the baseline, the even ones with this build. A
        // slow drift of the machine then falls on both: of seven recorded rounds this build leads
        // four and the baseline three.
        if (baselineFirst && !runStartRound(*baseline, other, recorded, error)) {
            return false;
        }
        if (!runStartRound(probe, own, recorded, error)) {
            return false;
        }
        if (baseline && !baselineFirst && !runStartRound(*baseline, other, recorded, error)) {
            return false;
        }
        // The floors of a start from the cache: its bytes read, and the folders scanned.
        const double readMs = Samples::timeMs([&]() {
            QFile file(cachePath);
            if (file.open(QIODevice::ReadOnly)) {
                file.readAll();
            }
        });
        // The scan floor runs in this process, without a window, so it holds the file work alone.
        const double scanMs = Samples::timeMs(
            [&]() { FloorLoops::manifestWalkAndBackupTests(installed.addons, installed.backups); });
        if (recorded) {
            cacheReadFloor.add(readMs);
            scanFloor.add(scanMs);
        }
    }
    // The sum stands for the least a start from the cache has to add to an empty window. Both
    // builds are judged with the same sum, as they read the same data.
    const double floorsMs = cacheReadFloor.median() + scanFloor.median();
    addStartRows(own, floorsMs, QString());
    addPhases(own.fromCache, own.emptyWindow, QString());
    if (baseline) {
        addStartRows(other, floorsMs, QStringLiteral(" (baseline)"));
        addPhases(other.fromCache, other.emptyWindow, QStringLiteral(" (baseline)"));
        addComparison(QStringLiteral("start from the cache"), own.fromCache.time, other.fromCache.time);
        addComparison(QStringLiteral("the program's window, no list yet"), own.emptyWindow.time,
                      other.emptyWindow.time);
        addComparison(QStringLiteral("start with no cache"), own.noCache.time, other.noCache.time);
    }
    return true;
}

void Benchmark::addStartRows(const StartSet &set, double floorsMs, const QString &build)
{
    const QString programWindow = QStringLiteral("the program's window, no list yet");
    const QString bareWindow = QStringLiteral("a bare Qt main window");
    // One set of samples gives ten rows. Each kind of start is compared with the program's own
    // empty window and with a bare Qt window, in time and peak memory, and two rows for the memory
    // kept follow.
    addCachedStart(programWindow + build, set.emptyWindow, set.fromCache, floorsMs);
    addCachedStart(bareWindow + build, set.bare, set.fromCache, floorsMs);
    addStartUp(programWindow + build, set.emptyWindow, set.noCache, set.transfer.median());
    addStartUp(bareWindow + build, set.bare, set.noCache, set.transfer.median());
    addMemoryResult(QStringLiteral("memory kept after a start from the cache vs ") + programWindow + build,
                    set.fromCache.kept, set.emptyWindow.kept, keptMemoryLimit);
    addMemoryResult(QStringLiteral("memory kept after a start with no cache vs ") + programWindow + build,
                    set.noCache.kept, set.emptyWindow.kept, keptMemoryLimit);
}

// Medians of the marks the child set, in ms since it was spawned.
void Benchmark::addPhases(const StartSamples &cached, const StartSamples &empty, const QString &build)
{
    for (const auto &[name, samples] : {std::make_pair(QStringLiteral("from the cache"), &cached),
                                        std::make_pair(QStringLiteral("empty window"), &empty)}) {
        QStringList cells{name + build};
        // The marks have to stay in the order of the columns set in the constructor. The time
        // until ready comes after them and "settled" last, which makes eight cells with the name.
        for (const char *mark : {"main", "application", "built", "shown", "rows"}) {
            const auto found = samples->marks.constFind(QLatin1String(mark));
            cells << (found == samples->marks.constEnd() ? QStringLiteral("–") : ms(found->median()));
        }
        cells << ms(samples->time.median());
        const auto settled = samples->marks.constFind(QLatin1String("settled"));
        cells << (settled == samples->marks.constEnd() ? QStringLiteral("–") : ms(settled->median()));
        phases.addRow(cells);
    }
}

// The catalogue with every installed addon's version as its entry's, kept with the validator the
// service confirms: Update All finds nothing new.
CatalogueCopy Benchmark::currentCatalogue() const
{
    CatalogueCopy copy = CatalogueCopy::fromJson(catalogue);
    QHash<QString, QString> installedVersions;
    const InstalledAddonList list(installed.addons, copy.entries);
    for (const InstalledAddonList::Addon &addon : list.addons()) {
        // Only outdated addons are noted, by folder. The other entries keep their own version
        // through the default passed to value() below.
        if (addon.hasUpdate()) {
            installedVersions.insert(addon.folder, addon.ref.version);
        }
    }
    // The entries are not changed in place but copied into a new pool, field by field, with their
    // bundled folders.
    CataloguePoolBuilder builder;
    for (const CatalogueEntry &entry : qAsConst(copy.entries)) {
        std::array<QString, CataloguePool::FieldCount> texts;
        for (int field = 0; field < CataloguePool::FieldCount; ++field) {
            texts[static_cast<std::size_t>(field)] = entry.text(static_cast<CataloguePool::Field>(field));
        }
        // Overwrites the version copied by the loop above, so it has to come after it. With 1.2
        // installed and 1.3 in the catalogue, the entry is rewritten to 1.2 and no update remains.
        texts[CataloguePool::Version] = installedVersions.value(entry.addonDir(), entry.version());
        builder.append(texts, entry.bundledDirs());
    }
    copy.entries = builder.finish();
    copy.etag = confirmedEtag;
    return copy;
}

bool Benchmark::runCommandLineRound(const CommandLineProbe &probe, CommandLineSet &set, bool recorded,
                                    QString *error) const
{
    const CommandLineProbe::Run version = probe.run({QStringLiteral("--version")});
    // The command after "--" is true, which succeeds without doing anything, so the run's time is
    // that of the program itself.
    const CommandLineProbe::Run update
        = probe.run({QStringLiteral("--update-all"), QStringLiteral("--"), QStringLiteral("true")});
    const CommandLineProbe::Run list = probe.run({QStringLiteral("--list")});
    for (const CommandLineProbe::Run &run : {version, update, list}) {
        // Two kinds of failure end the round: a process that could not be run, which brings its
        // own error, and one that ran but returned a status other than 0, for which its error
        // output is quoted.
        if (!run.ok || run.status != 0) {
            *error = run.ok ? QStringLiteral("a command line run failed (status %1): %2")
                                  .arg(run.status)
                                  .arg(QString::fromUtf8(run.err))
                            : run.error;
            return false;
        }
    }
    // Overwritten in each round, the unrecorded one included, so after the loop these hold the
    // last round's output for the checks in measureCommandLine().
    set.updateOutput = update.out + update.err;
    set.listOutput = list.out;
    if (recorded) {
        set.version.add(version.ms);
        set.update.add(update.ms);
        set.list.add(list.ms);
    }
    return true;
}

bool Benchmark::measureCommandLine(QString *error)
{
    // Here the server gets the tag that the prepared cache holds as well, so the program's request
    // can be answered with 304 and no document.
    server->serveVersioned(fileListPath, catalogue, confirmedEtag);
    const CatalogueCopy current = currentCatalogue();
    CommandLineProbe probe(options.program, settingsFor(installed), server->baseUrl());
    std::unique_ptr<CommandLineProbe> baseline;
    if (!options.baseline.isEmpty()) {
        baseline = std::make_unique<CommandLineProbe>(options.baselineProgram(), settingsFor(installed),
                                                      server->baseUrl());
    }
    if (!probe.prepareCache(current) || (baseline && !baseline->prepareCache(current))) {
        *error = QStringLiteral("the catalogue cache could not be written");
        return false;
    }
    CommandLineSet own;
    CommandLineSet other;
    for (int round = -1; round < options.startRepetitions; ++round) {
        const bool baselineFirst = baseline && round % 2 != 0;
        // The short circuit sets both the order and the stop: the baseline runs before this build
        // or after it, never twice in a round, and the first failure skips the rest.
        if ((baselineFirst && !runCommandLineRound(*baseline, other, round >= 0, error))
            || !runCommandLineRound(probe, own, round >= 0, error)
            || (baseline && !baselineFirst && !runCommandLineRound(*baseline, other, round >= 0, error))) {
            return false;
        }
    }
    // Back to plain answers, because the background refresh measure loads its catalogue from this
    // path afterwards.
    server->serve(fileListPath, catalogue);
    // The exact sentence shows that the timed run really had nothing to update. Otherwise the row
    // would time other work than its label says, so the run is marked as failed.
    if (!own.updateOutput.contains("Updated 0 of 0 addons.")) {
        failures.append(
            QStringLiteral("Update All found something new: %1").arg(QString::fromUtf8(own.updateOutput)));
    }
    // Two builds given the same folders and cache should print the same text. If they differ,
    // their times are not for the same work.
    if (baseline && (own.updateOutput != other.updateOutput || own.listOutput != other.listOutput)) {
        failures.append(QStringLiteral("the command line's output differs from the baseline's"));
    }
    addCommandLineRows(own, QString());
    if (baseline) {
        addCommandLineRows(other, QStringLiteral(" (baseline)"));
        addComparison(QStringLiteral("`--update-all -- true`"), own.update, other.update);
        addComparison(QStringLiteral("`--list`"), own.list, other.list);
    }
    return true;
}

void Benchmark::addCommandLineRows(const CommandLineSet &set, const QString &build)
{
    // The cost of starting the process is taken from --version and 30 ms are added to it: a median
    // of 20 ms there allows 50 ms for both commands.
    const double allowed = set.version.median() + commandLineMs;
    const QString target = QStringLiteral("≤ `--version` + 30 ms = %1").arg(ms(allowed));
    addResult(QStringLiteral("`--update-all -- true`, %1 addons, nothing new, 304, vs `--version`%2")
                  .arg(options.addons)
                  .arg(build),
              ms(set.update.median()), ms(set.version.median()), set.update.median() / set.version.median(),
              target, set.update.median() <= allowed);
    addResult(QStringLiteral("`--list` with a kept copy vs `--version`%1").arg(build), ms(set.list.median()),
              ms(set.version.median()), set.list.median() / set.version.median(), target,
              set.list.median() <= allowed);
}

void Benchmark::addComparison(const QString &measure, const Samples &own, const Samples &baseline)
{
    // A comparison has no target, so the last cell is a dash and the row cannot fail the run. A
    // ratio below 1 means that this build is the faster one.
    results.addRow({measure + QStringLiteral(", this build vs the baseline"), ms(own.median()),
                    ms(baseline.median()), times(own.median() / baseline.median()),
                    QStringLiteral("alternate rounds"), QStringLiteral("–")});
}

// A 200 answer in the background, from the request to the rows updated in place, beside the
// same probe in a bare loop while a worker parses the same document. The answers alternate between
// the catalogue and a later one in which several hundred entries have a new release, so that every
// round changes rows, the installed addons among them.
bool Benchmark::measureBackgroundRefresh(QString *error)
{
    ListAssembly lists(settingsFor(installed));
    if (!loadThroughServer(lists, error)) {
        return false;
    }
    int changedEntries = 0;
    const QByteArray revised
        = generator.revisedCatalogueJson(options.entries, options.addons, &changedEntries);
    QAddonListModel *const model = lists.model();
    // Without watching, the scans in the rounds come from the refresh being measured and not from
    // a change on disk.
    model->stopWatching();
    // With an age of zero the copy just loaded counts as too old, so each refresh asks the server.
    // The setting is static and holds for every model in the process, hence the reset at the end.
    QAddonListModel::setCatalogueMaxAgeMs(0);
    int updatedRows = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &first, const QModelIndex &last) {
                         // Both ends of the range are included: a signal from row 3 to row 5
                         // counts as three rows.
                         updatedRows += last.row() - first.row() + 1;
                     });
    Samples timed;
    Samples floor;
    Samples updated;
    for (int round = -1; round < options.repetitions; ++round) {
        // The model starts with the plain catalogue. Round -1 takes the revised one, because -1 %
        // 2 is not 0, round 0 the plain one again, and so on, so the document always differs from
        // the one the model holds.
        const QByteArray &document = round % 2 == 0 ? catalogue : revised;
        server->serve(fileListPath, document);
        updatedRows = 0;
        // Three conditions end the refresh: the answer is accepted as current, its reading is over
        // and the scan is over. Stopping at the first would miss stalls from the later steps.
        const StallProbe::Result refresh
            = StallProbe::run([&]() { model->refresh(); },
                              [&]() {
                                  return model->catalogueState() == QAddonListModel::CatalogueState::Current
                                      && !model->isReadingCatalogue() && !model->isScanning();
                              },
                              loadTimeoutMs);
        lists.settle();
        // A refresh that changed no row would measure nothing of the update in place, so it ends
        // the run with an error rather than giving a flattering figure.
        if (updatedRows == 0) {
            *error = QStringLiteral("a background refresh with %1 changed entries updated no row")
                         .arg(changedEntries);
            return false;
        }
        QFuture<CatalogueCopy> parsed;
        const StallProbe::Result bare = StallProbe::run(
            [&]() {
                // The worker reads the document through a reference. That holds because both byte
                // arrays outlive the round, and the probe waits for the future to finish.
                parsed = QtConcurrent::run([&document]() { return CatalogueCopy::fromJson(document); });
            },
            [&]() { return parsed.isFinished(); }, loadTimeoutMs);
        if (round >= 0) {
            timed.add(refresh.longestGapMs);
            floor.add(bare.longestGapMs);
            updated.add(updatedRows);
        }
    }
    // Undoes both changes: the server may still be offering the revised catalogue, and the zero
    // age would make later models ask for it at each refresh. Ten minutes is the age set back.
    server->serve(fileListPath, catalogue);
    QAddonListModel::setCatalogueMaxAgeMs(10 * 60 * 1000);
    const double allowed = floor.median() + frameMs;
    addResult(QStringLiteral("background refresh, %1 entries changed, %2 rows updated, longest stall")
                  .arg(changedEntries)
                  .arg(updated.median(), 0, 'f', 0),
              ms(timed.median()), ms(floor.median()), timed.median() / floor.median(),
              QStringLiteral("≤ floor + 16 ms = %1").arg(ms(allowed)), timed.median() <= allowed);
    return true;
}

void Benchmark::addCachedStart(const QString &floorName, const StartSamples &floor,
                               const StartSamples &cached, double floorsMs)
{
    // The multiple applies to the cache read and scan, not to the window: a window of 100 ms and
    // floors of 20 ms allow 130 ms.
    const double allowed = floor.time.median() + startLimit * floorsMs;
    addResult(QStringLiteral("start from the cache vs %1").arg(floorName), ms(cached.time.median()),
              ms(floor.time.median()), cached.time.median() / floor.time.median(),
              QStringLiteral("≤ floor + 1.5× (cache read + scan %1) = %2").arg(ms(floorsMs), ms(allowed)),
              cached.time.median() <= allowed);
    addMemoryResult(QStringLiteral("peak memory from the cache vs %1").arg(floorName), cached.peak,
                    floor.peak, cachedMemoryLimit);
}

void Benchmark::addStartUp(const QString &floorName, const StartSamples &floor, const StartSamples &list,
                           double transferMs)
{
    // Here the multiple applies to the window and the transfer is added once, since the program
    // cannot shorten it: a window of 100 ms and a transfer of 40 ms allow 190 ms.
    const double allowed = startLimit * floor.time.median() + transferMs;
    addResult(QStringLiteral("start with no cache vs %1").arg(floorName), ms(list.time.median()),
              ms(floor.time.median()), list.time.median() / floor.time.median(),
              QStringLiteral("≤ 1.5× floor + cold transfer %1 = %2").arg(ms(transferMs), ms(allowed)),
              list.time.median() <= allowed);
    addMemoryResult(QStringLiteral("peak memory with no cache vs %1").arg(floorName), list.peak, floor.peak,
                    memoryLimit);
}

// The ratio is to the floor, as in every row; the target is the floor plus a multiple of the
// catalogue's size, and how far above the floor the figure is shows beside it.
void Benchmark::addMemoryResult(const QString &measure, const Samples &used, const Samples &floor,
                                double catalogueMultiple)
{
    const double catalogueBytes = static_cast<double>(catalogue.size());
    // With a floor of 60 MB, a catalogue of 5 MB and a multiple of 2, 70 MB are allowed. A figure
    // of 66 MB is 6 MB above the floor and shows as 1.20× the catalogue. The difference is
    // negative when the start used less than the floor.
    const double above = used.median() - floor.median();
    const double allowed = floor.median() + catalogueMultiple * catalogueBytes;
    addResult(measure, megabytes(used.median()), megabytes(floor.median()), used.median() / floor.median(),
              QStringLiteral("≤ floor + %1× catalogue %2 = %3; %4 above = %5 catalogue")
                  .arg(catalogueMultiple, 0, 'g', 2)
                  .arg(megabytes(catalogueBytes), megabytes(allowed), megabytes(above),
                       times(above / catalogueBytes)),
              used.median() <= allowed);
}

void Benchmark::measureGrowth()
{
    const int repetitions = options.growthRepetitions();
    QVector<double> perAddonFirst;
    QVector<double> perAddon;
    for (const int size : options.addonGrowthSizes()) {
        // The default size uses the folder that exists already. The other sizes get a new one,
        // named after the size.
        const Folders folders
            = size == options.addons ? installed : makeFolders(QStringLiteral("grow-%1").arg(size), size);
        const PairedSamples first = timeFirstScan(folders, repetitions);
        ListAssembly lists(settingsFor(folders));
        lists.loadCatalogue(catalogue);
        const auto [timed, floor] = timeRescan(lists, folders, repetitions);
        // Timed once and without a target: it shows what searching the whole catalogue for each
        // addon would cost, as a column to compare with.
        const double linear = Samples::timeMs([&]() {
            LinearCatalogueScan::run(folders.addons, folders.backups, lists.model()->catalogueEntries());
        });
        // Turns milliseconds for the whole list into microseconds per item: 30 ms for 600 addons
        // are 50 µs each.
        const double scale = 1000.0 / size;
        perAddonFirst.append(first.timed.median() * scale);
        perAddon.append(timed.median() * scale);
        growth.addRow({QStringLiteral("first scan"), QStringLiteral("%1 addons").arg(size),
                       ms(first.timed.median()), us(first.timed.median() * scale),
                       us(first.floor.median() * scale), QStringLiteral("–")});
        growth.addRow({QStringLiteral("rescan"), QStringLiteral("%1 addons").arg(size), ms(timed.median()),
                       us(timed.median() * scale), us(floor.median() * scale), us(linear * scale)});
    }
    QVector<double> perEntry;
    for (const int size : options.entryGrowthSizes()) {
        const QByteArray document = size == options.entries ? catalogue : generator.catalogueJson(size);
        // The installed addons stay the same here while the catalogue grows, so a rise in the cost
        // per entry comes from the catalogue's size.
        ListAssembly lists(settingsFor(installed));
        lists.loadCatalogue(document);
        lists.model()->stopWatching();
        const auto [timed, floor] = timeAvailableList(lists, repetitions);
        const double scale = 1000.0 / size;
        perEntry.append(timed.median() * scale);
        growth.addRow({QStringLiteral("available list"), QStringLiteral("%1 entries").arg(size),
                       ms(timed.median()), us(timed.median() * scale), us(floor.median() * scale),
                       QStringLiteral("–")});
    }
    // The first and last values are the smallest and largest sizes only because the size lists go
    // upwards; the sizes in between appear in the table but are not judged.
    addFlatness(QStringLiteral("first scan growth, per addon"), perAddonFirst.first(), perAddonFirst.last());
    addFlatness(QStringLiteral("rescan growth, per addon"), perAddon.first(), perAddon.last());
    addFlatness(QStringLiteral("available list growth, per entry"), perEntry.first(), perEntry.last());
}

void Benchmark::addResult(const QString &measure, const QString &median, const QString &floor, double ratio,
                          const QString &target, bool met)
{
    results.addRow({measure, median, floor, times(ratio), target, yesNo(met)});
}

void Benchmark::addTimedResult(const QString &measure, const Samples &timed, const Samples &floor,
                               double limit)
{
    // The verdict uses the exact ratio, while the table shows it with two decimals, so a figure
    // just over the limit can read as equal to it and still be marked as missed.
    const double ratio = timed.median() / floor.median();
    addResult(measure, ms(timed.median()), ms(floor.median()), ratio,
              QStringLiteral("≤ %1× floor").arg(limit, 0, 'g', 2), ratio <= limit);
}

void Benchmark::addFlatness(const QString &measure, double smallest, double largest)
{
    // Work that grows in step with the list gives a ratio near 1. From 40 µs to 50 µs per item is
    // 1.25 and passes; a cost per item that doubles gives 2 and does not.
    const double ratio = largest / smallest;
    // The wording of the label picks the sizes: one beginning with "available" gets the entry
    // counts, any other the addon counts. Changing that label would print the wrong sizes.
    const QVector<int> sizes = measure.startsWith(QLatin1String("available")) ? options.entryGrowthSizes()
                                                                              : options.addonGrowthSizes();
    addResult(measure, us(largest) + QStringLiteral(" at ") + QString::number(sizes.last()),
              us(smallest) + QStringLiteral(" at ") + QString::number(sizes.first()), ratio,
              QStringLiteral("≤ 1.5× from smallest to largest"), ratio <= flatLimit);
}

QString Benchmark::describeDataSet() const
{
    // Chained arg() calls each fill the lowest numbered place left, so their order has to follow
    // %1 to %8 in the text.
    return QStringLiteral("Data set (seed %1): catalogue of %2 entries, %3; %4 installed addons, a third "
                          "of them backed up, most needing some of %5 libraries, %6 of them installed at "
                          "the top level and a third of the addons bundling one or two. Medians of %7 "
                          "repetitions (start-up: %8), each beside its floor measured in the same run.")
        .arg(options.seed)
        .arg(options.entries)
        .arg(megabytes(static_cast<double>(catalogue.size())))
        .arg(options.addons)
        .arg(DataSetGenerator::libraryNames())
        .arg(DataSetGenerator::topLevelLibraries())
        .arg(options.repetitions)
        .arg(options.startRepetitions);
}
