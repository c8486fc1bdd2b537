// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <QtTest>

namespace {
// Takes the version from the source tree, not from the bundle, so that the archive's name is
// checked against an independent value. A line starting with project(Orvane VERSION 1.2.3 gives
// "1.2.3"; an unreadable file or no match gives an empty string.
QString projectVersion()
{
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QRegularExpression project(QStringLiteral(R"(project\(Orvane VERSION ([0-9.]+))"));
    return project.match(QString::fromUtf8(file.readAll())).captured(1);
}

// An unreadable file and an empty one look the same to the caller, so a caller to whom that
// matters checks for emptiness. It also serves for the maps files under /proc, which state a size
// of 0: readAll() reads on until the end all the same.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The "name => path" lines of ldd's answer.
QList<QPair<QString, QString>> resolvedLibraries(const QByteArray &ldd)
{
    QList<QPair<QString, QString>> libraries;
    // The line "libm.so.6 => /lib/libm.so.6 (0x00007f00)" gives the pair libm.so.6 and
    // /lib/libm.so.6. Lines without an arrow, such as the loader's, do not match. Neither does "=>
    // not found", which has no address, so unresolved libraries have to be looked for in ldd's raw
    // output.
    const QRegularExpression line(QStringLiteral(R"(^\s*(\S+) => (.*) \(0x)"));
    for (const QString &text : QString::fromUtf8(ldd).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) {
            libraries.append({match.captured(1), match.captured(2)});
        }
    }
    return libraries;
}

// The highest version of the symbol set NAME (GLIBC, GLIBCXX) in what readelf says of FILES.
QString highestVersion(const QString &name, const QStringList &files)
{
    // The version information covers the versions a file defines as well as those it needs. The
    // same function therefore tells what the bundle requires and what the system's libstdc++
    // offers.
    const ProgramRun readelf
        = ProgramRun::of(QStringLiteral("readelf"), QStringList{"--version-info", "--wide"} + files);
    QVersionNumber highest;
    // The underscore right after the name keeps GLIBC from matching GLIBCXX_3.4, and the digits
    // required after it pass over names such as GLIBC_PRIVATE. At least two characters are needed,
    // so a bare "4" would not be found.
    const QRegularExpression symbolSet("\\b" + name + "_([0-9][0-9.]*[0-9])");
    for (auto it = symbolSet.globalMatch(QString::fromUtf8(readelf.out)); it.hasNext();) {
        // Compares number by number, so 2.36 beats 2.9, which a comparison of strings would get
        // wrong. With no match at all the version stays null and the result is an empty string.
        highest = qMax(highest, QVersionNumber::fromString(it.next().captured(1)));
    }
    return highest.toString();
}

// The glibc and GLIBCXX versions written into the folder's system-requirements.
QMap<QString, QString> recordedRequirements(const QString &bundle)
{
    // A QMap keeps its keys sorted, and requirementsAreTheHighestNeeded() relies on that order. An
    // unreadable file gives an empty map.
    QMap<QString, QString> recorded;
    const QByteArray text = fileContents(QDir(bundle).filePath(QStringLiteral("system-requirements")));
    for (const QString &line : QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('#')) {
            // Splits at the first equals sign: "glibc=2.36" is stored as 2.36 under glibc.
            recorded.insert(line.section('=', 0, 0), line.section('=', 1));
        }
    }
    return recorded;
}

// The command answers with a name and a number, such as "glibc 2.36"; the part after the first
// space is kept.
QString systemGlibc()
{
    const ProgramRun getconf
        = ProgramRun::of(QStringLiteral("getconf"), {QStringLiteral("GNU_LIBC_VERSION")});
    return QString::fromUtf8(getconf.out).trimmed().section(' ', 1);
}

// The newest GLIBCXX of the libstdc++ that the bundled program loads.
QString systemGlibcxx(const QString &bundle)
{
    // Asks the loader which libstdc++ the program would get, instead of assuming a path that
    // differs between distributions. If ldd lists none, the result is empty.
    const ProgramRun ldd
        = ProgramRun::of(QStringLiteral("ldd"), {QDir(bundle).filePath(QStringLiteral("bin/orvane"))});
    for (const auto &[name, path] : resolvedLibraries(ldd.out)) {
        if (name == QLatin1String("libstdc++.so.6")) {
            return highestVersion(QStringLiteral("GLIBCXX"), {path});
        }
    }
    return {};
}

