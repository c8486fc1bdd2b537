// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileOpenWatch.h"
#include "model/FolderScanCache.h"
#include "model/LoadedAddons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Writes <root>/<path>/<manifest name> declaring that AddOnVersion.
bool writeManifest(const QString &root, const QString &path, const QString &manifestName, int version)
{
    // Missing parent folders are created as well, so a nested addon can be written without its
    // host.
    const QString folder = root + '/' + path;
    if (!QDir().mkpath(folder)) {
        return false;
    }
    QFile file(folder + '/' + manifestName);
    // Opening with WriteOnly empties an existing file, so a second call replaces the old version.
    // The file is closed when the local goes out of scope, so the text is on disk before the
    // caller scans.
    return file.open(QIODevice::WriteOnly)
        && file.write(QStringLiteral("## Title: T\n## AddOnVersion: %1\n").arg(version).toUtf8()) > 0;
}
// Everything the game view says, one line per loaded name and per top-level folder.
QStringList viewOf(const LoadedAddons &game, const QString &addons, const QStringList &topFolders)
{
    // Turning the view into text lets two scans be compared in one step, and a failure shows the
    // differing line. The order of loadedNames() is part of the comparison.
    QStringList lines;
    for (const QString &name : game.loadedNames()) {
        const FoundAddon *found = game.loaded(name);
        QStringList states;
        for (const DependencyState &state : game.dependencyStates(found->manifest)) {
            states << state.name + ':' + QString::number(state.kind) + ':' + QString::number(state.has);
        }
        // The line has the form "name=manifest path:version:level states needed". The space after
        // the level is written even without states, so an unneeded addon without dependencies ends
        // in a blank.
        lines << name + '=' + QDir(addons).relativeFilePath(found->manifestPath) + ':'
                + QString::number(found->manifest.addOnVersion) + ':' + QString::number(found->level) + ' '
                + states.join(',') + (game.isNeeded(name) ? " needed" : "");
    }
    for (const QString &folder : topFolders) {
        // A folder without a top-level addon gives a null pointer, written as "none", so both
        // scans must also agree on what is absent.
        const FoundAddon *top = game.topLevel(folder);
        lines << "top " + folder + '=' + (top ? QDir(addons).relativeFilePath(top->manifestPath) : "none");
    }
    return lines;
}
} // namespace

// Checks which copy of an addon counts as loaded when several lie in the AddOns tree, and that
// neither the scan cache nor the number of threads changes the answer. The tests write manifests
// to a temporary folder and build LoadedAddons over it, which reads the tree as it is at that
// moment.
class TestLoadedAddons : public QObject
{
    Q_OBJECT

private slots:
    void gameView_data();
    void gameView();
    void topLevelKeepsItsOwnCopy();
    void cacheFollowsChanges();
    void threadedWalkEqualsSerial();
};

