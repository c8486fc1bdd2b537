// The benchmark: prints the Markdown tables of one run on standard output.
#include "bench/BenchOptions.h"
#include "bench/Benchmark.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // It always runs headless: the measures must not depend on a desktop being there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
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
