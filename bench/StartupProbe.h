// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_STARTUPPROBE_H
#define ORVANE_BENCH_STARTUPPROBE_H

#include "settings/SettingsMap.h"

#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// Starts the start-up child in a settings folder of its own and times it from the start of
// the process to its end, while this process keeps serving the catalogue.
class StartupProbe
{
public:
    // A bare Qt main window, the program's main window with no list yet, or the program until its list is
    // filled, downloading the catalogue or reading the cached copy.
    enum class Window { Bare, Empty, InstalledList, CachedList };

    struct Run
    {
        bool ok = false;
        double ms = 0.0;
        qint64 peakKb = 0;
        QString error;
    };

    StartupProbe(const QString &program, const SettingsMap &settings);

    Run run(Window window, const QString &baseUrl);
    // Writes the catalogue's cached copy that a start from the cache reads; its path, or empty.
    QString prepareCache(const QByteArray &document) const;
    // One download of the address with a fresh network manager, in milliseconds; negative on failure.
    static double transferMs(const QUrl &url);

private:
    QString program;
    QTemporaryDir settingsFolder;
};

#endif // ORVANE_BENCH_STARTUPPROBE_H