void TestLoadedAddons::gameView_data()
{
    // Folders as "path:AddOnVersion" inside AddOns (a manifest named after the last element), or
    // "path=Name.txt:AddOnVersion" for a manifest of another name; links as "link>target", the
    // target relative to the folder that holds AddOns.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("links");
    // Each loaded name, case-folded, as "name=path:AddOnVersion".
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("library two levels inside another addon")
        << QStringList{"Host:1", "Host/libs/LibFoo:4"} << QStringList()
        << QStringList{"host=Host:1", "libfoo=Host/libs/LibFoo:4"};
    // Version 5 inside Host beats 3 at the top level and 2 inside Other: depth does not matter
    // while the versions differ.
    QTest::newRow("the higher AddOnVersion wins, deeper or not")
        << QStringList{"LibFoo:3", "Host:1", "Host/libs/LibFoo:5", "Other:1", "Other/LibFoo:2"}
        << QStringList() << QStringList{"host=Host:1", "libfoo=Host/libs/LibFoo:5", "other=Other:1"};
    // Both copies have version 2, so the level decides and the top-level one is chosen, even
    // though Host is named first.
    QTest::newRow("equal versions: the shallower wins")
        << QStringList{"Host:1", "Host/LibFoo:2", "LibFoo:2"} << QStringList()
        << QStringList{"host=Host:1", "libfoo=LibFoo:2"};
    // Host/a/LibThree is the third level and still counts. Host/a/b/LibDeep is the fourth and must
    // be missing from the result.
    QTest::newRow("four levels deep is not seen")
        << QStringList{"Host:1", "Host/a/b/LibDeep:1", "Host/a/LibThree:1"} << QStringList()
        << QStringList{"host=Host:1", "libthree=Host/a/LibThree:1"};
    QTest::newRow("hidden folders are skipped") << QStringList{".Hidden:1", "Host:1", "Host/.git/LibGit:1"}
                                                << QStringList() << QStringList{"host=Host:1"};
    // The two spellings are one name, so version 3 beats 2. The manifest LIBFOO.txt also belongs
    // to the folder libfoo despite its case.
    QTest::newRow("names differ in case") << QStringList{"libfoo=LIBFOO.txt:2", "Host/LibFOO:3"}
                                          << QStringList() << QStringList{"libfoo=Host/LibFOO:3"};
    // Case is ignored for the extension too, so libcase.TXT is LibCase's manifest. Media has a
    // text file of another name and is not an addon.
    QTest::newRow("three levels deep, the manifest's name differs in case")
        << QStringList{"Host:1", "Host/libs/LibCase=libcase.TXT:2", "Host/libs/Media=Other.txt:1"}
        << QStringList() << QStringList{"host=Host:1", "libcase=Host/libs/LibCase:2"};
    QTest::newRow("manifest not named after its folder")
        << QStringList{"Host=Other.txt:1"} << QStringList() << QStringList();
    // gameView() writes real manifests of version 9 behind both links, so following either would
    // add libout or topout to the result.
    QTest::newRow("a link out of the AddOns folder is not followed")
        << QStringList{"Host:1"}
        << QStringList{"AddOns/Host/LibOut>Outside/LibOut", "AddOns/TopOut>Outside/TopOut"}
        << QStringList{"host=Host:1"};
    // The target Store/x/y/LibIn is itself four levels deep and out of reach. LibIn can be found
    // only through the link at the second level, and the path reported is the link's.
    QTest::newRow("a link inside the AddOns folder is followed")
        << QStringList{"Host:1", "Store/x/y/LibIn:6"}
        << QStringList{"AddOns/Host/LibIn>AddOns/Store/x/y/LibIn"}
        << QStringList{"host=Host:1", "libin=Host/LibIn:6"};
}

void TestLoadedAddons::gameView()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, links);
    QTemporaryDir dir;
    const QString addons = dir.filePath("AddOns");
    // These two lie beside AddOns, not in it, and are written for every row, though just one row
    // links to them.
    QVERIFY(writeManifest(dir.path(), "Outside/LibOut", "LibOut.txt", 9));
    QVERIFY(writeManifest(dir.path(), "Outside/TopOut", "TopOut.txt", 9));
    QVERIFY(QDir().mkpath(addons));
    for (const QString &folder : folders) {
        // "libfoo=LIBFOO.txt:2" gives the path libfoo, the manifest LIBFOO.txt and version 2.
        // Without "=", as in "Host/libs/LibFoo:4", the second part is empty and the name becomes
        // LibFoo.txt.
        const QString path = folder.section(':', 0, 0).section('=', 0, 0);
        const QString named = folder.section(':', 0, 0).section('=', 1);
        const QString manifest = named.isEmpty() ? QFileInfo(path).fileName() + ".txt" : named;
        QVERIFY(writeManifest(addons, path, manifest, folder.section(':', 1).toInt()));
    }
    for (const QString &link : links) {
        // QFile::link() takes the target first and the link's name second, the reverse of the
        // row's "link>target". The links come after the folders because the folder that holds a
        // link must already exist.
        QVERIFY(QFile::link(dir.filePath(link.section('>', 1)), dir.filePath(link.section('>', 0, 0))));
    }

    const LoadedAddons game(addons);
    QStringList seen;
    for (const QString &name : game.loadedNames()) {
        const FoundAddon *found = game.loaded(name);
        QVERIFY(found);
        const QString folder = QFileInfo(found->manifestPath).path();
        seen << name + '=' + QDir(addons).relativeFilePath(folder) + ':'
                + QString::number(found->manifest.addOnVersion);
    }
    // The lists are compared in order, so rows must give their expected names in the order
    // loadedNames() returns them.
    QTEST(seen, "expected");
}

