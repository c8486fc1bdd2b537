// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/HomeGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// These paths are relative to the home and have no leading slash. Their order matters: steamPrefix
// and ordinaryFolders are built from the constants above them, and initialisation within a file
// runs from top to bottom.
const QString steamRoot = QStringLiteral(".local/share/Steam");
const QString steamPrefix = steamRoot + QStringLiteral("/steamapps/compatdata/306130/pfx");
const QString lutrisPrefix = QStringLiteral("Games/the-elder-scrolls-online");
const QString bottle = QStringLiteral(".local/share/bottles/bottles/ESO");
const QString heroicPrefix = QStringLiteral("Games/Heroic/Prefixes/default/The Elder Scrolls Online");

// Where ordinary files pile up in a home that has been used for a while, the prefixes' own
// Windows folders and the game's install among them.
const QStringList ordinaryFolders = {
    QStringLiteral("Documents"),
    QStringLiteral("Documents/Work"),
    QStringLiteral("Documents/Letters"),
    QStringLiteral("Downloads"),
    QStringLiteral("Pictures/Screenshots"),
    QStringLiteral("Pictures/2026"),
    QStringLiteral("Music/Albums"),
    QStringLiteral(".config/chromium/Default"),
    QStringLiteral(".config/libreoffice/4/user"),
    QStringLiteral(".config/Code/User"),
    QStringLiteral(".config/pulse"),
    QStringLiteral(".config/gtk-3.0"),
    QStringLiteral(".config/lutris/runners"),
    QStringLiteral(".config/heroic/tools"),
    QStringLiteral(".cache/chromium/Default/Cache"),
    QStringLiteral(".cache/thumbnails/normal"),
    QStringLiteral(".cache/mesa_shader_cache"),
    QStringLiteral(".cache/fontconfig"),
    QStringLiteral(".local/share/Trash/files"),
    QStringLiteral(".local/share/lutris/banners"),
    steamRoot + QStringLiteral("/logs"),
    steamRoot + QStringLiteral("/steamapps/common/Zenimax Online/The Elder Scrolls Online/game/client"),
    steamRoot + QStringLiteral("/steamapps/shadercache/306130"),
    steamPrefix + QStringLiteral("/drive_c/windows/system32"),
    steamPrefix
        + QStringLiteral(
            "/drive_c/users/steamuser/Documents/Elder Scrolls Online/live/AddOns/LibAddonMenu-2.0"),
    lutrisPrefix + QStringLiteral("/drive_c/windows/system32"),
    bottle + QStringLiteral("/drive_c/windows/system32"),
    heroicPrefix + QStringLiteral("/drive_c/windows/system32"),
    QStringLiteral(".wine/drive_c/windows/system32"),
};
const char *const extensions[] = {".txt", ".png", ".json", ".dll", ".cache", ".log", ".jpg", ".xml"};
// Taken from the array, so that an added extension joins the rotation by itself.
constexpr int extensionCount = sizeof(extensions) / sizeof(extensions[0]);
// No folder holds more files than this; the rest go into numbered sub-folders.
constexpr int filesPerFolder = 50;

// Numbers the libraries from 0 in the order given. The path is filled in last, so a percent sign
// in it can't be taken for a placeholder.
QString libraryFile(const QStringList &paths)
{
    QString text = QStringLiteral("\"libraryfolders\"\n{\n");
    for (int i = 0; i < paths.size(); ++i) {
        text += QStringLiteral("\t\"%1\"\n\t{\n\t\t\"path\"\t\t\"%2\"\n\t\t\"label\"\t\t\"\"\n\t}\n")
                    .arg(i)
                    .arg(paths.at(i));
    }
    return text + QStringLiteral("}\n");
}
} // namespace

// The launcher files must come first, since the ordinary files only make up the rest. Steam writes
// two and the other launchers six, so for 1000 files 992 ordinary ones follow. If eight or fewer
// are asked for, no ordinary file is added.
HomeGenerator::Home HomeGenerator::write(const QString &base, int files)
{
    Home home;
    home.path = base + QStringLiteral("/home");
    QDir().mkpath(home.path);
    writeSteam(base + QStringLiteral("/disk/SteamLibrary"), &home);
    writeLauncherFiles(&home);
    writeOrdinaryFiles(files - home.files, &home);
    return home;
}

void HomeGenerator::writeFile(const QString &path, const QByteArray &content, Home *home)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Only a file that opened and took its whole content is counted, and write() relies on this
    // count for the number still to come. Writing the same path twice would count it twice.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size()) {
        ++home->files;
    }
}

// With the Public user WINE makes beside the player's.
void HomeGenerator::addGame(const QString &prefix, const QStringList &servers, Home *home)
{
    QDir().mkpath(prefix + QStringLiteral("/drive_c/users/Public/Documents"));
    for (const QString &server : servers) {
        const QString addons = prefix
            + QStringLiteral("/drive_c/users/steamuser/Documents/Elder Scrolls Online/") + server
            + QStringLiteral("/AddOns");
        // Must come before the next line: canonicalFilePath() gives an empty string for a path
        // that doesn't exist. It also resolves links in the base path.
        QDir().mkpath(addons);
        home->gameFolders.append(QFileInfo(addons).canonicalFilePath());
    }
}

