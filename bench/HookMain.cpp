// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// The launch hook's cost before the game starts: "orvane --update-all -- true" with ~300 addons
// and nothing new, beside "orvane --version" as the floor, against a service that answers 304
// and against one that never answers (with a short --catalogue-wait). Each run is a fresh
// process; the figure is the wall time from its start to its end, which is when true has run.
//   orvane_bench_hook ORVANE_BINARY [REPETITIONS] [ADDONS]

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "FileTools.h"
#include "model/CatalogueCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
using H = FileTools;
const QString cataloguePath = QStringLiteral("/v3/game/ESO/filelist.json");
const QByteArray etag = QByteArrayLiteral("\"bench\"");
constexpr int catalogueWait = 1;

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// A home with the addons, each up to date in the kept copy of the catalogue.
QJsonArray makeHome(const QString &root, int addons)
{
    const QString folder = root + QStringLiteral("/game/live/AddOns");
    H::writeFile(root + QStringLiteral("/home/.config/orvane/config.conf"),
                 "[General]\naddonFolderPath=" + folder.toUtf8() + "\nbackupPath=" + root.toUtf8()
                     + "/backups\n");
    QJsonArray entries;
    QList<QJsonObject> objects;
    CatalogueCopy copy;
    copy.valid = true;
    copy.etag = etag;
    for (int i = 0; i < addons; ++i) {
        const QString name = QStringLiteral("Addon%1").arg(i);
        H::writeFile(folder + '/' + name + '/' + name + ".txt", AddonFixture::manifest(name, "1.0"));
        const QJsonObject entry = AddonFixture::entry(QString::number(1000 + i), name, name, "1.0");
        entries.append(entry);
        objects.append(entry);
    }
    copy.entries = AddonFixture::read(objects);
    CatalogueCache::write(copy, root + QStringLiteral("/home/.cache/orvane/catalogue.bin"));
    QDir().mkpath(root + QStringLiteral("/tmp"));
    return entries;
}

// The wall time of one run, with this thread's loop serving the catalogue meanwhile; -1 when
// it failed.
double timedRun(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        return -1;
    }
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1;
}

struct Row
{
    const char *name;
    QStringList args;
    QString baseUrl;
    double targetOverFloor;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: orvane_bench_hook ORVANE_BINARY [REPETITIONS] [ADDONS]\n");
        return 64;
    }
    const QString program = arguments.at(1);
    const int repetitions = qMax(1, arguments.value(2, QStringLiteral("15")).toInt());
    const int addons = qMax(1, arguments.value(3, QStringLiteral("300")).toInt());

    QTemporaryDir root;
    const QJsonArray entries = makeHome(root.path(), addons);
    CatalogueServer answering;
    CatalogueServer silent;
    if (!answering.start() || !silent.start()) {
        return 1;
    }
    answering.serveVersioned(cataloguePath, QJsonDocument(entries).toJson(QJsonDocument::Compact), etag, {});
    silent.serveStall(cataloguePath);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QLatin1String(name));
    }
    const QString home = root.path() + QStringLiteral("/home");
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("TMPDIR"), root.path() + QStringLiteral("/tmp"));

    const QVector<Row> rows{
        {"orvane --version (floor)", {QStringLiteral("--version")}, answering.baseUrl(), 0},
        {"orvane --update-all -- true, service answers 304",
         {QStringLiteral("--update-all"), QStringLiteral("--"), QStringLiteral("true")},
         answering.baseUrl(),
         100},
        {"orvane --update-all --catalogue-wait 1 -- true, service never answers",
         {QStringLiteral("--update-all"), QStringLiteral("--catalogue-wait"), QString::number(catalogueWait),
          QStringLiteral("--"), QStringLiteral("true")},
         silent.baseUrl(),
         catalogueWait * 1000.0 + 100}};
    // Interleaved, so that the machine's load falls on every row alike.
    QVector<QVector<double>> samples(rows.size());
    for (int r = 0; r < repetitions; ++r) {
        for (int i = 0; i < rows.size(); ++i) {
            env.insert(QStringLiteral("ORVANE_CATALOGUE_BASE_URL"), rows.at(i).baseUrl);
            const double ms = timedRun(program, rows.at(i).args, env);
            if (ms < 0) {
                std::fprintf(stderr, "%s failed\n", rows.at(i).name);
                return 1;
            }
            samples[i].append(ms);
        }
    }
    const double floor = median(samples.at(0));
    std::printf("| Run (%d addons, %d repetitions) | Median ms | Over the floor ms | Ratio to the floor | "
                "Target over the floor ms |\n|---|---|---|---|---|\n",
                addons, repetitions);
    for (int i = 0; i < rows.size(); ++i) {
        const double value = median(samples.at(i));
        std::printf("| %s | %.1f | %.1f | %.2f | %s |\n", rows.at(i).name, value, value - floor,
                    value / floor, i == 0 ? "" : qPrintable(QString::number(rows.at(i).targetOverFloor)));
    }
    return 0;
}