// An X server of the test's own: the window start needs the real xcb platform.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        // With -displayfd the server picks a free display number itself and writes it to standard
        // output, so it cannot clash with a display already in use. With -noreset it does not
        // start over when its last client leaves, which matters as xdotool connects and
        // disconnects repeatedly.
        xvfb_.start(QStringLiteral("Xvfb"),
                    {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x800x24"});
        if (xvfb_.waitForStarted() && xvfb_.waitForReadyRead(10000)) {
            // The server writes only the number and a newline: "99\n" becomes ":99", the form that
            // DISPLAY takes.
            name = ':' + QString::fromLatin1(xvfb_.readLine()).trimmed();
        }
    }
    // Asks the server to end and waits for it, so that it can clear away its lock file and socket
    // before the QProcess is destroyed.
    ~OwnDisplay()
    {
        xvfb_.terminate();
        xvfb_.waitForFinished();
    }
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    // Stays empty if the server did not start or gave no number within ten seconds; the
    // constructor cannot fail a test, so the user of this class has to check it.
    QString name;

private:
    QProcess xvfb_;
};
} // namespace

// Building and packing the bundle is done once, in initTestCase(), and every case then looks at
// the same unpacked folder. Cases that need settings, a home or altered requirements make them in
// temporary folders of their own, so the bundle stays as it was unpacked for the cases after them.
class TestBundle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void archiveNamedAfterVersion();
    void bundleHoldsLauncherProgramAndTexts_data();
    void bundleHoldsLauncherProgramAndTexts();
    void librariesResolveInsideBundle_data();
    void librariesResolveInsideBundle();
    void runningProgramLoadsOnlyBundledQt();
    void launcherAnswersVersion_data();
    void launcherAnswersVersion();
    void launcherAnswersList();
    void requirementsAreTheHighestNeeded();
    void readmeNamesTheRequirements();
    void launcherChecksSystem_data();
    void launcherChecksSystem();
    void windowStartFindsEveryLibrary();

private:
    // Fills the given folder, too, and points the environment into it, so the folder has to
    // outlive every program started with the result.
    QProcessEnvironment homeEnvironment(const QTemporaryDir &home) const;

    // These folders are members because the archive and the unpacked bundle must last for all the
    // cases; they are deleted together with the test object.
    QTemporaryDir outDir_;
    QTemporaryDir unpackDir_;
    // Both paths are set by initTestCase() and are empty before it. Qt Test calls the _data slots
    // after it, so those may use them as well.
    QString archive_;
    QString bundle_;
};

void TestBundle::initTestCase()
{
    QVERIFY(outDir_.isValid());
    QVERIFY(unpackDir_.isValid());
    // A private output folder, so a concurrent scripts/package in the build folder is left alone.
    const ProgramRun bundle = ProgramRun::of(
        QStringLiteral("bash"), {ORVANE_SOURCE_DIR "/scripts/bundle.sh", ORVANE_BUILD_DIR, outDir_.path()});
    QVERIFY2(bundle.status == 0, bundle.err.constData());
    // The script's whole standard output is taken as the archive's path, so a progress message
    // printed there would make the next check fail.
    archive_ = QString::fromUtf8(bundle.out).trimmed();
    QVERIFY2(QFileInfo(archive_).isFile(), bundle.out.constData());
    const ProgramRun unpack
        = ProgramRun::of(QStringLiteral("tar"), {"-C", unpackDir_.path(), "-xzf", archive_});
    QVERIFY2(unpack.status == 0, unpack.err.constData());
    // The archive must hold a folder of this very name. For version 1.2.3 that is
    // orvane-1.2.3-x86_64.
    bundle_ = unpackDir_.filePath(QStringLiteral("orvane-%1-x86_64").arg(projectVersion()));
    QVERIFY(QFileInfo(bundle_).isDir());
}

void TestBundle::archiveNamedAfterVersion()
{
    // Checked first, because an empty version on both sides could make the names below agree.
    QVERIFY(!projectVersion().isEmpty());
    QCOMPARE(QFileInfo(archive_).fileName(), QStringLiteral("orvane-%1-x86_64.tar.gz").arg(projectVersion()));
    // The archive has a single entry at its top, so unpacking it does not scatter files over the
    // current folder.
    QCOMPARE(QDir(unpackDir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(bundle_).fileName()});
}

