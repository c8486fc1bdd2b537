// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// The benchmark: prints the Markdown tables of one run on standard output.
#include "bench/BenchOptions.h"
#include "bench/Benchmark.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    // It always runs headless: the measures must not depend on a desktop being there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Each start measured is a first start unless it says otherwise: no copy of the catalogue is
    // taken from, or left in, the user's own cache folder.
    const QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    QApplication app(argc, argv);
    BenchOptions options;
    QString error;
    if (!BenchOptions::parse(app.arguments(), &options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    Benchmark benchmark(options);
    if (!benchmark.run(&error)) {
        std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
