// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/StartupProbe.h"

#include "app/Constants.h"
#include "bench/MonotonicClock.h"
#include "model/CatalogueCache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTimer>

namespace {
constexpr int childTimeoutMs = 120000;
constexpr int transferTimeoutMs = 60000;
} // namespace

StartupProbe::StartupProbe(const QString &program, const SettingsMap &settings)
    : program(program)
{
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
    QProcess child;
    child.setProgram(program);
    const QString mode = window == Window::Bare ? QStringLiteral("bare")
        : window == Window::Empty               ? QStringLiteral("empty")
        : window == Window::CachedList          ? QStringLiteral("cached")
                                                : QStringLiteral("list");
    child.setArguments({mode, settingsFolder.path(), baseUrl});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // The parent's event loop must keep running: it serves the catalogue the child asks for.
    QEventLoop loop;
    QElapsedTimer timer;
    double ms = 0.0;
    QObject::connect(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, [&]() {
        ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
        loop.quit();
    });
    QObject::connect(&child, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            loop.quit();
        }
    });
    QTimer::singleShot(childTimeoutMs, &loop, &QEventLoop::quit);
    timer.start();
    const qint64 startNs = monotonicNs();
    child.start();
    loop.exec();

    Run result;
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        result.error = QStringLiteral("the start-up child did not finish");
        return result;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        result.error = QStringLiteral("the start-up child failed (exit code %1)").arg(child.exitCode());
        return result;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM ")) {
            result.peakKb = line.mid(6).trimmed().toLongLong();
        } else if (line.startsWith("READY ")) {
            // The start ends when the child is ready; its exit is not part of it.
            ms = static_cast<double>(line.mid(6).trimmed().toLongLong() - startNs) / 1.0e6;
        }
    }
    result.ok = result.peakKb > 0;
    result.ms = ms;
    if (!result.ok) {
        result.error = QStringLiteral("the start-up child reported no peak memory");
    }
    return result;
}

QString StartupProbe::prepareCache(const QByteArray &document) const
{
    const QString path = settingsFolder.path() + QStringLiteral("/cache/") + settingsOrganization
        + QStringLiteral("/catalogue.bin");
    return CatalogueCache::write(CatalogueCopy::fromJson(document), path) ? path : QString();
}

double StartupProbe::transferMs(const QUrl &url)
{
    QNetworkAccessManager manager;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *const reply = manager.get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(transferTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
    const bool ok
        = reply->isFinished() && reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
    reply->abort();
    delete reply;
    return ok ? ms : -1.0;
}
