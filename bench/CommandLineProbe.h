// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_COMMANDLINEPROBE_H
#define ORVANE_BENCH_COMMANDLINEPROBE_H

#include "model/CatalogueCopy.h"
#include "settings/SettingsMap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the program's command line in a home of its own, with no display, the catalogue service
// at the given address and, once prepareCache() has written it, a kept copy of the catalogue;
// times each run from its start to its end.
class CommandLineProbe
{
public:
    struct Run
    {
        bool ok = false;
        double ms = 0.0;
        int status = -1;
        QByteArray out;
        QByteArray err;
        QString error;
    };

    CommandLineProbe(const QString &program, const SettingsMap &settings, const QString &baseUrl);

    bool prepareCache(const CatalogueCopy &copy) const;
    Run run(const QStringList &arguments) const;

private:
    QString program;
    QString baseUrl;
    QTemporaryDir home;
};

#endif // ORVANE_BENCH_COMMANDLINEPROBE_H
