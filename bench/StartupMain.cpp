// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// The start-up child of the benchmark: shows the main window over the settings folder it is
// given and ends as soon as the installed list is filled and painted; as the floors, it shows a
// bare Qt main window, or the program's main window while its catalogue has not come, and ends
// once its list is painted. Work the window holds until after that paint is not part of the
// start, but has its turn before the child prints its peak resident memory and, once its workers
// are idle, the memory it keeps. Its other modes each do one piece of work cold, in a fresh process, and
// print how long that took: download the catalogue, parse its file with QJsonDocument, or hand
// its file to the list model as a download would.
#include "app/Constants.h"
#include "bench/ListAssembly.h"
#include "bench/MonotonicClock.h"
#include "bench/Samples.h"
#include "model/QAddonListModel.h"
#include "settings/SettingsMap.h"
#include "ui/FirstPaint.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <utility>

namespace {
constexpr int watchdogMs = 90000;

void printLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A point of the start the parent sets against the moment it spawned this process.
void mark(const char *name)
{
    printLine(QByteArray("MARK ") + name + ' ' + QByteArray::number(monotonicNs()));
}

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

// What stays resident once the allocator has given back all it can: the process's proportional
// set size, so that a mapped file counts as much as the heap, and shared libraries by their share.
QByteArray keptMemoryBytes()
{
    malloc_trim(0);
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> lines = rollup.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("Pss:")) {
            return QByteArray::number(line.mid(4).trimmed().split(' ').value(0).toLongLong() * 1024);
        }
    }
    return {};
}

void reportKeptAndQuit()
{
    // Work handed to the workers at start-up, and objects left for deletion, are part of the
    // start; what they free does not count as kept.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    printLine("KEPT " + keptMemoryBytes());
    QCoreApplication::exit(0);
}

void reportAndQuit()
{
    printLine("READY " + QByteArray::number(monotonicNs()));
    // What the window held until its list was painted.
    QCoreApplication::processEvents();
    mark("settled");
    printLine("VmHWM " + peakResidentKb());
    QTimer::singleShot(0, &reportKeptAndQuit);
}

// The start is over once the list's next paint is: installed last, this watch reports before
// any work the window held for that paint.
void reportWhenPainted(const QAbstractItemView &list)
{
    FirstPaint::call(list.viewport(), &reportAndQuit);
}

QTreeView *addonList(const QWidget &window)
{
    return window.findChild<QTreeView *>(QStringLiteral("addonTreeView"));
}

int showBareWindow()
{
    QMainWindow window;
    auto *const list = new QTreeView(&window);
    window.setCentralWidget(list);
    window.statusBar();
    window.resize(1000, 700);
    window.show();
    reportWhenPainted(*list);
    return QApplication::exec();
}

int showEmptyMainWindow()
{
    MainWindow window;
    mark("built");
    window.show();
    mark("shown");
    QTreeView *const list = addonList(window);
    if (!list) {
        std::fputs("the main window holds no addon list\n", stderr);
        return 3;
    }
    reportWhenPainted(*list);
    return QApplication::exec();
}

int showInstalledList()
{
    MainWindow window;
    mark("built");
    QAddonListModel *const model = window.findChild<QAddonListModel *>();
    QTreeView *const list = addonList(window);
    if (!model || !list) {
        std::fputs("the main window holds no addon list model\n", stderr);
        return 3;
    }
    // The rows reach the model while the window is shown: its next paint shows them.
    bool watched = false;
    QObject::connect(model, &QAddonListModel::addonsListChanged, &window, [list, &watched] {
        mark("rows");
        if (!std::exchange(watched, true)) {
            reportWhenPainted(*list);
        }
    });
    const bool filled = model->rowCount() > 0;
    window.show();
    mark("shown");
    if (filled && !std::exchange(watched, true)) {
        reportWhenPainted(*list);
    }
    return QApplication::exec();
}

int reportWork(double ms)
{
    printLine("WORK " + QByteArray::number(ms, 'f', 4));
    return 0;
}

