// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {
// Turns the benchmark's command line into a BenchOptions and derives the growth sizes and baseline
// paths from it. parse fills a local copy in a fixed order, presets of --tiny first, then the
// single options, and hands it over only when all of them were valid. The growth sizes run from
// half to four times a configured count, never below 1: 300 gives 150, 300, 600 and 1200, and 1
// gives 1, 1, 2 and 4.
QVector<int> growthSizes(int middle)
{
    return {qMax(1, middle / 2), middle, middle * 2, middle * 4};
}

// An option that is not given counts as success and leaves the value alone, so a default or a
// --tiny preset survives. On failure the value is untouched and the error names the option.
bool readPositive(const QCommandLineParser &parser, const QString &name, int *value, QString *error)
{
    if (!parser.isSet(name)) {
        return true;
    }
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    // Text that is no whole number or does not fit an int, such as "3.5", clears ok; 0 and
    // negative numbers fail the second test.
    if (!ok || number < 1) {
        *error = QStringLiteral("--%1 needs a positive whole number").arg(name);
        return false;
    }
    *value = number;
    return true;
}
} // namespace

QString BenchOptions::baselineStartupProgram() const
{
    // Expects the layout of a build folder: this child in its bench folder, the program itself at
    // the top. Only of use when --baseline was given, as the path is otherwise without its folder.
    return baseline + QStringLiteral("/bench/orvane_bench_startup");
}

QString BenchOptions::baselineProgram() const
{
    return baseline + QStringLiteral("/orvane");
}

QVector<int> BenchOptions::addonGrowthSizes() const
{
    // Built from the parsed count, so --tiny with its 20 addons gives 10, 20, 40 and 80.
    return growthSizes(addons);
}

QVector<int> BenchOptions::entryGrowthSizes() const
{
    return growthSizes(entries);
}

// On false the error holds the text to show and the options are unchanged. The application object
// must exist before the call, because the default program paths are taken from its folder.
bool BenchOptions::parse(const QStringList &arguments, BenchOptions *options, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the addon lists, the filter and the start-up "
                                                    "against floors measured in the same run."));
    parser.addHelpOption();
    // Options with a third text take a value, the others are plain switches. The numbers in
    // brackets are only help text: the values used come from BenchOptions, so a changed default
    // has to be changed in both places.
    parser.addOptions({
        {QStringLiteral("tiny"),
         QStringLiteral("A few dozen addons and entries, a small home, one repetition: proves it runs.")},
        {QStringLiteral("entries"), QStringLiteral("Catalogue entries (5000)."), QStringLiteral("n")},
        {QStringLiteral("addons"), QStringLiteral("Installed addons (300)."), QStringLiteral("n")},
        {QStringLiteral("repetitions"), QStringLiteral("Repetitions of each in-process measure (15)."),
         QStringLiteral("n")},
        {QStringLiteral("start-repetitions"), QStringLiteral("Repetitions of each start-up process (7)."),
         QStringLiteral("n")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the data set."), QStringLiteral("n")},
        {QStringLiteral("no-growth"), QStringLiteral("Skip the growth table.")},
        {QStringLiteral("startup"), QStringLiteral("The start-up child program."), QStringLiteral("path")},
        {QStringLiteral("start-only"), QStringLiteral("Only the start-up and command line rows.")},
        {QStringLiteral("backup-only"), QStringLiteral("Only the Backup Installed rows.")},
        {QStringLiteral("lists-only"),
         QStringLiteral("Only the available list, filter, background refresh and start-up rows.")},
        {QStringLiteral("program"), QStringLiteral("The program whose command line is timed."),
         QStringLiteral("path")},
        {QStringLiteral("baseline"),
         QStringLiteral("Another build folder, whose start-up child and program run in alternate rounds."),
         QStringLiteral("folder")},
    });
    // Unlike process, parse does not end the program on an error, so the caller decides how to
    // report it.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help also returns false, with the help text as the error; the caller prints it the same way
    // as a mistake.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return false;
    }
    BenchOptions parsed;
    // The presets come before the single options so that these win: "--tiny --addons 50" gives 50
    // addons and still 120 entries.
    if (parser.isSet(QStringLiteral("tiny"))) {
        parsed.entries = 120;
        parsed.addons = 20;
        parsed.homeFiles = 200;
        parsed.repetitions = 1;
        parsed.startRepetitions = 1;
    }
    // The first bad option ends the chain, so the error speaks of that one alone.
    if (!readPositive(parser, QStringLiteral("entries"), &parsed.entries, error)
        || !readPositive(parser, QStringLiteral("addons"), &parsed.addons, error)
        || !readPositive(parser, QStringLiteral("repetitions"), &parsed.repetitions, error)
        || !readPositive(parser, QStringLiteral("start-repetitions"), &parsed.startRepetitions, error)) {
        return false;
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        // Read apart from the counts because 0 is a valid seed; a negative number is refused.
        parsed.seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok) {
            *error = QStringLiteral("--seed needs a whole number");
            return false;
        }
    }
    parsed.growth = !parser.isSet(QStringLiteral("no-growth"));
    parsed.startOnly = parser.isSet(QStringLiteral("start-only"));
    parsed.backupOnly = parser.isSet(QStringLiteral("backup-only"));
    parsed.listsOnly = parser.isSet(QStringLiteral("lists-only"));
    parsed.baseline = parser.value(QStringLiteral("baseline"));
    // The default is found from the folder of the running benchmark, not the current directory:
    // from build/bench it leads to build/orvane.
    parsed.program = parser.isSet(QStringLiteral("program"))
        ? parser.value(QStringLiteral("program"))
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../orvane");
    // The start-up child is expected right beside the benchmark.
    parsed.startupProgram = parser.isSet(QStringLiteral("startup"))
        ? parser.value(QStringLiteral("startup"))
        : QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("orvane_bench_startup");
    *options = parsed;
    return true;
}
