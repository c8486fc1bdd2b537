// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// The start-up child of the benchmark: shows the main window over the settings folder it is
// given and ends as soon as the installed list is filled; as the floors, it shows a bare Qt
// main window, or the program's main window while its catalogue has not come, and ends once
// it is on screen. Each way it prints its peak resident memory.
#include "app/Constants.h"
#include "bench/MonotonicClock.h"
#include "model/QAddonListModel.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int watchdogMs = 90000;

QByteArray peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0);
        }
    }
    return {};
}

void reportAndQuit()
{
    // What arrived last still has to reach the screen before the process counts as done.
    QCoreApplication::processEvents();
    const QByteArray line
        = "READY " + QByteArray::number(monotonicNs()) + "\nVmHWM " + peakResidentKb() + "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

int showBareWindow()
{
    QMainWindow window;
    window.setCentralWidget(new QTreeView(&window));
    window.statusBar();
    window.resize(1000, 700);
    window.show();
    QTimer::singleShot(0, &window, &reportAndQuit);
    return QApplication::exec();
}

int showEmptyMainWindow()
{
    MainWindow window;
    window.show();
    QTimer::singleShot(0, &window, &reportAndQuit);
    return QApplication::exec();
}

int showInstalledList()
{
    MainWindow window;
    QAddonListModel *const model = window.findChild<QAddonListModel *>();
    if (!model) {
        std::fputs("the main window holds no addon list model\n", stderr);
        return 3;
    }
    QObject::connect(model, &QAddonListModel::addonsListChanged, &window, &reportAndQuit,
                     Qt::QueuedConnection);
    // From the cache the list is filled before the window is built to the end.
    if (model->rowCount() > 0) {
        QTimer::singleShot(0, &window, &reportAndQuit);
    }
    window.show();
    return QApplication::exec();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fputs(
            "usage: orvane_bench_startup bare|empty|list|cached <settings folder> <catalogue base address>\n",
            stderr);
        return 2;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, arguments.at(2));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, arguments.at(2));
    setCatalogueBaseUrl(arguments.at(3));
    // Every start measured here is a first start, but for a start from the cache the parent
    // has prepared in the settings folder: no other cached catalogue is there to be read.
    const QString mode = arguments.at(1);
    const QTemporaryDir cacheHome;
    const bool cached = mode == QLatin1String("cached");
    qputenv("XDG_CACHE_HOME",
            QFile::encodeName(cached ? arguments.at(2) + QStringLiteral("/cache") : cacheHome.path()));

    // A child that never sees its list must not outlive the benchmark.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        std::fputs("the installed list never arrived\n", stderr);
        std::exit(4);
    });
    watchdog.start(watchdogMs);

    if (mode == QLatin1String("bare")) {
        return showBareWindow();
    }
    return mode == QLatin1String("empty") ? showEmptyMainWindow() : showInstalledList();
}
