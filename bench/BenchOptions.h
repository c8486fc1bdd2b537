// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_BENCHOPTIONS_H
#define ORVANE_BENCH_BENCHOPTIONS_H

#include <QString>
#include <QStringList>
#include <QVector>

// Sizes and repetitions of one benchmark run, from its command line.
struct BenchOptions
{
    quint32 seed = 20240611;
    int entries = 5000;
    int addons = 300;
    int homeFiles = 5000;
    int repetitions = 15;
    int startRepetitions = 7;
    bool growth = true;
    // Only the start-up and command line rows.
    bool startOnly = false;
    // Only the Backup Installed rows.
    bool backupOnly = false;
    // Only the rows that grow with the catalogue: the lists, the filter, the background refresh
    // and the start from the cache.
    bool listsOnly = false;
    QString startupProgram;
    // The program whose command line is timed.
    QString program;
    // Another build's folder, whose start-up child and program run in alternate rounds with these.
    QString baseline;

    QString baselineStartupProgram() const;
    QString baselineProgram() const;

    // Twice smaller, the default, twice and four times larger.
    QVector<int> addonGrowthSizes() const;
    QVector<int> entryGrowthSizes() const;
    int growthRepetitions() const { return qMax(3, repetitions / 3); }

    // False with a message when the command line asks for something impossible.
    static bool parse(const QStringList &arguments, BenchOptions *options, QString *error);
};

#endif // ORVANE_BENCH_BENCHOPTIONS_H