// The same library lies at the top with version 1 and inside Host with version 2. The nested copy
// is the loaded one, but topLevel() must go on reporting what the top-level folder itself
// contains.
void TestLoadedAddons::topLevelKeepsItsOwnCopy()
{
    QTemporaryDir dir;
    QVERIFY(writeManifest(dir.path(), "LibFoo", "LibFoo.txt", 1));
    QVERIFY(writeManifest(dir.path(), "Host/LibFoo", "LibFoo.txt", 2));

    const LoadedAddons game(dir.path());
    QVERIFY(game.topLevel("LibFoo"));
    QCOMPARE(game.topLevel("LibFoo")->manifest.addOnVersion, 1);
    QCOMPARE(game.loaded("libfoo")->manifest.addOnVersion, 2);
    // topLevel() wants the folder's exact spelling, unlike loaded(), which this file calls with
    // both "libfoo" and "LibA".
    QVERIFY(!game.topLevel("libfoo"));
    // An AddOns folder that does not exist gives an empty view, not a failure.
    QVERIFY(!LoadedAddons(dir.filePath("Missing")).loaded("LibFoo"));
}

void TestLoadedAddons::cacheFollowsChanges()
{
    QTemporaryDir dir;
    QVERIFY(writeManifest(dir.path(), "Host", "Host.txt", 1));
    QVERIFY(writeManifest(dir.path(), "Host/libs/LibA", "LibA.txt", 1));
    // Stamps as recent as the file clock's tick are not trusted, so the files must age first.
    QTest::qSleep(300);
    // One cache serves all the scans in this test. The first scan fills it, and the later ones
    // must reuse what is unchanged and notice what is not.
    FolderScanCache cache;
    QCOMPARE(LoadedAddons(dir.path(), &cache).loaded("LibA")->manifest.addOnVersion, 1);

    // The watches start after the first scan, so its reads are not counted and zero means that the
    // second scan was answered from the cache.
    FileOpenWatch hostReads(dir.filePath("Host/Host.txt"));
    FileOpenWatch libraryReads(dir.filePath("Host/libs/LibA/LibA.txt"));
    QVERIFY(hostReads.isValid() && libraryReads.isValid());
    QCOMPARE(LoadedAddons(dir.path(), &cache).loaded("LibA")->manifest.addOnVersion, 1);
    QCOMPARE(hostReads.opens(), 0);
    QCOMPARE(libraryReads.opens(), 0);

    // Same size, new content; a folder added beside it; one added at the top.
    QVERIFY(writeManifest(dir.path(), "Host/libs/LibA", "LibA.txt", 2));
    QVERIFY(writeManifest(dir.path(), "Host/libs/LibB", "LibB.txt", 4));
    QVERIFY(writeManifest(dir.path(), "LibC", "LibC.txt", 5));
    // Versions 1 and 2 are both one digit, so LibA.txt keeps its length and the size alone cannot
    // reveal the change.
    const LoadedAddons changed(dir.path(), &cache);
    QCOMPARE(changed.loaded("LibA")->manifest.addOnVersion, 2);
    QCOMPARE(changed.loaded("LibB")->manifest.addOnVersion, 4);
    QCOMPARE(changed.loaded("LibC")->manifest.addOnVersion, 5);
    // Changes deeper in Host's tree must not cause Host.txt to be read again. The watch on
    // LibA.txt is not asked here, since that file was rewritten and had to be reopened.
    QCOMPARE(hostReads.opens(), 0);

    QVERIFY(QDir(dir.filePath("Host/libs/LibA")).removeRecursively());
    // A removed folder must drop out even though the cache has seen it, while LibB in the same
    // parent stays.
    QCOMPARE(LoadedAddons(dir.path(), &cache).loadedNames(), QStringList({"host", "libb", "libc"}));
}

