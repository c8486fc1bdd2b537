// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDRUNNER_H
#define ORVANE_COMMANDRUNNER_H

#include <QString>
#include <QStringList>

// How an external command ended; only a normal exit with status 0 counts as clean.
struct CommandResult
{
    bool started = false;
    bool finished = false; // ended by itself, not killed
    int exitCode = -1;
    QString output;
    QString errors;

    bool succeeded() const { return started && finished && exitCode == 0; }
};

// A command template as program and arguments: split at every run of blanks or tabs, so that
// a stray blank at either end or between two words gives no empty argument.
QStringList splitAtWhitespace(const QString &command);

// A relative name as an archiver must see it: tar, zip and unzip read a leading "-" as an
// option, and unzip has no working "--", so such a name gets a "./" in front.
QString commandLineName(const QString &name);

#endif // ORVANE_COMMANDRUNNER_H