void TestBundle::bundleHoldsLauncherProgramAndTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("executable");
    QTest::newRow("launcher") << "orvane" << true;
    QTest::newRow("program") << "bin/orvane" << true;
    QTest::newRow("qt.conf") << "bin/qt.conf" << false;
    QTest::newRow("system requirements") << "system-requirements" << false;
    QTest::newRow("README") << "README.md" << false;
    QTest::newRow("LICENSE") << "LICENSE" << false;
    QTest::newRow("Qt German") << "translations/qtbase_de.qm" << false;
    QTest::newRow("Qt Russian") << "translations/qtbase_ru.qm" << false;
}

void TestBundle::bundleHoldsLauncherProgramAndTexts()
{
    QFETCH(QString, file);
    QFETCH(bool, executable);
    const QFileInfo info(QDir(bundle_).filePath(file));
    QVERIFY2(info.isFile(), qPrintable(file));
    // Works both ways: the launcher and the program must be executable, and the texts must not be.
    QCOMPARE(info.isExecutable(), executable);
    // These two are compared byte for byte with the source tree, so an outdated copy in the bundle
    // fails here.
    if (file == QLatin1String("LICENSE") || file == QLatin1String("README.md")) {
        QCOMPARE(fileContents(info.filePath()), fileContents(ORVANE_SOURCE_DIR "/" + file));
    }
}

void TestBundle::librariesResolveInsideBundle_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("bin/orvane") << "bin/orvane";
    // The rows are made from the plugins actually in the bundle, so one added later is checked
    // without a change here.
    QDirIterator it(QDir(bundle_).filePath(QStringLiteral("plugins")), {QStringLiteral("*.so")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString plugin = QDir(bundle_).relativeFilePath(it.next());
        QTest::newRow(qPrintable(plugin)) << plugin;
    }
    // Makes sure the search above had something to find: with an empty plugins folder only the
    // program's own row would remain, and the rest would go unnoticed.
    QVERIFY(QFileInfo::exists(QDir(bundle_).filePath(QStringLiteral("plugins/platforms/libqxcb.so"))));
}

// Every Qt library, and every library the bundle holds, comes from the bundle; what it leaves
// to the host (glibc, OpenGL, X11, fontconfig, ...) may resolve anywhere.
void TestBundle::librariesResolveInsideBundle()
{
    QFETCH(QString, file);
    const QDir lib(QDir(bundle_).filePath(QStringLiteral("lib")));
    const ProgramRun ldd = ProgramRun::of(QStringLiteral("ldd"), {QDir(bundle_).filePath(file)});
    QCOMPARE(ldd.status, 0);
    // Looked for in the raw text because resolvedLibraries() leaves such lines out.
    QVERIFY2(!ldd.out.contains("not found"), ldd.out.constData());
    const QList<QPair<QString, QString>> libraries = resolvedLibraries(ldd.out);
    // With an empty list the loop below would check nothing and the case would pass.
    QVERIFY(!libraries.isEmpty());
    for (const auto &[name, path] : libraries) {
        // A Qt library is checked by its name even if the bundle lacks it: the path inside the
        // bundle then has no canonical form, the comparison fails and the gap is shown. Other
        // libraries are checked only if the bundle has its own copy.
        if (name.startsWith(QLatin1String("libQt5")) || lib.exists(name)) {
            // Canonical paths are compared because library names are often symbolic links, such as
            // libfoo.so.5 leading to libfoo.so.5.15.
            QVERIFY2(QFileInfo(path).canonicalFilePath() == QFileInfo(lib.filePath(name)).canonicalFilePath(),
                     qPrintable(name + " => " + path));
        }
    }
}

