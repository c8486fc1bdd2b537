// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/GameFolders.h"

#include "app/Constants.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace {
// Launcher files are small; anything larger is not one and is not read.
constexpr qint64 maxFileBytes = 1 << 20;
const char *const gameFolderName = "Elder Scrolls Online";
// Each of these is tried under every documents folder, and the name that matched is kept in the
// result.
const QStringList serverNames = {QStringLiteral("live"), QStringLiteral("liveeu"), QStringLiteral("pts")};
const QStringList documentsNames = {QStringLiteral("Documents"), QStringLiteral("My Documents")};

QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// Full paths of the direct subfolders. A folder that does not exist gives an empty list, so
// callers can pass mere guesses without testing them first.
QStringList subfolders(const QString &path)
{
    QStringList folders;
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        folders.append(dir.filePath(name));
    }
    return folders;
}

QStringList filesIn(const QString &path, const QStringList &patterns)
{
    QStringList files;
    const QDir dir(path);
    for (const QString &name : dir.entryList(patterns, QDir::Files)) {
        files.append(dir.filePath(name));
    }
    return files;
}

// Empty for anything but a regular file of bounded size: a pipe would block, a huge file is no
// launcher's.
QByteArray readSmallFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxFileBytes) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Bounded again, as the file may have grown since its size was looked at.
    return file.read(maxFileBytes);
}

// The root itself comes first and does not depend on the list file, so a missing or unreadable
// file still leaves one library to search.
QStringList steamLibraries(const QString &root)
{
    QStringList libraries{root};
    // Matches a whole line such as "path" "/mnt/games" and captures the text between the second
    // pair of quotes, where a backslash may escape a quote. The closing \s* also takes the
    // carriage return of a Windows line end.
    static const QRegularExpression pathLine(
        QStringLiteral("^\\s*\"path\"\\s+\"((?:[^\"\\\\]|\\\\.)*)\"\\s*$"));
    const QString text
        = QString::fromUtf8(readSmallFile(root + QStringLiteral("/steamapps/libraryfolders.vdf")));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = pathLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        // Backslashes are doubled in the file; each pair becomes a single one again.
        const QString path = match.captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        if (QDir::isAbsolutePath(path)) {
            libraries.append(path);
        }
    }
    return libraries;
}

QStringList steamPrefixes(const QStringList &roots)
{
    QStringList prefixes;
    for (const QString &root : roots) {
        for (const QString &library : steamLibraries(root)) {
            // Not tested for existence here: a library without this folder drops out in
            // documentsOf(), where it has no users to list.
            prefixes.append(library + QStringLiteral("/steamapps/compatdata/306130/pfx"));
        }
    }
    return prefixes;
}

QString unquoted(QString value)
{
    value = value.trimmed();
    // Only a matching pair is removed: "/games/eso" loses its quotes, while a text that opens with
    // one kind and ends with the other stays whole. The size test keeps a lone quote from counting
    // as both ends, and front() from being called on an empty text.
    if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
        && value.endsWith(value.front())) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

QStringList lutrisPrefixes()
{
    // A plain line search instead of a YAML parser: the key is found at any indentation, and the
    // rest of the line is its value.
    static const QRegularExpression prefixLine(QStringLiteral("^\\s*prefix:\\s*(.+)$"));
    QStringList prefixes;
    for (const QString &folder :
         {home(QStringLiteral(".config/lutris/games")), home(QStringLiteral(".local/share/lutris/games"))}) {
        for (const QString &file : filesIn(folder, {QStringLiteral("*.yml"), QStringLiteral("*.yaml")})) {
            const QString text = QString::fromUtf8(readSmallFile(file));
            for (const QString &line : text.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch match = prefixLine.match(line);
                if (match.hasMatch()) {
                    prefixes.append(unquoted(match.captured(1)));
                }
            }
        }
    }
    // Every folder in ~/Games is added as a guess; those that are no Wine prefix yield no
    // documents folders later on.
    return prefixes + subfolders(home(QStringLiteral("Games")));
}

