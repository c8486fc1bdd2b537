// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString appId = QStringLiteral("io.github.orvane.AddonManager");

// Everything the install rules put in place, relative to the prefix; nothing else may appear.
QStringList expectedFiles()
{
    // The paths are relative to the prefix, so the same list serves the staged tree, where "usr/"
    // is put in front, and the package listing, where "./usr/" is cut off.
    QStringList files
        = {QStringLiteral("bin/orvane"), "share/applications/" + appId + ".desktop",
           "share/metainfo/" + appId + ".metainfo.xml", QStringLiteral("share/doc/orvane/copyright")};
    for (const int size : {48, 64, 128, 256}) {
        // Both %1 marks are replaced by the one arg() call: 48 gives
        // share/icons/hicolor/48x48/apps/.
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + appId + ".png";
    }
    // Sorted because callers compare it element by element with another sorted list.
    files.sort();
    return files;
}

QStringList filesBelow(const QString &root)
{
    QStringList files;
    // Hidden and System make dotfiles, broken links and special files show up too, so a stray one
    // cannot slip past the exact comparison. Folders are walked but not listed.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(root).relativeFilePath(it.next());
    }
    // A directory walk promises no order, hence the sort before comparing.
    files.sort();
    return files;
}

// Reads the version from the source tree rather than from the build, so the package is checked
// against an independent value. Returns an empty string when the file cannot be opened or the
// pattern does not match; callers test for that before they rely on it.
QString projectVersion()
{
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The first parenthesis is escaped to match literally, the second opens the captured group:
    // "project(Orvane VERSION 1.4.2" yields "1.4.2".
    const QRegularExpression project(QStringLiteral(R"(project\(Orvane VERSION ([0-9.]+))"));
    return project.match(QString::fromUtf8(file.readAll())).captured(1);
}

QString architecture()
{
    // dpkg ends its answer with a newline, which would break the file name and field comparisons
    // if it were kept.
    return QString::fromUtf8(ProgramRun::of(QStringLiteral("dpkg"), {"--print-architecture"}).out).trimmed();
}

QByteArray versionAnswer(const QString &program)
{
    // Only the standard output is handed back, not the exit status, so a caller has to judge by
    // the text.
    return ProgramRun::of(program, {QStringLiteral("--version")}).out;
}
} // namespace

class TestPackaging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsExactlyTheProgramAndDesktopFiles();
    void desktopEntryNamesInstalledIconAndProgram();
    void installedFilesPassValidators_data();
    void installedFilesPassValidators();
    void installedProgramAnswers();
    void copyrightNamesLicence_data();
    void copyrightNamesLicence();
    void packageNamedAfterVersion();
    void packageFields_data();
    void packageFields();
    void packageDependsOn_data();
    void packageDependsOn();
    void packageHoldsExactlyTheInstalledFiles();
    void packagedProgramAnswers();

private:
    QString field(const QString &name) const;

    // Staging root of the install; the installed files lie under its usr folder. Like packageDir_,
    // it is removed together with the test object.
    QTemporaryDir destDir_;
    QTemporaryDir packageDir_;
    // Full path of the one package built, set by initTestCase() and read by the package tests.
    QString deb_;
};