// The program's catalogue request at start goes over HTTPS, so that OpenSSL is loaded, to a
// loopback port nobody answers; a network namespace of its own keeps it from going anywhere else.
void TestBundle::runningProgramLoadsOnlyBundledQt()
{
    // A trial run with a harmless command: some kernels and containers refuse such namespaces to
    // ordinary users, and that says nothing about the bundle, so the case is skipped and not
    // failed.
    if (ProgramRun::of(QStringLiteral("unshare"), {"--net", "--map-root-user", "true"}).status != 0) {
        QSKIP("unshare cannot make a private network namespace here");
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral(".config"));
    QDir(home.path()).mkpath(QStringLiteral("tmp"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes Qt log each plugin and library it loads; the wait and the list of plugins below are
    // both read from that log.
    env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANE_CATALOGUE_BASE_URL"), QStringLiteral("https://127.0.0.1:1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    // the instance guard's keys live in the temporary folder
    env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));

    QProcess program;
    program.setProcessEnvironment(env);
    // Qt logs to standard error while readAll() reads standard output, so the two are joined.
    program.setProcessChannelMode(QProcess::MergedChannels);
    // unshare replaces itself with the program, so its process id is the program's
    program.start(QStringLiteral("unshare"),
                  {"--net", "--map-root-user", QDir(bundle_).filePath(QStringLiteral("orvane"))});
    QVERIFY(program.waitForStarted());
    // Collected over the tries of the wait below, since each readAll() takes away what it returns;
    // the list of plugins needs the whole log.
    QByteArray log;
    // OpenSSL is opened with the first HTTPS request, after the platform, image and bearer plugins
    QTRY_VERIFY_WITH_TIMEOUT((log += program.readAll()).contains("loaded library \"ssl\""), 60000);
    // Has to be read before the kill, as the entry under /proc goes away with the process.
    const QByteArray maps = fileContents(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    program.kill();
    program.waitForFinished();

    // The slash at the end keeps a neighbouring folder whose name merely begins with the bundle's
    // name from counting as inside it.
    const QString bundlePrefix = QFileInfo(bundle_).canonicalFilePath() + '/';
    QStringList plugins;
    // Only absolute paths match, so the entry for "ssl", which is a bare name, is left out; the
    // maps show below where that library came from.
    const QRegularExpression loaded(QStringLiteral("loaded library \"(/[^\"]+)\""));
    for (auto it = loaded.globalMatch(QString::fromUtf8(log)); it.hasNext();) {
        const QString path = QFileInfo(it.next().captured(1)).canonicalFilePath();
        QVERIFY2(path.startsWith(bundlePrefix), qPrintable(path));
        plugins << path.mid(bundlePrefix.size());
    }
    // The loop above would pass with no plugin loaded at all. These three prove that the platform,
    // image and bearer plugins were really in use.
    for (const char *expected : {"plugins/platforms/libqoffscreen.so", "plugins/imageformats/libqsvg.so",
                                 "plugins/bearer/libqgenericbearer.so"}) {
        QVERIFY2(plugins.contains(QLatin1String(expected)), qPrintable(plugins.join(' ')));
    }

    QVERIFY(!maps.isEmpty());
    // The path is the last thing on a line of the maps file, hence the multiline option, which
    // lets the dollar sign match at each line's end. The first group is the whole path, the second
    // the file name.
    const QRegularExpression qtOrSsl(QStringLiteral(R"((/\S*/(libQt5\S*|libssl\S*|libcrypto\S*))$)"),
                                     QRegularExpression::MultilineOption);
    QStringList mapped;
    for (auto it = qtOrSsl.globalMatch(QString::fromUtf8(maps)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QVERIFY2(QFileInfo(match.captured(1)).canonicalFilePath().startsWith(bundlePrefix),
                 qPrintable(match.captured(1)));
        mapped << match.captured(2);
    }
    // The kernel lists a mapped file under its real name, not that of a link to it. The bundle
    // therefore has to hold the files under exactly these names.
    QVERIFY2(mapped.contains(QStringLiteral("libQt5Core.so.5")), maps.constData());
    QVERIFY2(mapped.contains(QStringLiteral("libssl.so.3")), maps.constData());
}

// The second row starts the launcher through a link in another folder, so it must find the bundle
// from the link's target and not from the path it was called by.
void TestBundle::launcherAnswersVersion_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("launcher") << false;
    QTest::newRow("symbolic link from another folder") << true;
}

void TestBundle::launcherAnswersVersion()
{
    QFETCH(bool, throughLink);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QString launcher = QDir(bundle_).filePath(QStringLiteral("orvane"));
    if (throughLink) {
        const QString link = elsewhere.filePath(QStringLiteral("links/orvane"));
        QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("links")));
        QVERIFY(QFile::link(launcher, link));
        launcher = link;
    }
    // The expected answer comes from the binary in the build folder, so no version has to be
    // written down here.
    const QByteArray built = ProgramRun::of(ORVANE_BINARY, {QStringLiteral("--version")}).out;
    // Without this, two empty outputs would count as equal.
    QVERIFY(built.contains("orvane v."));
    // Runs in a folder outside the bundle, so a path taken relative to the working directory would
    // not be found.
    const ProgramRun answer = ProgramRun::of(launcher, {QStringLiteral("--version")}, elsewhere.path());
    QCOMPARE(answer.status, 0);
    QCOMPARE(answer.out, built);
}

