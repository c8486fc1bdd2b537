// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_DATASETGENERATOR_H
#define ORVANE_BENCH_DATASETGENERATOR_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class QRandomGenerator;

// Makes the benchmark's catalogue and addon folders from a seed. Entry k and addon i
// depend only on the seed and their number, so a larger data set extends a smaller one.
class DataSetGenerator
{
public:
    explicit DataSetGenerator(quint32 seed);

    // A catalogue list document of the given number of entries.
    QByteArray catalogueJson(int entries) const;
    // The same catalogue a while later: a new release, with a new version, date and download
    // counts, of the entry of every one of the first `addons` installed addons that has one and of
    // every twentieth other entry. `changed` gets how many entries differ.
    QByteArray revisedCatalogueJson(int entries, int addons, int *changed) const;

    // Fills the addon folder with `count` addons, most of them entries of a catalogue of
    // `catalogueEntries` and most needing libraries, a third of them bundling some, beside the
    // libraries installed at the top level; and the backup folder with backups of a third of them.
    void writeAddonFolder(const QString &addonFolder, const QString &backupFolder, int count,
                          int catalogueEntries) const;

    // The first "UIDir" element of entry k.
    QString entryFolderName(int k) const;

    // How many libraries are installed at the top level beside the addons.
    static int topLevelLibraries();
    // How many library names the manifests draw on, two of them installed nowhere.
    static int libraryNames();

private:
    struct Addon
    {
        QString folder;
        QString title;
        QString author;
        QString version;
        bool listed;
    };

    quint32 streamSeed(quint32 stream, quint32 number) const;
    QJsonObject entry(int k, bool revised = false) const;
    Addon addon(int i, int catalogueEntries) const;
    // The entry addon i comes from; -1 when it has none.
    int entryOfAddon(int i, int catalogueEntries) const;
    QString entryTitle(int k) const;
    QString entryAuthor(int k) const;
    QString entryVersion(int k) const;
    QString entryCategory(int k) const;
    QString entryUid(int k) const;
    QString nameForNumber(quint32 number) const;
    void writeAddon(const QString &addonFolder, const Addon &addon, int i) const;
    QStringList writeSources(const QString &folder, const Addon &addon, QRandomGenerator &random) const;
    QStringList writeBundledLibraries(const QString &folder, QRandomGenerator &random) const;
    QStringList writeLibrary(const QString &folder, const char *name, int version,
                             QRandomGenerator &random) const;
    void writeBackup(const QString &backupFolder, const Addon &addon, int form) const;

    quint32 seed;
};

#endif // ORVANE_BENCH_DATASETGENERATOR_H
