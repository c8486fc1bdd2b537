// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"

#include "model/CatalogueCopy.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Builds a throwaway directory tree that stands in for a user's addon, backup and data folders.
// The constructor makes the folders and redirects XDG_DATA_HOME for the whole process, and the
// destructor puts the variable back, so fixtures that overlap must end in reverse order. Tests
// then add manifests and backups on disk through one file writer, and hand settings() to the code
// they try. Catalogue entries take another path: built as JSON objects, they go through the
// program's own parser.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}
} // namespace

AddonFixture::AddonFixture()
    : oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    QDir(root.path()).mkpath(QStringLiteral("AddOns"));
    QDir(root.path()).mkpath(QStringLiteral("backups"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
}

AddonFixture::~AddonFixture()
{
    // An unset variable and one set to nothing both read as empty here, and both end up unset.
    if (oldDataHome.isEmpty()) {
        qunsetenv("XDG_DATA_HOME");
        return;
    }
    qputenv("XDG_DATA_HOME", oldDataHome);
}

QString AddonFixture::dataPath() const
{
    return root.filePath(QStringLiteral("data"));
}

QString AddonFixture::addonsPath() const
{
    return root.filePath(QStringLiteral("AddOns"));
}

QString AddonFixture::backupPath() const
{
    return root.filePath(QStringLiteral("backups"));
}

SettingsMap AddonFixture::settings() const
{
    SettingsMap values = defaultSettings();
    values.insert(QStringLiteral("addonFolderPath"), addonsPath());
    values.insert(QStringLiteral("backupPath"), backupPath());
    // Unlike the other two folders, this one is not created by the constructor.
    values.insert(QStringLiteral("savedVarsPath"), root.filePath(QStringLiteral("SavedVariables")));
    return values;
}

QString AddonFixture::addAddon(const QString &folder, const QByteArray &manifest) const
{
    // The folder "Pins" gives AddOns/Pins/Pins.txt: the manifest's base name repeats the folder's.
    const QString path = addonsPath() + '/' + folder + '/' + folder + ".txt";
    writeFile(path, manifest);
    return path;
}

QString AddonFixture::addAddon(const QString &folder, const QString &title, const QString &version) const
{
    return addAddon(folder, manifest(title, version));
}

void AddonFixture::addBackupFile(const QString &name) const
{
    writeFile(backupPath() + '/' + name, QByteArray());
}

void AddonFixture::addBackupDir(const QString &name) const
{
    QDir(backupPath()).mkpath(name);
}

QByteArray AddonFixture::manifest(const QString &title, const QString &version)
{
    return "## Title: " + title.toUtf8() + "\n## Version: " + version.toUtf8()
        + "\n## Author: Someone\n## Description: Does things\n\nmain.lua\n";
}

QJsonObject AddonFixture::entry(const QString &uid, const QString &dir, const QString &name,
                                const QString &version)
{
    // The uid and the folder both go into the info link, so "7" and "Pins" end it in
    // info7-Pins.html.
    return {
        {"UID", uid},
        {"UICATID", "1"},
        {"UIVersion", version},
        {"UIName", name},
        {"UIAuthorName", "Author of " + name},
        {"UIDir", QJsonArray{dir}},
        {"UIFileInfoURL", "https://example.invalid/info" + uid + "-" + dir + ".html"},
        {"UIDownloadTotal", "100"},
        {"UIDownloadMonthly", "10"},
        {"UIFavoriteTotal", "5"},
    };
}

QVector<CatalogueEntry> AddonFixture::read(const QList<QJsonObject> &entries)
{
    QJsonArray array;
    for (const QJsonObject &entry : entries) {
        array.append(entry);
    }
    // Serialising first makes tests use entries as parsed from bytes, not ones filled in by hand.
    return CatalogueCopy::fromJson(QJsonDocument(array).toJson(QJsonDocument::Compact)).entries;
}