// The list needs the settings file and the AddOns folder, and no display.
void TestBundle::launcherAnswersList()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir root(home.path());
    QVERIFY(root.mkpath(QStringLiteral(".config/orvane")));
    QVERIFY(root.mkpath(QStringLiteral("tmp")));
    QVERIFY(root.mkpath(QStringLiteral("AddOns/Bundled")));
    QFile manifest(root.filePath(QStringLiteral("AddOns/Bundled/Bundled.txt")));
    QVERIFY(manifest.open(QIODevice::WriteOnly));
    manifest.write("## Title: Bundled Addon\n## Version: 4.2\n");
    manifest.close();
    QFile config(root.filePath(QStringLiteral(".config/orvane/config.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[General]\naddonFolderPath=" + root.filePath(QStringLiteral("AddOns")).toUtf8() + '\n');
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed and not merely emptied, so that a list that tried to open a window would fail here
    // even on a desktop.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QLatin1String(name));
    }
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral(".config")));
    // Points to a folder that does not exist yet, so a catalogue kept by the user's own
    // installation cannot change the answer.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));

    const ProgramRun answer = ProgramRun::of(QDir(bundle_).filePath(QStringLiteral("orvane")),
                                             {QStringLiteral("--list")}, home.path(), env);
    // With no catalogue kept, and no service to ask, the list says so instead of guessing.
    QVERIFY2(answer.status == 2, answer.err.constData());
    QVERIFY2(answer.err.contains("No catalogue is known yet"), answer.err.constData());
    // The message goes to standard error only, so a script that reads the list does not take it
    // for an entry.
    QCOMPARE(answer.out, QByteArray());
}

// What the folder records is what its files need, checked here with readelf file by file.
void TestBundle::requirementsAreTheHighestNeeded()
{
    QStringList files;
    QDirIterator it(bundle_, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Links are passed over because their targets are in the search as well. Looking for ".so"
        // anywhere in the path also catches names with a version behind it, such as libfoo.so.5.
        if (!it.fileInfo().isSymLink()
            && (file.endsWith(QLatin1String("/bin/orvane")) || file.contains(".so"))) {
            files << file;
        }
    }
    // A rough floor: had the search found little or nothing, the highest versions below would mean
    // nothing.
    QVERIFY(files.size() > 50);
    const QMap<QString, QString> recorded = recordedRequirements(bundle_);
    // Exactly these two names, in the sorted order that the map returns.
    QCOMPARE(recorded.keys(), (QStringList{"glibc", "glibcxx"}));
    QCOMPARE(recorded.value("glibc"), highestVersion(QStringLiteral("GLIBC"), files));
    QCOMPARE(recorded.value("glibcxx"), highestVersion(QStringLiteral("GLIBCXX"), files));
}

// The Steam Deck section names the minimum that the folder made here records.
void TestBundle::readmeNamesTheRequirements()
{
    // If the folder records glibc=2.36, the README must contain "glibc 2.36 or newer". A build
    // that raises either requirement therefore fails until the README is brought up to date.
    const QString readme = QString::fromUtf8(fileContents(ORVANE_SOURCE_DIR "/README.md"));
    const QMap<QString, QString> recorded = recordedRequirements(bundle_);
    QVERIFY(readme.contains("glibc " + recorded.value("glibc") + " or newer"));
    QVERIFY(readme.contains("GLIBCXX_" + recorded.value("glibcxx") + " or newer"));
}

