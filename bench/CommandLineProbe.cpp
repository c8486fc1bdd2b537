// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/CommandLineProbe.h"

#include "app/Constants.h"
#include "bench/MonotonicClock.h"
#include "model/CatalogueCache.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

namespace {
// Prepares a temporary home folder, starts a program in it as a child process, and captures how
// long it ran, its exit status and its output. The constructor writes the settings file and
// prepareCache() the catalogue file at paths that match the XDG folders run() hands the child, so
// both sides must change together. Call prepareCache() before a run() that should find the
// catalogue. Runs share one home, so files a child leaves there are still present for the next
// run.
constexpr int childTimeoutMs = 120000;
} // namespace

CommandLineProbe::CommandLineProbe(const QString &program, const SettingsMap &settings,
                                   const QString &baseUrl)
    : program(program)
    , baseUrl(baseUrl)
{
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    const QString file = home.path() + QStringLiteral("/.config/") + settingsOrganization + QDir::separator()
        + settingsApplication + QStringLiteral(".conf");
    QSettings config(file, QSettings::IniFormat);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        config.setValue(it.key(), it.value());
    }
    // Forces the settings onto disk now, since another process can see them only there.
    config.sync();
}

bool CommandLineProbe::prepareCache(const CatalogueCopy &copy) const
{
    const QString path
        = home.path() + QStringLiteral("/.cache/") + settingsOrganization + QStringLiteral("/catalogue.bin");
    return CatalogueCache::write(copy, path);
}

CommandLineProbe::Run CommandLineProbe::run(const QStringList &arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    // The single-instance guard keeps its keys there.
    environment.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("ORVANE_CATALOGUE_BASE_URL"), baseUrl);
    // Its messages are compared, untranslated.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // The server answers on a thread of its own, so this thread may wait.
    const qint64 startNs = monotonicNs();
    child.start(program, arguments);
    Run result;
    // False means the child failed to start or ran past 120000 ms, two minutes. Then ok stays
    // false, ms 0 and status -1, and error names the command.
    if (!child.waitForFinished(childTimeoutMs)) {
        child.kill();
        child.waitForFinished();
        result.error = QStringLiteral("%1 %2 did not finish").arg(program, arguments.join(QLatin1Char(' ')));
        return result;
    }
    result.ms = static_cast<double>(monotonicNs() - startNs) / 1.0e6;
    // A crashed child gives status -1 although ok still becomes true, so ok alone does not mean
    // success.
    result.status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.out = child.readAllStandardOutput();
    result.err = child.readAllStandardError();
    result.ok = true;
    return result;
}
