// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_FLOORLOOPS_H
#define ORVANE_BENCH_FLOORLOOPS_H

#include "model/CatalogueEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The least work the lists and their filter can do: the same file reads, existence tests and
// matching as the model and its proxy, in plain loops with no parsing, no records and no views.
// Each returns a count so that nothing is optimised away.
class FloorLoops
{
public:
    // Every addon folder listed down to three levels with every manifest found there read whole,
    // as the game looks for libraries inside other addons, and the backup tests up to the first hit.
    static int manifestWalkAndBackupTests(const QString &addonFolder, const QString &backupFolder);
    // The same walk with every manifest found only looked at with stat(): what a rescan must still
    // do when it keeps the manifests it read before and takes them again while they are unchanged.
    static int folderWalkWithManifestStats(const QString &addonFolder, const QString &backupFolder);

    // For every catalogue entry, whether its manifest exists in the addon folder.
    static int manifestExistenceTests(const QVector<CatalogueEntry> &catalogue, const QString &addonFolder);

    // The paths the game folder detection cannot do without in `home`: the launcher files and
    // folders in the known places, and for every prefix its users folder and the player's six
    // possible AddOns folders, beside the three under the home's own Documents.
    static QVector<QByteArray> gameFolderCandidates(const QString &home, const QStringList &prefixes);
    // One stat() of each path; how many exist.
    static int existenceTests(const QVector<QByteArray> &paths);

    // The proxy's filter in a plain loop: how many of the texts the wildcard pattern matches,
    // ignoring case; an empty pattern matches every text.
    static int wildcardMatches(const QStringList &texts, const QString &pattern);

    static QString manifestPath(const QString &addonFolder, const QString &folderName);
    static bool hasBackup(const QString &backupFolder, const QString &folderName);

private:
    enum class Manifests { Read, Stat };

    static int walk(const QString &addonFolder, const QString &backupFolder, Manifests manifests);
    static int walkFolder(const QByteArray &path, const QByteArray &name, int level, Manifests manifests);
    static int lookAt(const QByteArray &path, Manifests manifests);
};

#endif // ORVANE_BENCH_FLOORLOOPS_H