void TestBundle::launcherChecksSystem_data()
{
    QTest::addColumn<QByteArray>("requirements");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    // the first line of standard error, with {glibc} and {glibcxx} for the system's versions
    QTest::addColumn<QString>("err");

    // compared as numbers: 2.9 is older than 2.36 and 3.4.9 than 3.4.30
    const QByteArray met = "glibc=2.9\nglibcxx=3.4.9\n";
    const QByteArray newGlibc = "glibc=99.0\nglibcxx=3.4.9\n";
    const QByteArray newGlibcxx = "glibc=2.9\nglibcxx=3.4.999\n";
    // A version of a single number is compared and printed as it stands: 4 is newer than any
    // 3.4.x, and the message says GLIBCXX_4.
    const QByteArray newBoth = "glibc=99.0\nglibcxx=4\n";
    // Shared by the rows that start a game, too: there the message still appears, but the exit
    // status is the game's.
    const QString both
        = "Orvane cannot start on this system: it needs glibc 99.0 or newer and the C++ runtime "
          "GLIBCXX_4 or newer, but this system has glibc {glibc} and GLIBCXX_{glibcxx}.";
    const QByteArray version = ProgramRun::of(ORVANE_BINARY, {QStringLiteral("--version")}).out;
    // With the requirements met, the launcher must be silent on standard error and pass on the
    // program's answer and status 0. In the rows after it that start no game, the status is 69 and
    // nothing goes to standard output.
    QTest::newRow("met") << met << QString() << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("glibc too old") << newGlibc << QString() << QStringList{"--version"} << 69 << QByteArray()
                                   << "Orvane cannot start on this system: it needs glibc 99.0 or newer, but "
                                      "this system has glibc {glibc}.";
    QTest::newRow("C++ runtime too old")
        << newGlibcxx << QString() << QStringList{"--list"} << 69 << QByteArray()
        << "Orvane cannot start on this system: it needs the C++ runtime GLIBCXX_3.4.999 or newer, but this "
           "system has GLIBCXX_{glibcxx}.";
    QTest::newRow("both too old") << newBoth << QString() << QStringList{"--version"} << 69 << QByteArray()
                                  << both;
    QTest::newRow("German")
        << newBoth << "de" << QStringList{"--version"} << 69 << QByteArray()
        << "Orvane kann auf diesem System nicht starten: Es braucht glibc 99.0 oder neuer und "
           "die C++-Laufzeit GLIBCXX_4 oder neuer, aber dieses System hat glibc {glibc} und "
           "GLIBCXX_{glibcxx}.";
    // as the launch hook promises, the game starts whatever happened before it
    const QStringList hook = {"--update-all", "--", "sh", "-c", "echo ran $0; exit 7", "game"};
    QTest::newRow("hook runs the game")
        << newBoth << QString() << hook << 7 << QByteArray("ran game\n") << both;
    // 127 is the status shells give for a command that is not found.
    QTest::newRow("hook with a game that cannot start")
        << newBoth << QString() << QStringList{"--", "/nonexistent/game"} << 127 << QByteArray() << both;
}

// A copy of the launcher beside requirements of the test's choice, with the bundle's program.
void TestBundle::launcherChecksSystem()
{
    QFETCH(QByteArray, requirements);
    QFETCH(QString, language);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QString, err);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString launcher = folder.filePath(QStringLiteral("orvane"));
    // The launcher is copied, not linked: it follows links to its real folder and would read the
    // bundle's own requirements there. QFile::copy() keeps the permissions, so the copy can be
    // run.
    QVERIFY(QFile::copy(QDir(bundle_).filePath(QStringLiteral("orvane")), launcher));
    QVERIFY(
        QFile::link(QDir(bundle_).filePath(QStringLiteral("bin")), folder.filePath(QStringLiteral("bin"))));
    QFile file(folder.filePath(QStringLiteral("system-requirements")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The comment line in front checks that the launcher passes over such lines, as
    // recordedRequirements() does.
    file.write("# made by the test\n" + requirements);
    file.close();

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = homeEnvironment(home);
    // Set in every row, and empty where the row names no language, so the tester's own LANGUAGE
    // does not decide which text appears.
    env.insert(QStringLiteral("LANGUAGE"), language);
    const ProgramRun run = ProgramRun::of(launcher, args, home.path(), env);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, out);
    // The placeholders become the versions of the machine that runs the test. They can be replaced
    // in either order, since "{glibc}" with its closing brace does not occur within "{glibcxx}".
    const QString expected = QString(err)
                                 .replace(QLatin1String("{glibc}"), systemGlibc())
                                 .replace(QLatin1String("{glibcxx}"), systemGlibcxx(bundle_));
    // Only the first line is compared, as a game that fails to start may add lines of its own. For
    // the row with the requirements met, the first line must be empty.
    QCOMPARE(QString::fromUtf8(run.err).section('\n', 0, 0), expected);
}

