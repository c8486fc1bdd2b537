// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_STARTUPPROBE_H
#define ORVANE_BENCH_STARTUPPROBE_H

#include "settings/SettingsMap.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Starts the start-up child in a settings folder of its own and times it from the start of
// the process to its end, while this process keeps serving the catalogue; or has it do one
// piece of work cold and report how long that took.
class StartupProbe
{
public:
    // A bare Qt main window, the program's main window with no list yet, or the program until its list is
    // filled, downloading the catalogue or reading the cached copy.
    enum class Window { Bare, Empty, InstalledList, CachedList };
    // One download of the catalogue, one QJsonDocument parse of its file, or one load of its file
    // into the list model as a download would hand it over.
    enum class Work { Transfer, Parse, Load };

    struct Run
    {
        bool ok = false;
        double ms = 0.0;
        qint64 peakKb = 0;
        // What stays resident (the proportional set size) once the start is over and the
        // allocator has given back what it can.
        qint64 keptBytes = 0;
        // The work's own time, measured inside the child.
        double workMs = 0.0;
        // The points of its start the child marked, in ms since it was spawned.
        QMap<QString, double> marks;
        QString error;
    };

    StartupProbe(const QString &program, const SettingsMap &settings);

    Run run(Window window, const QString &baseUrl);
    // The argument is the catalogue's base address for a transfer, else the catalogue's file.
    Run run(Work work, const QString &argument);
    // Writes the catalogue's cached copy that a start from the cache reads; its path, or empty.
    QString prepareCache(const QByteArray &document) const;

private:
    Run launch(const QString &mode, const QString &argument);

    QString program;
    QTemporaryDir settingsFolder;
};

#endif // ORVANE_BENCH_STARTUPPROBE_H
