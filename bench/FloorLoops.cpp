// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/FloorLoops.h"

#include "model/CatalogueEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QVector>
#include <dirent.h>
#include <sys/stat.h>

namespace {
// The game looks for manifests in the addon folders and two levels of sub-folders below them.
constexpr int deepestLevel = 3;

// For file systems that leave the entry's type open.
bool isFolder(const QByteArray &path)
{
    // The struct keyword is needed because stat also names the function. The call follows links,
    // so a link to a folder counts as a folder, and a path whose stat() fails counts as none.
    struct stat status;
    return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}
} // namespace

int FloorLoops::manifestWalkAndBackupTests(const QString &addonFolder, const QString &backupFolder)
{
    return walk(addonFolder, backupFolder, Manifests::Read);
}

int FloorLoops::folderWalkWithManifestStats(const QString &addonFolder, const QString &backupFolder)
{
    return walk(addonFolder, backupFolder, Manifests::Stat);
}

// Adds two counts into one number: non-empty manifests at all levels, and addon folders with a
// backup. A folder with its own manifest, one of a library inside it and a backup adds 2 + 1 = 3.
int FloorLoops::walk(const QString &addonFolder, const QString &backupFolder, Manifests manifests)
{
    int found = 0;
    const QByteArray root = QFile::encodeName(addonFolder) + '/';
    const QStringList folders = QDir(addonFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        // From here down the paths are bytes in the file system's encoding, as opendir() and
        // stat() take them; the backup test keeps the QString.
        const QByteArray name = QFile::encodeName(folder);
        const int inFolder = walkFolder(root + name, name, 1, manifests);
        // Must follow the walk: only a folder that gave at least one non-empty manifest gets the
        // backup tests.
        if (inFolder == 0) {
            continue;
        }
        found += inFolder;
        found += hasBackup(backupFolder, folder) ? 1 : 0;
    }
    return found;
}

// Levels 1 and 2 are listed to find both the manifest and the sub-folders; on level 3 only the
// manifest is wanted, so the folder is listed only when no file has its exact name.
int FloorLoops::walkFolder(const QByteArray &path, const QByteArray &name, int level, Manifests manifests)
{
    const QByteArray manifestName = name + ".txt";
    if (level == deepestLevel) {
        const int read = lookAt(path + '/' + manifestName, manifests);
        // An empty manifest gives 0 and ends the search too; only -1 goes on to the listing, which
        // also finds a name that differs in case.
        if (read >= 0) {
            return read;
        }
    }
    DIR *const dir = opendir(path.constData());
    if (!dir) {
        return 0;
    }
    int found = 0;
    QVector<QByteArray> subFolders;
    while (const dirent *entry = readdir(dir)) {
        // Leaves out "." and "..", which would lead the walk back into the same folder or its
        // parent, and hidden entries with them.
        if (entry->d_name[0] == '.') {
            continue;
        }
        // An entry reported as a link is not walked into, though one with the manifest's name is
        // still looked at below.
        if (entry->d_type == DT_DIR
            || (entry->d_type == DT_UNKNOWN && isFolder(path + '/' + entry->d_name))) {
            // Copied, because the entry's name may be overwritten by the next readdir() and is
            // gone after closedir().
            subFolders.append(QByteArray(entry->d_name));
        } else if (qstricmp(entry->d_name, manifestName.constData()) == 0) {
            // A file that can't be opened gives -1, which must not lower the count of the others.
            found += qMax(0, lookAt(path + '/' + entry->d_name, manifests));
        }
    }
    // Closed before going down, so the walk holds one directory open at a time at any depth.
    closedir(dir);
    if (level < deepestLevel) {
        for (const QByteArray &folder : qAsConst(subFolders)) {
            found += walkFolder(path + '/' + folder, folder, level + 1, manifests);
        }
    }
    return found;
}

// 1 for a manifest read or looked at, 0 for an empty one, -1 when there is none.
int FloorLoops::lookAt(const QByteArray &path, Manifests manifests)
{
    if (manifests == Manifests::Stat) {
        struct stat status;
        if (stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return -1;
        }
        return status.st_size > 0 ? 1 : 0;
    }
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return file.readAll().isEmpty() ? 0 : 1;
}