QProcessEnvironment TestBundle::homeEnvironment(const QTemporaryDir &home) const
{
    const QDir root(home.path());
    root.mkpath(QStringLiteral(".config/orvane"));
    root.mkpath(QStringLiteral("tmp"));
    root.mkpath(QStringLiteral("AddOns"));
    QFile config(root.filePath(QStringLiteral(".config/orvane/config.conf")));
    // QVERIFY cannot be used here because it returns without a value. If the file cannot be
    // written, the program simply starts without these settings.
    if (config.open(QIODevice::WriteOnly)) {
        config.write("[General]\naddonFolderPath=" + root.filePath(QStringLiteral("AddOns")).toUtf8() + '\n');
    }
    // Begins with the whole system environment, so PATH and the locale stay, and replaces only
    // what leads to the user's own files.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
    return env;
}

// Qt opens some libraries itself when a window starts, such as libXcursor for the pointer;
// with QT_DEBUG_PLUGINS it says so of each one it cannot find.
void TestBundle::windowStartFindsEveryLibrary()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        // A lack of these tools fails the case instead of skipping it, so a test run cannot look
        // complete without the window start.
        QFAIL("Xvfb and xdotool are needed; scripts/test installs them");
    }
    // Declared before the program so that it is destroyed after it: the X server must outlast its
    // client.
    const OwnDisplay display;
    QVERIFY2(!display.name.isEmpty(), "Xvfb did not start");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = homeEnvironment(home);
    env.insert(QStringLiteral("DISPLAY"), display.name);
    // Set explicitly, because a value inherited from the caller, such as offscreen, would start
    // the program without the xcb plugin.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // the launcher replaces itself with the program, so its process id is the program's
    program.start(QDir(bundle_).filePath(QStringLiteral("orvane")), QStringList());
    QVERIFY(program.waitForStarted());
    QProcessEnvironment xdotoolEnv = QProcessEnvironment::systemEnvironment();
    xdotoolEnv.insert(QStringLiteral("DISPLAY"), display.name);
    // Finds a window by the process id it carries, and only once it is visible, so the wait ends
    // when the program has really put its window on the screen.
    const QStringList search = {"search", "--onlyvisible", "--pid", QString::number(program.processId())};
    QTRY_VERIFY_WITH_TIMEOUT(
        !ProgramRun::of(QStringLiteral("xdotool"), search, QString(), xdotoolEnv).out.isEmpty(), 30000);
    // Read while the program is still running, for the maps disappear with it.
    const QByteArray maps = fileContents(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    program.kill();
    program.waitForFinished();
    // What the program wrote before it was killed is still buffered in the QProcess and can be
    // read after the end.
    const QByteArray log = program.readAll();

    QVERIFY2(!log.contains("Cannot load library"), log.constData());
    const QRegularExpression xcursor(QStringLiteral(R"((/\S*/libXcursor\.so\.1\S*)$)"),
                                     QRegularExpression::MultilineOption);
    const QString mapped = xcursor.match(QString::fromUtf8(maps)).captured(1);
    // Kept apart from the comparison below, so that a library that was not loaded at all is told
    // from one loaded out of the wrong folder.
    QVERIFY2(!mapped.isEmpty(), maps.constData());
    // Both sides are canonical, so it makes no difference whether the bundle holds the library
    // under this name or as a link to a longer one.
    QCOMPARE(QFileInfo(mapped).canonicalFilePath(),
             QFileInfo(QDir(bundle_).filePath(QStringLiteral("lib/libXcursor.so.1"))).canonicalFilePath());
}

// The window belongs to the started program; the test process itself needs no display and can run
// without one.
QTEST_GUILESS_MAIN(TestBundle)
#include "TestBundle.moc"