// One download of the catalogue from the parent's server, the first of this process.
int fetchCatalogue()
{
    QNetworkAccessManager manager;
    QEventLoop loop;
    QByteArray body;
    bool ok = false;
    const double ms = Samples::timeMs([&]() {
        QNetworkReply *const reply = manager.get(QNetworkRequest(QUrl(fileListUrl)));
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply]() {
            ok = reply->error() == QNetworkReply::NoError;
            body = reply->readAll();
            reply->deleteLater();
            loop.quit();
        });
        loop.exec();
    });
    if (!ok || body.isEmpty()) {
        std::fputs("the catalogue transfer failed\n", stderr);
        return 5;
    }
    return reportWork(ms);
}

QByteArray readDocument(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int parseDocument(const QByteArray &document)
{
    // The tree outlives the timing, as the stored catalogue does.
    QJsonDocument parsed;
    const double ms = Samples::timeMs([&]() { parsed = QJsonDocument::fromJson(document); });
    return parsed.isArray() ? reportWork(ms) : 5;
}

// The model of a window whose addon folder is empty, so that the load is the catalogue's alone.
int loadDocument(const QByteArray &document)
{
    const QTemporaryDir folders;
    SettingsMap settings = defaultSettings();
    const QString base = folders.path() + QDir::separator();
    settings.insert(QStringLiteral("addonFolderPath"), base + QStringLiteral("AddOns"));
    settings.insert(QStringLiteral("backupPath"), base + QStringLiteral("Backups"));
    settings.insert(QStringLiteral("savedVarsPath"), base + savedVariablesDirName);
    QDir().mkpath(base + QStringLiteral("AddOns"));
    QDir().mkpath(base + savedVariablesDirName);
    const ListAssembly lists(settings);
    const double ms = Samples::timeMs([&]() { lists.loadCatalogue(document); });
    return lists.model()->catalogueEntries().isEmpty() ? 5 : reportWork(ms);
}

int doWork(const QString &mode, const QString &argument)
{
    if (mode == QLatin1String("fetch")) {
        return fetchCatalogue();
    }
    const QByteArray document = readDocument(argument);
    if (document.isEmpty()) {
        std::fputs("the catalogue file could not be read\n", stderr);
        return 5;
    }
    return mode == QLatin1String("parse") ? parseDocument(document) : loadDocument(document);
}
} // namespace

int main(int argc, char **argv)
{
    mark("main");
    QApplication app(argc, argv);
    mark("application");
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fputs(
            "usage: orvane_bench_startup bare|empty|list|cached|fetch <settings folder> <catalogue base "
            "address>\n"
            "       orvane_bench_startup parse|load <settings folder> <catalogue file>\n",
            stderr);
        return 2;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, arguments.at(2));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, arguments.at(2));
    const QString mode = arguments.at(1);
    const bool work
        = mode == QLatin1String("fetch") || mode == QLatin1String("parse") || mode == QLatin1String("load");
    if (mode != QLatin1String("parse") && mode != QLatin1String("load")) {
        setCatalogueBaseUrl(arguments.at(3));
    }
    // Every start measured here is a first start, but for a start from the cache the parent
    // has prepared in the settings folder: no other cached catalogue is there to be read.
    const QTemporaryDir cacheHome;
    const bool cached = mode == QLatin1String("cached");
    qputenv("XDG_CACHE_HOME",
            QFile::encodeName(cached ? arguments.at(2) + QStringLiteral("/cache") : cacheHome.path()));

    // A child that never sees its list must not outlive the benchmark.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        std::fputs("the start-up child did not finish its work\n", stderr);
        std::exit(4);
    });
    watchdog.start(watchdogMs);

    if (work) {
        return doWork(mode, arguments.at(3));
    }
    if (mode == QLatin1String("bare")) {
        return showBareWindow();
    }
    return mode == QLatin1String("empty") ? showEmptyMainWindow() : showInstalledList();
}