QStringList bottlesPrefixes()
{
    return subfolders(home(QStringLiteral(".local/share/bottles/bottles")))
        + subfolders(home(QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles")));
}

// Looks at the top level first, then one level down and no deeper: {"a": {"winePrefix": "/p"}}
// gives /p. Members that are no objects turn into empty ones and are passed over.
QString winePrefixOf(const QJsonObject &object)
{
    const QString own = object.value(QStringLiteral("winePrefix")).toString();
    if (!own.isEmpty()) {
        return own;
    }
    for (const QJsonValue &value : object) {
        const QString nested = value.toObject().value(QStringLiteral("winePrefix")).toString();
        if (!nested.isEmpty()) {
            return nested;
        }
    }
    return {};
}

QStringList heroicPrefixes()
{
    QStringList prefixes;
    for (const QString &folder :
         {home(QStringLiteral(".config/heroic/GamesConfig")),
          home(QStringLiteral(".var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig"))}) {
        for (const QString &file : filesIn(folder, {QStringLiteral("*.json")})) {
            // An empty or malformed file parses to a null document, whose object is empty, so it
            // simply gives no prefix.
            const QString prefix = winePrefixOf(QJsonDocument::fromJson(readSmallFile(file)).object());
            if (!prefix.isEmpty()) {
                prefixes.append(prefix);
            }
        }
    }
    const QString heroicFolders = home(QStringLiteral("Games/Heroic/Prefixes"));
    // Prefixes may lie directly in this folder or one level down in its default folder, so both
    // are listed.
    return prefixes + subfolders(heroicFolders) + subfolders(heroicFolders + QStringLiteral("/default"));
}

QStringList documentsOf(const QStringList &prefixes)
{
    QStringList documents;
    for (const QString &prefix : prefixes) {
        // A relative path would be looked up from the program's working directory. This also drops
        // a path that starts with ~, which Qt does not expand.
        if (!QDir::isAbsolutePath(prefix)) {
            continue;
        }
        // The user name inside a prefix differs between launchers, so all users are tried instead
        // of one fixed name.
        for (const QString &user : subfolders(prefix + QStringLiteral("/drive_c/users"))) {
            for (const QString &name : documentsNames) {
                documents.append(user + QLatin1Char('/') + name);
            }
        }
    }
    return documents;
}

// Turns candidate documents folders into results and drops those without an AddOns folder. A
// folder reached by several ways is kept once, under the source that came first, so the order of
// the calls in find() decides the label.
struct Collector
{
    QVector<GameFolders::Folder> folders;
    QSet<QString> seen;

    void addDocuments(const QStringList &documents, const QString &source)
    {
        for (const QString &folder : documents) {
            for (const QString &server : serverNames) {
                add(folder + QLatin1Char('/') + QLatin1String(gameFolderName) + QLatin1Char('/') + server,
                    server, source);
            }
        }
    }

    void add(const QString &serverFolder, const QString &server, const QString &source)
    {
        const QFileInfo addons(serverFolder + QStringLiteral("/AddOns"));
        if (!addons.isDir()) {
            return;
        }
        // Links are resolved before comparing, so that two Steam roots linked to the same place,
        // or Documents and a link to it, count as one. The result is empty if the folder has
        // vanished since the test above.
        const QString canonical = addons.canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical)) {
            return;
        }
        seen.insert(canonical);
        const QString serverPath = QFileInfo(canonical).path();
        // Only the AddOns folder is known to exist; the path of the saved variables is built
        // beside it without a look at the disk.
        folders.append({canonical, serverPath + QLatin1Char('/') + savedVariablesDirName, server, source});
    }
};

QString sourceName(const char *name)
{
    return QCoreApplication::translate("GameFolders", name);
}
} // namespace

// Searches the launchers one after the other, then plain Wine, and returns the folders with the
// most recently changed one first. Wine has to stay last: a prefix that also belongs to a launcher
// then keeps the launcher's name.
QVector<GameFolders::Folder> GameFolders::find()
{
    Collector collector;
    collector.addDocuments(
        documentsOf(steamPrefixes({home(QStringLiteral(".steam/steam")), home(QStringLiteral(".steam/root")),
                                   home(QStringLiteral(".local/share/Steam")),
                                   home(QStringLiteral("snap/steam/common/.local/share/Steam"))})),
        sourceName("Steam"));
    collector.addDocuments(documentsOf(steamPrefixes({home(
                               QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam"))})),
                           sourceName("Steam (Flatpak)"));
    collector.addDocuments(documentsOf(lutrisPrefixes()), sourceName("Lutris"));
    collector.addDocuments(documentsOf(bottlesPrefixes()), sourceName("Bottles"));
    collector.addDocuments(documentsOf(heroicPrefixes()), sourceName("Heroic"));

    QStringList winePrefixes{home(QStringLiteral(".wine"))};
    const QString winePrefix = qEnvironmentVariable("WINEPREFIX");
    if (!winePrefix.isEmpty()) {
        // Put ahead of ~/.wine, so the prefix set in the environment is searched before the usual
        // one.
        winePrefixes.prepend(winePrefix);
    }
    // Wine often links the Documents of its user to the one in the home folder. Where a prefix
    // already led there, the collector skips this entry as a duplicate.
    collector.addDocuments(documentsOf(winePrefixes) + QStringList{home(QStringLiteral("Documents"))},
                           sourceName("WINE"));

    QVector<Folder> folders = collector.folders;
    // A folder's time changes when entries are added to it or removed, so the one where addons
    // were last installed tends to lead. The stable sort leaves folders with equal times in search
    // order.
    std::stable_sort(folders.begin(), folders.end(), [](const Folder &a, const Folder &b) {
        return QFileInfo(a.addonFolder).lastModified() > QFileInfo(b.addonFolder).lastModified();
    });
    return folders;
}
