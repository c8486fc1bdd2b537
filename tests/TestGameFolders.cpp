// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FakeHome.h"
#include "settings/GameFolders.h"

#include <QtTest>
#include <functional>
#include <sys/stat.h>

namespace {
using Layout = std::function<void(FakeHome &)>;

// Paths here are relative to the fake home's root, as FakeHome's calls and row() take them;
// h.path() makes one absolute where a launcher file has to name it. steamPrefix is built from this
// constant, so it must stay below it.
const QString steam = QStringLiteral("home/.local/share/Steam");
const QString steamPrefix = steam + QStringLiteral("/steamapps/compatdata/306130/pfx");

// Writes one numbered block per path, the way Steam lists its libraries. For {"/a", "/b"} the
// blocks are "0" with path /a and "1" with path /b, both with an empty label. An empty list gives
// a valid file with no blocks.
QString steamLibraryFile(const QStringList &paths)
{
    QString text = QStringLiteral("\"libraryfolders\"\n{\n");
    for (int i = 0; i < paths.size(); ++i) {
        // The number is filled in first and digits can't hold a marker, so the second arg() finds
        // only %2. The path goes in last, and a percent sign in it is therefore left alone.
        text += QStringLiteral("\t\"%1\"\n\t{\n\t\t\"path\"\t\t\"%2\"\n\t\t\"label\"\t\t\"\"\n\t}\n")
                    .arg(i)
                    .arg(paths.at(i));
    }
    return text + QStringLiteral("}\n");
}

// Flattens one result to "folder|server|source", so that find() can compare plain string lists and
// a failing QCOMPARE prints all three parts of the row that differs.
QString row(const QString &addons, const QString &server, const QString &source)
{
    return addons + QLatin1Char('|') + server + QLatin1Char('|') + source;
}
} // namespace

// Needed for Layout to be a test data column: addColumn() and QFETCH store the value in Qt's type
// system, which doesn't know std::function. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Layout)

class TestGameFolders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with find() by the _data suffix; renaming one without the other leaves
    // the test without rows.
    void find_data();
    void find();
    void savedVariablesBesideAddOns();
};

