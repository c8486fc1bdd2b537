// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_BENCHMARK_H
#define ORVANE_BENCH_BENCHMARK_H

#include "bench/BenchOptions.h"
#include "bench/CommandLineProbe.h"
#include "bench/DataSetGenerator.h"
#include "bench/MarkdownTable.h"
#include "bench/Samples.h"
#include "bench/StartupProbe.h"
#include "settings/SettingsMap.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CatalogueServer;
class ListAssembly;
class ServerThread;
class Samples;

// Builds the data set, serves its catalogue on the loopback interface, runs every measure
// beside its floor and prints the tables.
class Benchmark
{
public:
    explicit Benchmark(const BenchOptions &options);
    // Must be defined where CatalogueServer is a complete type, because destroying the two
    // unique_ptr members deletes one. Defaulting it here, with only the forward declaration in
    // view, would not compile.
    ~Benchmark();

    // False with a message when a measure could not run at all.
    bool run(QString *error);

private:
    // One kind of start-up process: its time to ready, its peak resident memory and the memory it keeps.
    struct StartSamples
    {
        Samples time;
        Samples peak;
        Samples kept;
        QMap<QString, Samples> marks;

        void add(const StartupProbe::Run &run);
    };

    // The start-up processes of one build.
    struct StartSet
    {
        Samples transfer;
        StartSamples bare;
        StartSamples emptyWindow;
        StartSamples noCache;
        StartSamples fromCache;
    };

    // The command line runs of one build, with the output of its last round.
    struct CommandLineSet
    {
        Samples version;
        Samples update;
        Samples list;
        QByteArray updateOutput;
        QByteArray listOutput;
    };

    struct Folders
    {
        QString addons;
        QString backups;
        QString savedVariables;
    };

    bool prepare(QString *error);
    Folders makeFolders(const QString &name, int addons);
    SettingsMap settingsFor(const Folders &folders) const;
    bool loadThroughServer(ListAssembly &lists, QString *error) const;

    bool measureCatalogueLoad(QString *error);
    void measureRescan(ListAssembly &lists);
    void measureRescanStall(ListAssembly &lists);
    // The available list and the filter, on a list of their own.
    bool measureLists(QString *error);
    void measureAvailableList(ListAssembly &lists);
    void measureGameFolderDetection();
    PairedSamples timeFirstScan(const Folders &folders, int repetitions) const;
    PairedSamples timeRescan(ListAssembly &lists, const Folders &folders, int repetitions) const;
    PairedSamples timeAvailableList(ListAssembly &lists, int repetitions) const;
    void measureFilter(ListAssembly &lists);
    void measureClearingByFigure(ListAssembly &lists, const QStringList &texts);
    void measureBackupInstalled(ListAssembly &lists);
    bool measureUpdateAll(QString *error);
    bool measureLargeInstall(QString *error);
    QList<QJsonObject> serveUpdates(int count);
    QString makeOutdatedAddons(const QString &name, const QList<QJsonObject> &entries);
    bool measureStartUp(QString *error);
    bool runStartRound(StartupProbe &probe, StartSet &set, bool recorded, QString *error) const;
    void addStartRows(const StartSet &set, double floorsMs, const QString &build);
    void addPhases(const StartSamples &cached, const StartSamples &empty, const QString &build);
    CatalogueCopy currentCatalogue() const;
    bool measureCommandLine(QString *error);
    bool runCommandLineRound(const CommandLineProbe &probe, CommandLineSet &set, bool recorded,
                             QString *error) const;
    void addCommandLineRows(const CommandLineSet &set, const QString &build);
    void addComparison(const QString &measure, const Samples &own, const Samples &baseline);
    bool printResults(QString *error);
    bool measureBackgroundRefresh(QString *error);
    void measureGrowth();

    void addResult(const QString &measure, const QString &median, const QString &floor, double ratio,
                   const QString &target, bool met);
    void addTimedResult(const QString &measure, const Samples &timed, const Samples &floor, double limit);
    void addCachedStart(const QString &floorName, const StartSamples &floor, const StartSamples &cached,
                        double floorsMs);
    void addStartUp(const QString &floorName, const StartSamples &floor, const StartSamples &list,
                    double transferMs);
    void addMemoryResult(const QString &measure, const Samples &used, const Samples &floor,
                         double catalogueMultiple);
    void addFlatness(const QString &measure, double smallest, double largest);
    QString describeDataSet() const;

    const BenchOptions options;
    const DataSetGenerator generator;
    QTemporaryDir root;
    std::unique_ptr<ServerThread> server;
    std::unique_ptr<CatalogueServer> stalledServer;
    QByteArray catalogue;
    QString catalogueFile;
    Folders installed;
    Folders empty;
    MarkdownTable results;
    MarkdownTable growth;
    MarkdownTable phases;
    QStringList failures;
};

#endif // ORVANE_BENCH_BENCHMARK_H
