// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "LibraryArchives.h"

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "FileTools.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace {
using H = FileTools;
} // namespace

// Builds small archives and publishes them on a CatalogueServer, each with the JSON entry that
// describes it. serve() and serveAddon() take the same path: files are written to a temporary
// folder, zip packs them, the bytes go to the server under a path made of uid and folder, and the
// entry from AddonFixture gets its folders and info address. The temporary folder is gone when
// they return, so the server is handed the archive's content and not its path. serveAll() keeps
// the entries in the order of its lines.
QByteArray LibraryArchives::manifest(const QString &name, int addOnVersion, const QString &dependsOn)
{
    QByteArray text = "## Title: Title " + name.toUtf8() + "\n## Version: " + QByteArray::number(addOnVersion)
        + "\n## AddOnVersion: " + QByteArray::number(addOnVersion) + "\n## IsLibrary: true\n";
    if (!dependsOn.isEmpty()) {
        text += "## DependsOn: " + dependsOn.toUtf8() + "\n";
    }
    return text + "\nmain.lua\n";
}

QJsonObject LibraryArchives::serve(CatalogueServer &server, const QString &entryLine)
{
    // "7|LibA,LibB||LibC|5" is uid 7 with two folders side by side, needing LibC, at AddOnVersion
    // 5. Trailing fields may be left out, since value() gives an empty string for them: "7|LibA"
    // is a lone library at version 1.
    const QStringList fields = entryLine.split('|');
    const QString uid = fields.value(0);
    const QStringList dirs = fields.value(1).split(',');
    const QString dir = dirs.first();
    const QString nested = fields.value(2);
    const int addOnVersion = fields.value(4).isEmpty() ? 1 : fields.value(4).toInt();
    QTemporaryDir source;
    H::writeFile(source.filePath(dir + '/' + dir + ".txt"), manifest(dir, addOnVersion, fields.value(3)));
    H::writeFile(source.filePath(dir + "/main.lua"), "-- " + dir.toUtf8());
    // Lands at LibA/LibN/LibN.txt for a nested LibN and is packed along with LibA.
    if (!nested.isEmpty()) {
        H::writeFile(source.filePath(dir + '/' + nested + '/' + nested + ".txt"), manifest(nested, 1, {}));
    }
    // A nested folder rules out the further ones: "7|LibA,LibB|LibN" packs LibA alone, though
    // UIDir still names LibA and LibB.
    const QStringList further = nested.isEmpty() ? dirs.mid(1) : QStringList();
    for (const QString &folder : further) {
        H::writeFile(source.filePath(folder + '/' + folder + ".txt"), manifest(folder, 1, {}));
    }
    const QString zip = source.filePath("a.zip");
    // Only the named folders are packed, so a.zip does not take in itself although it lies beside
    // them.
    H::run(source.path(), "zip", QStringList{"-q", "-r", zip, dir} + further);
    server.serve(QString("/downloads/dl%1/%2.zip").arg(uid, dir), H::readFile(zip));
    QJsonObject entry = AddonFixture::entry(uid, dir, "Title " + dir, QString::number(addOnVersion));
    entry.insert("UIDir", QJsonArray::fromStringList(dirs));
    entry.insert("UIFileInfoURL", server.baseUrl() + QString("/downloads/info%1-%2.html").arg(uid, dir));
    return entry;
}

QJsonObject LibraryArchives::serveAddon(CatalogueServer &server, const QString &dir, const QString &uid,
                                        const QString &version, bool damaged, const QStringList &bundled)
{
    QTemporaryDir source;
    H::writeFile(source.filePath(dir + '/' + dir + ".txt"), AddonFixture::manifest("Title " + dir, version));
    const QStringList folders = QStringList{dir} + bundled;
    for (const QString &folder : folders) {
        // Bundled folders get this file but no manifest.
        H::writeFile(source.filePath(folder + "/main.lua"), "new " + folder.toUtf8());
    }
    const QString zip = source.filePath("a.zip");
    // The addon's own folder comes first, so damage() hits its main.lua even when a bundled name
    // begins alike, as "new LibX" contains "new Lib".
    H::run(source.path(), "zip", QStringList{"-q", "-r", "-0", zip} + folders);
    if (damaged) {
        H::damage(zip, "new " + dir.toUtf8());
    }
    server.serve(QString("/downloads/dl%1/%2.zip").arg(uid, dir), H::readFile(zip));
    QJsonObject entry = AddonFixture::entry(uid, dir, "Title " + dir, version);
    entry.insert("UIFileInfoURL", server.baseUrl() + QString("/downloads/info%1-%2.html").arg(uid, dir));
    entry.insert("UIDir", QJsonArray::fromStringList(folders));
    return entry;
}

QList<QJsonObject> LibraryArchives::serveAll(CatalogueServer &server, const QStringList &entryLines)
{
    QList<QJsonObject> entries;
    for (const QString &entryLine : entryLines) {
        entries.append(serve(server, entryLine));
    }
    return entries;
}
