// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/StartupProbe.h"

#include "app/Constants.h"
#include "bench/MonotonicClock.h"
#include "model/CatalogueCache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSettings>
#include <QTimer>

namespace {
// Launches the child program with a mode, a private settings folder and one argument, then turns
// the tagged lines it prints into a Run. The constructor fills the folder once, and all launches
// share it, so a cache prepared there is in place for a later cached start. Both run() overloads
// pick the mode and go through launch(), then refuse a result that lacks the figures their kind of
// run must deliver.
constexpr int childTimeoutMs = 120000;
} // namespace

StartupProbe::StartupProbe(const QString &program, const SettingsMap &settings)
    : program(program)
{
    // The child points QSettings at this folder; on Linux the native format then looks for
    // organization/application.conf, which is INI text, hence IniFormat here.
    const QString file = settingsFolder.path() + QDir::separator() + settingsOrganization + QDir::separator()
        + settingsApplication + QStringLiteral(".conf");
    QSettings config(file, QSettings::IniFormat);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        config.setValue(it.key(), it.value());
    }
    config.sync();
}

StartupProbe::Run StartupProbe::run(Window window, const QString &baseUrl)
{
    const QString mode = window == Window::Bare ? QStringLiteral("bare")
        : window == Window::Empty               ? QStringLiteral("empty")
        : window == Window::CachedList          ? QStringLiteral("cached")
                                                : QStringLiteral("list");
    Run result = launch(mode, baseUrl);
    // An exit code of 0 is not enough: a child that could not read its memory figures prints the
    // tag with no value, which parses as 0.
    if (result.ok && (result.peakKb <= 0 || result.keptBytes <= 0)) {
        result.ok = false;
        result.error = QStringLiteral("the start-up child reported no peak memory or memory kept");
    }
    return result;
}

StartupProbe::Run StartupProbe::run(Work work, const QString &argument)
{
    const QString mode = work == Work::Transfer ? QStringLiteral("fetch")
        : work == Work::Parse                   ? QStringLiteral("parse")
                                                : QStringLiteral("load");
    Run result = launch(mode, argument);
    // The child prints four decimals, so work below 0.00005 ms arrives as 0.0000 and is refused
    // too.
    if (result.ok && result.workMs <= 0.0) {
        result.ok = false;
        result.error = QStringLiteral("the start-up child reported no time for its work (%1)").arg(mode);
    }
    return result;
}

StartupProbe::Run StartupProbe::launch(const QString &mode, const QString &argument)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments({mode, settingsFolder.path(), argument});
    // Only standard output is parsed; the child's error messages go straight to this process's
    // standard error.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // The parent's event loop must keep running: it serves the catalogue the child asks for.
    QEventLoop loop;
    QElapsedTimer timer;
    double ms = 0.0;
    QObject::connect(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, [&]() {
        // A fallback for the modes that print no READY line; where there is one, its time replaces
        // this one.
        ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
        loop.quit();
    });
    QObject::connect(&child, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        // A program that fails to start never emits finished(), so the loop has to be ended here.
        if (error == QProcess::FailedToStart) {
            loop.quit();
        }
    });
    // Longer than the child's own 90 s watchdog, so a stuck child normally ends itself with exit
    // code 4 first.
    QTimer::singleShot(childTimeoutMs, &loop, &QEventLoop::quit);
    timer.start();
    const qint64 startNs = monotonicNs();
    child.start();
    loop.exec();

    Run result;
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        result.error = QStringLiteral("the start-up child did not finish (%1)").arg(mode);
        return result;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        result.error
            = QStringLiteral("the start-up child failed (%1, exit code %2)").arg(mode).arg(child.exitCode());
        return result;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray value = line.mid(line.indexOf(' ') + 1).trimmed();
        if (line.startsWith("VmHWM ")) {
            result.peakKb = value.toLongLong();
        } else if (line.startsWith("KEPT ")) {
            result.keptBytes = value.toLongLong();
        } else if (line.startsWith("WORK ")) {
            result.workMs = value.toDouble();
        } else if (line.startsWith("MARK ")) {
            // With startNs at 2000000, "MARK built 5000000" leaves "built 5000000" as the value
            // and stores 3.0 ms under "built".
            const QList<QByteArray> fields = value.split(' ');
            result.marks.insert(QString::fromUtf8(fields.value(0)),
                                static_cast<double>(fields.value(1).toLongLong() - startNs) / 1.0e6);
        } else if (line.startsWith("READY ")) {
            // The start ends when the child is ready; its exit is not part of it.
            ms = static_cast<double>(value.toLongLong() - startNs) / 1.0e6;
        }
    }
    result.ok = true;
    result.ms = ms;
    return result;
}

QString StartupProbe::prepareCache(const QByteArray &document) const
{
    // Must match the child's cached mode, which sets XDG_CACHE_HOME to the cache folder inside the
    // settings folder.
    const QString path = settingsFolder.path() + QStringLiteral("/cache/") + settingsOrganization
        + QStringLiteral("/catalogue.bin");
    return CatalogueCache::write(CatalogueCopy::fromJson(document), path) ? path : QString();
}