// Only builds the paths and tests none of them. The list has 14 known places, 7 paths for each
// prefix (its users folder and 2 x 3 AddOns folders) and 3 under the home: 80 paths for nine
// prefixes.
QVector<QByteArray> FloorLoops::gameFolderCandidates(const QString &home, const QStringList &prefixes)
{
    static const char *const places[] = {
        ".steam/steam/steamapps/libraryfolders.vdf",
        ".steam/root/steamapps/libraryfolders.vdf",
        ".local/share/Steam/steamapps/libraryfolders.vdf",
        "snap/steam/common/.local/share/Steam/steamapps/libraryfolders.vdf",
        ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/libraryfolders.vdf",
        ".config/lutris/games",
        ".local/share/lutris/games",
        "Games",
        ".local/share/bottles/bottles",
        ".var/app/com.usebottles.bottles/data/bottles/bottles",
        ".config/heroic/GamesConfig",
        ".var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig",
        "Games/Heroic/Prefixes",
        "Games/Heroic/Prefixes/default",
    };
    static const char *const documents[] = {"Documents", "My Documents"};
    static const char *const servers[] = {"live", "liveeu", "pts"};
    const QByteArray root = QFile::encodeName(home) + '/';
    QVector<QByteArray> paths;
    for (const char *place : places) {
        paths.append(root + place);
    }
    const auto addServers = [&paths](const QByteArray &documentsFolder) {
        for (const char *server : servers) {
            paths.append(documentsFolder + "/Elder Scrolls Online/" + server + "/AddOns");
        }
    };
    for (const QString &prefix : prefixes) {
        const QByteArray users = QFile::encodeName(prefix) + "/drive_c/users";
        paths.append(users);
        for (const char *name : documents) {
            addServers(users + "/steamuser/" + name);
        }
    }
    addServers(root + "Documents");
    return paths;
}

int FloorLoops::existenceTests(const QVector<QByteArray> &paths)
{
    int found = 0;
    struct stat status;
    for (const QByteArray &path : paths) {
        // Only the call's result counts, so one buffer serves all paths. A link whose target is
        // gone counts as missing.
        found += stat(path.constData(), &status) == 0 ? 1 : 0;
    }
    return found;
}

// Counts entries, not folders: two entries with the same folder name both count when its manifest
// exists.
int FloorLoops::manifestExistenceTests(const QVector<CatalogueEntry> &catalogue, const QString &addonFolder)
{
    int installed = 0;
    for (const CatalogueEntry &entry : catalogue) {
        installed += QFileInfo::exists(manifestPath(addonFolder, entry.addonDir())) ? 1 : 0;
    }
    return installed;
}

int FloorLoops::wildcardMatches(const QStringList &texts, const QString &pattern)
{
    int matched = 0;
    // Without a pattern no expression is built, and the loop only tells null texts, which are not
    // counted, from the others.
    if (pattern.isEmpty()) {
        for (const QString &text : texts) {
            matched += text.isNull() ? 0 : 1;
        }
        return matched;
    }
    const QRegExp expression(pattern, Qt::CaseInsensitive, QRegExp::Wildcard);
    for (const QString &text : texts) {
        // The pattern may match anywhere in the text, so "lib" finds "LibAddonMenu" without any
        // asterisks.
        matched += text.contains(expression) ? 1 : 0;
    }
    return matched;
}

// The manifest bears its folder's name: LibFoo gives LibFoo/LibFoo.txt below the addon folder.
QString FloorLoops::manifestPath(const QString &addonFolder, const QString &folderName)
{
    const QChar sep = QDir::separator();
    return addonFolder + sep + folderName + sep + folderName + QLatin1String(".txt");
}

// Stops at the first hit, so the order of the suffixes decides the cost. A folder without a backup
// costs the most: seven existence tests and the folder test at the end.
bool FloorLoops::hasBackup(const QString &backupFolder, const QString &folderName)
{
    static const char *const suffixes[] = {".tgz", ".tar.gz", ".tar.bz2", ".tar.xz", ".zip", ".gzip", ".gz"};
    const QString base = backupFolder + QDir::separator() + folderName;
    for (const char *suffix : suffixes) {
        if (QFileInfo::exists(base + QLatin1String(suffix))) {
            return true;
        }
    }
    return QFileInfo(base).isDir();
}