// Runs once before the tests and fills both folders they read. If a check in here fails, QtTest
// runs none of the test functions, so they may rely on the staged tree and on deb_.
void TestPackaging::initTestCase()
{
    QVERIFY(destDir_.isValid());
    QVERIFY(packageDir_.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix, so files meant for /usr land in destDir_/usr. Without
    // it the install would write to the real /usr of the machine.
    env.insert(QStringLiteral("DESTDIR"), destDir_.path());
    const ProgramRun install = ProgramRun::of(
        QStringLiteral("cmake"), {"--install", ORVANE_BUILD_DIR, "--prefix", "/usr"}, QString(), env);
    QVERIFY2(install.status == 0, install.err.constData());

    // A private package folder, so a concurrent "cpack" in the build folder is left alone.
    const ProgramRun cpack = ProgramRun::of(
        QStringLiteral("cpack"),
        {"-G", "DEB", "--config", ORVANE_BUILD_DIR "/CPackConfig.cmake", "-B", packageDir_.path()});
    QVERIFY2(cpack.status == 0, (cpack.out + cpack.err).constData());
    const QStringList debs = QDir(packageDir_.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Has to come before first(), which needs a non-empty list. More than one package would leave
    // it open which one the tests look at.
    QCOMPARE(debs.size(), 1);
    deb_ = packageDir_.filePath(debs.first());
}

// Asks dpkg-deb for one control field of the built package and drops the newline that ends the
// answer.
QString TestPackaging::field(const QString &name) const
{
    return QString::fromUtf8(ProgramRun::of(QStringLiteral("dpkg-deb"), {"--field", deb_, name}).out)
        .trimmed();
}

void TestPackaging::installsExactlyTheProgramAndDesktopFiles()
{
    QStringList expected;
    for (const QString &file : expectedFiles()) {
        // A common prefix does not change the sort order, so the list stays comparable with
        // filesBelow() without sorting again.
        expected << "usr/" + file;
    }
    QCOMPARE(filesBelow(destDir_.path()), expected);
    QVERIFY(QFileInfo(destDir_.filePath(QStringLiteral("usr/bin/orvane"))).isExecutable());
    // every size is a real PNG of the size its folder names
    for (const int size : {48, 64, 128, 256}) {
        // An image that is missing or cannot be decoded is null and measures 0x0, so the size
        // comparison catches that case as well.
        const QImage icon(destDir_.filePath(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size)
                                            + appId + ".png"));
        QCOMPARE(icon.size(), QSize(size, size));
    }
}

// The validators take the icon name on trust; a mismatch leaves the menu entry without a picture.
void TestPackaging::desktopEntryNamesInstalledIconAndProgram()
{
    QFile entry(destDir_.filePath("usr/share/applications/" + appId + ".desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QString icon;
    QString exec;
    // Keys are matched at the start of the line, and if one occurs more than once the last value
    // wins.
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Icon="))) {
            icon = line.mid(5);
        } else if (line.startsWith(QLatin1String("Exec="))) {
            // Only the first word is the program: "Exec=orvane %U" gives "orvane". It is looked up
            // below usr/bin further down, so the entry has to use the bare name, not a path.
            exec = line.mid(5).section(QLatin1Char(' '), 0, 0);
        }
    }
    QVERIFY(!icon.isEmpty());
    QVERIFY(QFileInfo::exists(destDir_.filePath("usr/share/icons/hicolor/64x64/apps/" + icon + ".png")));
    QVERIFY(!exec.isEmpty());
    QVERIFY(QFileInfo(destDir_.filePath("usr/bin/" + exec)).isExecutable());
}

void TestPackaging::installedFilesPassValidators_data()
{
    // The file arguments are relative to the staging root, which the test makes the working
    // directory; "." in the last row is therefore the whole staged tree. The --no-net option keeps
    // the checks independent of a network connection.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    // desktop-file-validate exits 0 on warnings, appstreamcli fails on them by itself
    QTest::addColumn<QString>("forbidden");
    QTest::newRow("desktop entry") << "desktop-file-validate"
                                   << QStringList{"usr/share/applications/" + appId + ".desktop"}
                                   << "warning:";
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{"validate", "--no-net",
                                             "usr/share/metainfo/" + appId + ".metainfo.xml"}
                              << QString();
    QTest::newRow("installed tree") << "appstreamcli" << QStringList{"validate-tree", "--no-net", "."}
                                    << QString();
}

void TestPackaging::installedFilesPassValidators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, forbidden);
    QProcess process;
    process.setWorkingDirectory(destDir_.path());
    process.start(program, args);
    // Also false when the program could not be started, so a machine without the validator fails
    // here with the reason instead of passing silently.
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    const QByteArray report = process.readAllStandardOutput() + process.readAllStandardError();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, report.constData());
    if (!forbidden.isEmpty()) {
        QVERIFY2(!report.contains(forbidden.toUtf8()), report.constData());
    }
}

void TestPackaging::installedProgramAnswers()
{
    const QByteArray built = versionAnswer(ORVANE_BINARY);
    // Makes sure there is a real answer to compare with; two empty answers would be equal too.
    QVERIFY(built.contains("orvane v."));
    QCOMPARE(versionAnswer(destDir_.filePath(QStringLiteral("usr/bin/orvane"))), built);
}

void TestPackaging::copyrightNamesLicence_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("format") << "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/";
    QTest::newRow("upstream") << "Upstream-Name: orvane";
    QTest::newRow("files") << "Files: *";
    QTest::newRow("holder") << "Copyright: the Orvane developers";
    QTest::newRow("licence") << "License: GPL-3.0+";
    // The blank at the start belongs to the expected text, since the test looks for whole lines
    // and not for parts of them.
    QTest::newRow("full text") << R"( License version 3 can be found in "/usr/share/common-licenses/GPL-3".)";
}

