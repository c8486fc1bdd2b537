// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDLINE_H
#define ORVANE_COMMANDLINE_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>

// The program name as started, without its folders.
QString programNameFrom(const QString &argument0);

// The options and what they do, as --help lists them.
QString commandLineUsage(const QString &programName);

// Writes the bytes to the stream and flushes it, so that a reader sees each part as it comes.
void writeAndFlush(std::FILE *stream, const QByteArray &bytes);

// The whole answer to a command line of at least two elements; only the first argument counts.
QString commandLineAnswer(const QStringList &arguments);

#endif // ORVANE_COMMANDLINE_H
