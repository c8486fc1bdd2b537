// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UPDATELOG_H
#define ORVANE_UPDATELOG_H

#include <QDateTime>
#include <QFile>
#include <QString>
#include <optional>

// The log of the --update-all runs, in $XDG_STATE_HOME/orvane/update-all.log (Qt 5 has no
// state location; ~/.local/state without the variable). In game mode no terminal shows the run,
// so each line is written as it comes, kept by a crash or a kill:
//   # run <time>
//   <time> TAB <game folder> TAB <what happened>
//   # end <time> updated=<n> failed=<n>
// It keeps the last 200 runs and never grows past 1 MiB.
class UpdateLog
{
public:
    struct Outcome
    {
        QDateTime endedAt;
        int updated = 0;
        int failed = 0;
    };

    static QString filePath();
    // Beside the log: the end of the run the window has shown.
    static QString shownMarkerPath();

    // Starts a run's part, dropping the oldest runs as needed; false when the log cannot be
    // written, and then the run goes on without it.
    bool begin();
    void line(const QString &folder, const QString &text);
    void end(int updated, int failed);

    // The last run that came to its end; read from the log's tail only.
    static std::optional<Outcome> lastOutcome(const QString &path = filePath());

    static constexpr int keptRuns = 200;
    static constexpr qint64 maxBytes = 1 << 20;

private:
    void write(const QByteArray &bytes);

    QFile file;
    bool full = false;
};

#endif // ORVANE_UPDATELOG_H