void TestPackaging::copyrightNamesLicence()
{
    QFETCH(QString, line);
    QFile copyright(destDir_.filePath(QStringLiteral("usr/share/doc/orvane/copyright")));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(copyright.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    // the short notice only points at the full text, so it has to be where it says
    QVERIFY(QFileInfo::exists(QStringLiteral("/usr/share/common-licenses/GPL-3")));
}

void TestPackaging::packageNamedAfterVersion()
{
    const QString version = projectVersion();
    QVERIFY(!version.isEmpty());
    // For example orvane_1.4.2_amd64.deb.
    QCOMPARE(QFileInfo(deb_).fileName(), QStringLiteral("orvane_%1_%2.deb").arg(version, architecture()));
}

void TestPackaging::packageFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Package") << "Package" << QStringLiteral("orvane");
    // Data functions run after initTestCase(), just before their test.
    QTest::newRow("Version") << "Version" << projectVersion();
    QTest::newRow("Architecture") << "Architecture" << architecture();
    QTest::newRow("Section") << "Section" << QStringLiteral("games");
}

void TestPackaging::packageFields()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // An empty expectation would match a field that dpkg-deb did not print, so it counts as a
    // failure.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(field(name), expected);
}

void TestPackaging::packageDependsOn_data()
{
    QTest::addColumn<QString>("package");
    // linked, found by dpkg-shlibdeps; libqt5gui5 also holds the xcb platform plugin
    for (const char *linked :
         {"libqt5widgets5", "libqt5network5", "libqt5gui5", "libqt5core5a", "libc6", "libstdc++6"}) {
        QTest::newRow(linked) << linked;
    }
    // loaded or started at run time
    for (const char *runtime : {"tar", "zip", "unzip", "libssl3", "ca-certificates"}) {
        QTest::newRow(runtime) << runtime;
    }
}

void TestPackaging::packageDependsOn()
{
    QFETCH(QString, package);
    QSet<QString> names;
    // Splitting at commas and bars puts alternatives on a par with plain dependencies: "libc6 (>=
    // 2.34), a | b" gives the names libc6, a and b. The version condition goes with everything
    // after the first blank.
    const QStringList alternatives = field(QStringLiteral("Depends")).split(QRegularExpression("[,|]"));
    for (const QString &alternative : alternatives) {
        names.insert(alternative.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    QVERIFY2(names.contains(package), qPrintable(field(QStringLiteral("Depends"))));
}

void TestPackaging::packageHoldsExactlyTheInstalledFiles()
{
    const ProgramRun contents = ProgramRun::of(QStringLiteral("dpkg-deb"), {"--contents", deb_});
    QCOMPARE(contents.status, 0);
    QStringList files;
    for (const QString &line : QString::fromUtf8(contents.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('-'))) {
            // Regular files start with "-" in the listing, folders with "d". The part after "
            // ./usr/" is kept, such as "bin/orvane"; a file outside usr gives an empty entry and
            // so fails the comparison below.
            files << line.section(QStringLiteral(" ./usr/"), 1);
        }
        if (line.endsWith(QStringLiteral("./usr/bin/orvane"))) {
            // Checks mode and owner together, so a package that carries the ids of the user who
            // built it fails.
            QVERIFY2(line.startsWith(QStringLiteral("-rwxr-xr-x root/root")), qPrintable(line));
        }
        if (line.endsWith(QStringLiteral("./usr/share/doc/orvane/copyright"))) {
            QVERIFY2(line.startsWith(QStringLiteral("-rw-r--r-- root/root")), qPrintable(line));
        }
    }
    files.sort();
    QCOMPARE(files, expectedFiles());
}

void TestPackaging::packagedProgramAnswers()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Plain extraction needs no root rights and installs nothing on the machine.
    const ProgramRun extract = ProgramRun::of(QStringLiteral("dpkg-deb"), {"-x", deb_, root.path()});
    QVERIFY2(extract.status == 0, extract.err.constData());
    QCOMPARE(versionAnswer(root.filePath(QStringLiteral("usr/bin/orvane"))), versionAnswer(ORVANE_BINARY));
}

// A core application is enough, as QImage needs no display.
QTEST_GUILESS_MAIN(TestPackaging)
#include "TestPackaging.moc"
