// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_LIBRARYARCHIVES_H
#define ORVANE_TEST_LIBRARYARCHIVES_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class CatalogueServer;

// Catalogue entries for libraries and the addons that need them, each served as a real zip.
class LibraryArchives
{
public:
    // A library's manifest, its AddOnVersion also its version.
    static QByteArray manifest(const QString &name, int addOnVersion, const QString &dependsOn);
    // One entry from "uid|UIDir,...|nested folder|DependsOn|AddOnVersion". The archive holds the
    // first folder, with the nested one (a library it carries) inside it, or without one the
    // further folders beside it.
    static QJsonObject serve(CatalogueServer &server, const QString &entryLine);
    // An addon's entry at the version, its archive holding the manifest and a main.lua that reads
    // "new <folder>" in its folder and in each bundled one (all listed in UIDir), stored by
    // "zip -0" so that `damaged` can spoil the addon's own member's check.
    static QJsonObject serveAddon(CatalogueServer &server, const QString &dir, const QString &uid,
                                  const QString &version, bool damaged = false,
                                  const QStringList &bundled = {});
    static QList<QJsonObject> serveAll(CatalogueServer &server, const QStringList &entryLines);
};

#endif // ORVANE_TEST_LIBRARYARCHIVES_H