void TestGameFolders::find_data()
{
    // The column holds a function, not a finished folder tree. It runs later in find(), so each
    // row builds its folders in a FakeHome of its own and leaves nothing for the next.
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing installed") << Layout([](FakeHome &) {}) << QStringList();
    // addGame() takes a prefix and a server; the expected row shows where the game's folder lies
    // below that prefix when no documents folder is named.
    QTest::newRow("steam") << Layout([](FakeHome &h) { h.addGame(steamPrefix, "live"); })
                           << QStringList{row(
                                  steamPrefix
                                      + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                                  "live", "Steam")};
    // Both links lead to the folder that holds the game, so three paths reach the same AddOns
    // folder. It must come out once, under its real path and not under one of the links.
    QTest::newRow("steam link listed once")
        << Layout([](FakeHome &h) {
               h.addGame(steamPrefix, "live");
               h.link("home/.local/share/Steam", "home/.steam/steam");
               h.link("home/.local/share/Steam", "home/.steam/root");
           })
        << QStringList{
               row(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Steam")};
    const QString flatpak
        = "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/306130/pfx";
    // The path is captured by value because the lambda runs from find(), when the locals of
    // find_data() are gone. steamPrefix needs no capture, as it lives at namespace scope. This
    // install is told apart in the source text, while the snap below is plain "Steam".
    QTest::newRow("steam flatpak")
        << Layout([flatpak](FakeHome &h) { h.addGame(flatpak, "live"); })
        << QStringList{row(flatpak + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                           "live", "Steam (Flatpak)")};
    const QString snap = "home/snap/steam/common/.local/share/Steam/steamapps/compatdata/306130/pfx";
    // Uses pts instead of live, so the server in the result has to come from the folder found.
    QTest::newRow("steam snap")
        << Layout([snap](FakeHome &h) { h.addGame(snap, "pts"); })
        << QStringList{row(snap + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns", "pts",
                           "Steam")};
    const QString library = "disk/SteamLibrary/steamapps/compatdata/306130/pfx";
    // The game lies outside the home folder, so only the library file can lead to it. The file
    // names absolute paths, and these depend on the fake root, which is why the text is built
    // inside the lambda.
    QTest::newRow("second steam library")
        << Layout([library](FakeHome &h) {
               h.makeFolder(steam + "/steamapps");
               h.writeFile(steam + "/steamapps/libraryfolders.vdf",
                           steamLibraryFile({h.path(steam), h.path("disk/SteamLibrary")}).toUtf8());
               h.addGame(library, "live");
           })
        << QStringList{row(library + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                           "live", "Steam")};
    // A library file cut off in the middle must cost no more than the library it would have named:
    // the game in the default library is still listed.
    QTest::newRow("truncated library file")
        << Layout([library](FakeHome &h) {
               // The first 37 characters are the heading, the opening braces, the number, the word
               // path and the tabs. The cut at 40 therefore leaves the opening quote and two
               // characters of the path, with no closing quote.
               h.writeFile(steam + "/steamapps/libraryfolders.vdf",
                           steamLibraryFile({h.path("disk/SteamLibrary")}).toUtf8().left(40));
               // This game does exist at the full path. Its absence from the result shows that the
               // cut entry was not followed.
               h.addGame(library, "live");
               h.addGame(steamPrefix, "live");
           })
        << QStringList{
               row(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Steam")};
    // The entry is complete and names a library with a game, but 2 << 20 newlines (2097152 bytes)
    // follow it. The empty result means that a file of this size is not used at all, not even its
    // readable beginning.
    QTest::newRow("huge library file") << Layout([library](FakeHome &h) {
        h.writeFile(steam + "/steamapps/libraryfolders.vdf",
                    steamLibraryFile({h.path("disk/SteamLibrary")}).toUtf8() + QByteArray(2 << 20, '\n'));
        h.addGame(library, "live");
    }) << QStringList();
    // Three launchers' files name the root of the real file system as a library or prefix.
    // Anything found from there would lie outside the fake home, which find() also checks for each
    // folder.
    QTest::newRow("library file naming the root") << Layout([](FakeHome &h) {
        h.writeFile(steam + "/steamapps/libraryfolders.vdf", steamLibraryFile({"/"}).toUtf8());
        h.writeFile("home/.config/lutris/games/root.yml", "game:\n  prefix: /\n");
        h.writeFile("home/.config/heroic/GamesConfig/root.json", R"({"x": {"winePrefix": "/"}})");
    }) << QStringList();
    // Opening a pipe for reading waits until something opens it for writing, and nothing does
    // here. A search that opened the file like a regular one would hang instead of going on to the
    // default library.
    QTest::newRow("library file is a pipe")
        << Layout([](FakeHome &h) {
               h.makeFolder(steam + "/steamapps");
               // On failure QCOMPARE returns from this lambda only. The game is then not added,
               // and find() goes on with the failure already recorded.
               QCOMPARE(
                   mkfifo(h.path(steam + "/steamapps/libraryfolders.vdf").toLocal8Bit().constData(), 0600),
                   0);
               h.addGame(steamPrefix, "live");
           })
        << QStringList{
               row(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Steam")};
    // Covers three ways to a Lutris game: a game file in the configuration folder, one in the data
    // folder, and a folder below home/Games that no file names.
    QTest::newRow("lutris game file and games folder")
        << Layout([](FakeHome &h) {
               // The prefix is in quotes here and bare in the next file, so both forms must be
               // read. The keys around it must not be taken for the prefix.
               h.writeFile("home/.config/lutris/games/the-elder-scrolls-online-1.yml",
                           "game:\n  exe: x.exe\n  prefix: '" + h.path("disk/eso").toUtf8()
                               + "'\nwine:\n  version: ge\n");
               h.writeFile("home/.local/share/lutris/games/other.yml",
                           "game:\n  prefix: " + h.path("disk/other").toUtf8() + "\n");
               h.addGame("disk/eso", "live");
               h.addGame("disk/other", "liveeu");
               h.addGame("home/Games/teso", "pts");
               // The result is sorted newest first, and folders made within the same moment have
               // no dependable order. The dates fix it. They are set after all addGame() calls,
               // since a later change inside a folder would renew its time.
               h.touch("disk/eso/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-03");
               h.touch("disk/other/drive_c/users/steamuser/Documents/Elder Scrolls Online/liveeu/AddOns",
                       "2024-01-02");
               h.touch("home/Games/teso/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns",
                       "2024-01-01");
           })
        << QStringList{
               row("disk/eso/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns", "live",
                   "Lutris"),
               row("disk/other/drive_c/users/steamuser/Documents/Elder Scrolls Online/liveeu/AddOns",
                   "liveeu", "Lutris"),
               row("home/Games/teso/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns", "pts",
                   "Lutris")};
    const QString bottle = "home/.local/share/bottles/bottles/ESO";
    const QString flatBottle = "home/.var/app/com.usebottles.bottles/data/bottles/bottles/Games";
    QTest::newRow("bottles")
        << Layout([bottle, flatBottle](FakeHome &h) {
               h.addGame(bottle, "live");
               // The third argument replaces Documents as the name of the documents folder, as the
               // path touched below shows.
               h.addGame(flatBottle, "live", "My Documents");
               // The bottle added first gets the older date, so the expected order can't come from
               // the order of the addGame() calls.
               h.touch(bottle + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-01");
               h.touch(flatBottle + "/drive_c/users/steamuser/My Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-02");
           })
        << QStringList{
               row(flatBottle + "/drive_c/users/steamuser/My Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Bottles"),
               row(bottle + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns", "live",
                   "Bottles")};
    // Two prefixes are named by JSON files, one of them in the Flatpak's own configuration folder.
    // The third is found by its place alone.
    QTest::newRow("heroic")
        << Layout([](FakeHome &h) {
               h.writeFile("home/.config/heroic/GamesConfig/eso.json",
                           "{\"eso\": {\"winePrefix\": \"" + h.path("disk/heroic-eso").toUtf8()
                               + "\", \"wineVersion\": {}}}");
               h.writeFile("home/.var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig/b.json",
                           "{\"b\": {\"winePrefix\": \"" + h.path("disk/flat").toUtf8() + "\"}}");
               h.addGame("disk/heroic-eso", "live");
               h.addGame("disk/flat", "pts");
               // No JSON file names this prefix. It lies below home/Games, where the Lutris row
               // has a game too, yet it is expected once and as Heroic.
               h.addGame("home/Games/Heroic/Prefixes/ESO", "liveeu");
               h.touch("disk/heroic-eso/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-03");
               h.touch("disk/flat/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns",
                       "2024-01-02");
               h.touch("home/Games/Heroic/Prefixes/ESO/drive_c/users/steamuser/Documents/Elder Scrolls "
                       "Online/liveeu/AddOns",
                       "2024-01-01");
           })
        << QStringList{
               row("disk/heroic-eso/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Heroic"),
               row("disk/flat/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns", "pts",
                   "Heroic"),
               row("home/Games/Heroic/Prefixes/ESO/drive_c/users/steamuser/Documents/Elder Scrolls "
                   "Online/liveeu/AddOns",
                   "liveeu", "Heroic")};
    QTest::newRow("wine")
        << Layout([](FakeHome &h) {
               // Set inside the layout because the value contains the root of this row's fake
               // home. It must be in place before GameFolders::find() runs.
               qputenv("WINEPREFIX", h.path("disk/wineprefix").toLocal8Bit());
               h.addGame("disk/wineprefix", "live");
               h.addGame("home/.wine", "live");
               // A game folder straight in the user's Documents, without a prefix around it,
               // counts as WINE as well.
               h.makeFolder("home/Documents/Elder Scrolls Online/liveeu/AddOns");
               h.touch("disk/wineprefix/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-03");
               h.touch("home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-02");
               h.touch("home/Documents/Elder Scrolls Online/liveeu/AddOns", "2024-01-01");
           })
        << QStringList{
               row("disk/wineprefix/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "WINE"),
               row("home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns", "live",
                   "WINE"),
               row("home/Documents/Elder Scrolls Online/liveeu/AddOns", "liveeu", "WINE")};
    // One prefix can hold several servers, and each is a result of its own. By name or by creation
    // live would come first; the February date puts liveeu ahead.
    QTest::newRow("live and liveeu newest first")
        << Layout([](FakeHome &h) {
               h.addGame(steamPrefix, "live");
               h.addGame(steamPrefix, "liveeu");
               h.touch(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-01");
               h.touch(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/liveeu/AddOns",
                       "2024-02-01");
           })
        << QStringList{
               row(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/liveeu/AddOns",
                   "liveeu", "Steam"),
               row(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Steam")};
    // The dates order the joined list, not each launcher's part of it: the WINE folder from
    // February comes before the Steam folder from January.
    QTest::newRow("newest across launchers")
        << Layout([](FakeHome &h) {
               h.addGame(steamPrefix, "live");
               h.addGame("home/.wine", "pts");
               h.touch(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                       "2024-01-01");
               h.touch("home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns",
                       "2024-02-01");
           })
        << QStringList{
               row("home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online/pts/AddOns", "pts",
                   "WINE"),
               row(steamPrefix + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                   "live", "Steam")};
    // The prefix's Documents is a link to the real one, so the game is reachable through the
    // prefix and directly. It is listed once, by its real path, but credited to the prefix's
    // launcher and not to WINE.
    QTest::newRow("documents linked to home listed once") << Layout([](FakeHome &h) {
        h.makeFolder("home/Documents/Elder Scrolls Online/live/AddOns");
        // Stops at the user's folder, because the link made next takes the name Documents itself.
        // The user is not steamuser, so other user names have to be looked at too.
        h.makeFolder("home/Games/eso/drive_c/users/player");
        h.link("home/Documents", "home/Games/eso/drive_c/users/player/Documents");
    }) << QStringList{row("home/Documents/Elder Scrolls Online/live/AddOns", "live", "Lutris")};
    // Neither folder may be listed: the first has only SavedVariables, and in the second AddOns is
    // a regular file.
    QTest::newRow("game folder without AddOns") << Layout([](FakeHome &h) {
        h.makeFolder(steamPrefix
                     + "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/SavedVariables");
        h.writeFile("home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns",
                    "a file");
    }) << QStringList();
    // The first prefix has an AddOns folder, but not below the game's own folder. The second has
    // the game's full path, but below compatdata/489830 instead of 306130.
    QTest::newRow("unrelated prefix") << Layout([](FakeHome &h) {
        h.makeFolder(
            "home/.local/share/bottles/bottles/Other/drive_c/users/steamuser/Documents/My Games/AddOns");
        h.makeFolder("home/.local/share/Steam/steamapps/compatdata/489830/pfx/drive_c/users/steamuser/"
                     "Documents/Elder Scrolls Online/live/AddOns");
    }) << QStringList();
}

// Builds the row's folders, runs the real search and reduces each result to a row() relative to
// the fake root. The order of the results is compared as well.
void TestGameFolders::find()
{
    QFETCH(Layout, layout);
    QFETCH(QStringList, expected);
    FakeHome home;
    QVERIFY(home.isValid());
    layout(home);

    QStringList found;
    for (const GameFolders::Folder &folder : GameFolders::find()) {
        // The added slash keeps a neighbour such as /tmp/ab from passing for /tmp/a. It is also
        // why mid() skips one character more than the root: /tmp/a/home/.wine becomes home/.wine.
        QVERIFY(folder.addonFolder.startsWith(home.root() + '/'));
        found.append(row(folder.addonFolder.mid(home.root().size() + 1), folder.server, folder.source));
    }
    QCOMPARE(found, expected);
}

void TestGameFolders::savedVariablesBesideAddOns()
{
    FakeHome home;
    home.addGame("home/.wine", "liveeu");

    const QVector<GameFolders::Folder> found = GameFolders::find();

    // Comes before first(), which may not be called on an empty list.
    QCOMPARE(found.size(), 1);
    // The whole absolute path is compared, so SavedVariables must belong to the same server and
    // prefix as the AddOns folder found.
    QCOMPARE(
        found.first().savedVariablesFolder,
        home.path("home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online/liveeu/SavedVariables"));
}

// The search needs no window, so the test runs without a display. The moc include below is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestGameFolders)
#include "TestGameFolders.moc"
