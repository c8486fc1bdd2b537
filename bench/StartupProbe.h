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
    enum class Window { Empty, InstalledList };

    struct Run
    {
        bool ok = false;
        double ms = 0.0;
        qint64 peakKb = 0;
        QString error;
    };

    StartupProbe(const QString &program, const QString &baseUrl, const SettingsMap &settings);

    Run run(Window window);
    // One download of the address with a fresh network manager, in milliseconds; negative on failure.
    static double transferMs(const QUrl &url);

private:
    QString program;
    QString baseUrl;
    QTemporaryDir settingsFolder;
};

#endif // ORVANE_BENCH_STARTUPPROBE_H
