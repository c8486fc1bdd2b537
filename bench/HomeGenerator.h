// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_HOMEGENERATOR_H
#define ORVANE_BENCH_HOMEGENERATOR_H

#include <QString>
#include <QStringList>

// Makes a full home folder with the game installed through every launcher the detection knows:
// Steam with a second library elsewhere and its usual links, Lutris, Bottles, Heroic and plain
// WINE, among ordinary documents, downloads, settings and caches.
class HomeGenerator
{
public:
    struct Home
    {
        QString path;
        // Every WINE prefix a launcher names or holds, with or without the game in it.
        QStringList prefixes;
        int files = 0;
        // The AddOns folders the game has there, links resolved, in no particular order.
        QStringList gameFolders;
    };

    // The home is <base>/home and the second Steam library <base>/disk/SteamLibrary; the home holds
    // exactly `files` files, launcher files included.
    static Home write(const QString &base, int files);

private:
    static void writeFile(const QString &path, const QByteArray &content, Home *home);
    static void addGame(const QString &prefix, const QStringList &servers, Home *home);
    static void writeSteam(const QString &library, Home *home);
    static void writeLauncherFiles(Home *home);
    static void writeOrdinaryFiles(int count, Home *home);
};

#endif // ORVANE_BENCH_HOMEGENERATOR_H