// Slices of the top-level folders on several threads, put together in listing order, see what a
// single thread sees: the same winners where copies of one name lie in different slices, with
// the cache too.
void TestLoadedAddons::threadedWalkEqualsSerial()
{
    QTemporaryDir dir;
    const QString addons = dir.filePath("AddOns");
    QStringList topFolders;
    for (int k = 0; k < 40; ++k) {
        // Padding to two digits, Host00 to Host39, makes the order by name equal to the order by
        // number.
        const QString host = QStringLiteral("Host%1").arg(k, 2, 10, QLatin1Char('0'));
        topFolders << host;
        QVERIFY(writeManifest(addons, host, host + ".txt", k % 3));
        // Copies of one library in every slice: higher versions, equal ones at other levels, names
        // that differ in case, and one three levels deep.
        QVERIFY(writeManifest(addons, host + "/libs/LibShared", "LibShared.txt", k % 7));
        QVERIFY(writeManifest(addons, host + "/LIBSHARED", "LIBSHARED.txt", k % 5));
        QVERIFY(writeManifest(addons, host + "/a/LibDeep", "LibDeep.txt", (k * 13) % 11));
        // Opening for writing is enough to create the file, which stays empty. It gives the walk a
        // text file that is not named after its folder.
        QFile extra(addons + '/' + host + "/readme.txt");
        QVERIFY(extra.open(QIODevice::WriteOnly));
    }
    // The copies inside the hosts also reach 10, first in Host05 where 65 % 11 = 10, so this
    // top-level one ties with them on version and differs in level.
    QVERIFY(writeManifest(addons, "libdeep", "libdeep.txt", 10));
    QVERIFY(writeManifest(addons, ".Hidden", ".Hidden.txt", 99));
    QVERIFY(writeManifest(dir.path(), "Outside/LibOut", "LibOut.txt", 9));
    QVERIFY(QDir().mkpath(addons + "/NoManifest/Inner"));
    QVERIFY(QFile::link(dir.filePath("Outside/LibOut"), addons + "/LibOut"));
    // This link stays inside AddOns, but the manifest behind it is named LibShared.txt, not after
    // the link.
    QVERIFY(QFile::link(addons + "/Host03/libs/LibShared", addons + "/LinkedShared"));
    QFile top(addons + "/LibFile.txt");
    QVERIFY(top.open(QIODevice::WriteOnly));
    // The special cases are added to the folders asked for, so that the top-level answers for
    // links and for a folder without a manifest are compared as well.
    topFolders << "libdeep"
               << "LibOut"
               << "LinkedShared"
               << "NoManifest";

    // The thread count is a static setting, so it has to be set before the object is built and
    // holds for those built later. The cached scans at the end therefore still run with 4.
    LoadedAddons::setWalkThreads(1);
    const QStringList serial = viewOf(LoadedAddons(addons), addons, topFolders);
    LoadedAddons::setWalkThreads(4);
    QCOMPARE(viewOf(LoadedAddons(addons), addons, topFolders), serial);
    // Pins the serial result itself, since two equal but wrong views would pass the comparison
    // above. Of the five copies with version 6, all at level 3, the first in listing order wins.
    // The blank at the end belongs to the line.
    QVERIFY(serial.contains("libshared=Host06/libs/LibShared/LibShared.txt:6:3 "));

    // The threads' cache entries are kept for the next scan, which reads no manifest again.
    QTest::qSleep(300);
    FolderScanCache cache;
    QCOMPARE(viewOf(LoadedAddons(addons, &cache), addons, topFolders), serial);
    // Host39 is the last of the hosts by name, so its entry shows whether what was cached at the
    // far end of the listing was kept. The watch starts after the filling scan, so it counts just
    // the reads of the next one.
    FileOpenWatch lastSlice(addons + "/Host39/libs/LibShared/LibShared.txt");
    QVERIFY(lastSlice.isValid());
    QCOMPARE(viewOf(LoadedAddons(addons, &cache), addons, topFolders), serial);
    QCOMPARE(lastSlice.opens(), 0);
}

QTEST_GUILESS_MAIN(TestLoadedAddons)
#include "TestLoadedAddons.moc"