void HomeGenerator::writeSteam(const QString &library, Home *home)
{
    const QString root = home->path + QLatin1Char('/') + steamRoot;
    // Lists the home's own Steam folder as library 0 and the one outside the home as library 1.
    writeFile(root + QStringLiteral("/steamapps/libraryfolders.vdf"), libraryFile({root, library}).toUtf8(),
              home);
    writeFile(root + QStringLiteral("/steamapps/appmanifest_306130.acf"),
              "\"AppState\"\n{\n\t\"appid\"\t\t\"306130\"\n}\n", home);
    addGame(home->path + QLatin1Char('/') + steamPrefix, {QStringLiteral("live"), QStringLiteral("liveeu")},
            home);
    // Another game's prefix, which the detection has no reason to look into.
    QDir().mkpath(root + QStringLiteral("/steamapps/compatdata/1245620/pfx/drive_c/users/steamuser"));
    // The links need their parent folder first. Through them the same libraryfolders.vdf can be
    // reached by three paths, so whoever collects libraries from all of them meets each library
    // three times.
    QDir().mkpath(home->path + QStringLiteral("/.steam"));
    QFile::link(root, home->path + QStringLiteral("/.steam/steam"));
    QFile::link(root, home->path + QStringLiteral("/.steam/root"));
    // The second path is where the other library would keep the game's prefix. No folder is made
    // for it here, so it is a candidate that leads to no AddOns folder.
    home->prefixes << home->path + QLatin1Char('/') + steamPrefix
                   << library + QStringLiteral("/steamapps/compatdata/306130/pfx");
    QDir().mkpath(library + QStringLiteral("/steamapps/common/Cyberpunk 2077"));
    QDir().mkpath(library + QStringLiteral("/steamapps/compatdata/1091500/pfx/drive_c/users/steamuser"));
}

void HomeGenerator::writeLauncherFiles(Home *home)
{
    // Ends in a slash, so the relative constants can be appended directly.
    const QString h = home->path + QLatin1Char('/');
    // The prefix stands bare in this file and in single quotes in the next, so a reader of these
    // files meets both forms.
    writeFile(
        h + QStringLiteral(".config/lutris/games/the-elder-scrolls-online-1703.yml"),
        "game:\n  exe: " + QFile::encodeName(h + lutrisPrefix)
            + "/drive_c/Program Files (x86)/Zenimax Online/Launcher/Bethesda.net_Launcher.exe\n  prefix: "
            + QFile::encodeName(h + lutrisPrefix) + "\nwine:\n  version: lutris-GE-Proton8-26\n",
        home);
    writeFile(h + QStringLiteral(".config/lutris/games/battlenet-1712.yml"),
              "game:\n  prefix: '" + QFile::encodeName(h + QStringLiteral("Games/battlenet")) + "'\n", home);
    addGame(h + lutrisPrefix, {QStringLiteral("live")}, home);
    // This prefix has a player's Documents folder but no AddOns folder, so it belongs in prefixes
    // and not in gameFolders.
    QDir().mkpath(h + QStringLiteral("Games/battlenet/drive_c/users/steamuser/Documents"));

    writeFile(h + bottle + QStringLiteral("/bottle.yml"), "Name: ESO\nRunner: soda-7.0-9\n", home);
    writeFile(h + QStringLiteral(".local/share/bottles/bottles/Office/bottle.yml"), "Name: Office\n", home);
    addGame(h + bottle, {QStringLiteral("live")}, home);
    QDir().mkpath(h
                  + QStringLiteral(".local/share/bottles/bottles/Office/drive_c/users/steamuser/Documents"));

    // The settings sit under a key equal to the file's base name, here eso, with winePrefix one
    // level below it.
    writeFile(h + QStringLiteral(".config/heroic/GamesConfig/eso.json"),
              "{\"eso\": {\"winePrefix\": \"" + QFile::encodeName(h + heroicPrefix)
                  + "\", \"wineVersion\": {\"type\": \"proton\"}}}",
              home);
    writeFile(h + QStringLiteral(".config/heroic/GamesConfig/Fortnite.json"),
              "{\"Fortnite\": {\"winePrefix\": \""
                  + QFile::encodeName(h + QStringLiteral("Games/Heroic/Prefixes/default/Fortnite")) + "\"}}",
              home);
    addGame(h + heroicPrefix, {QStringLiteral("live")}, home);
    QDir().mkpath(h + QStringLiteral("Games/Heroic/Prefixes/default/Fortnite/drive_c/users/steamuser"));

    // No launcher file names this prefix; it can be found only by its place in the home.
    addGame(h + QStringLiteral(".wine"), {QStringLiteral("live")}, home);
    // Seven prefixes, four of them with the game; with the two from writeSteam() the home has
    // nine. The game folders come to six, as the Steam prefix holds two servers.
    home->prefixes << h + lutrisPrefix << h + QStringLiteral("Games/battlenet") << h + bottle
                   << h + QStringLiteral(".local/share/bottles/bottles/Office") << h + heroicPrefix
                   << h + QStringLiteral("Games/Heroic/Prefixes/default/Fortnite")
                   << h + QStringLiteral(".wine");
}

// Spread over the folders in turn, each folder filled in numbered sub-folders of fifty.
void HomeGenerator::writeOrdinaryFiles(int count, Home *home)
{
    const int folders = ordinaryFolders.size();
    for (int i = 0; i < count; ++i) {
        // How many files this folder has already been given. With 29 folders, file 1450 has 1450 /
        // 29 = 50 before it in Documents, so it is the first to go into Documents/part-1.
        const int inFolder = i / folders;
        const int part = inFolder / filesPerFolder;
        QString folder = home->path + QLatin1Char('/') + ordinaryFolders.at(i % folders);
        if (part > 0) {
            folder += QStringLiteral("/part-%1").arg(part);
        }
        // The running number keeps every name unique. Sizes go from 64 to 544 bytes in steps of 32
        // and repeat after 16 files: file 1450 is a .json of 64 + 10 * 32 = 384 bytes.
        writeFile(
            folder + QStringLiteral("/file-%1%2").arg(i).arg(QLatin1String(extensions[i % extensionCount])),
            QByteArray(64 + (i % 16) * 32, 'x'), home);
    }
}
