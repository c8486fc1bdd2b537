// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_UNPACKCHECK_H
#define ORVANE_UNPACKCHECK_H

#include "operations/CommandRunner.h"

#include <QString>

// Why an unpacked addon folder must not be put in place, in a player's words, or an empty text
// when it may: only a clean extract that produced a filled folder without links is trusted.
QString unpackProblem(const CommandResult &extract, const QString &unpackedFolder, const QString &name);

// Why the zip archive must not be unpacked at all, or an empty text: it is no readable zip, or
// its own directory goes beyond ZipLimits::current().
QString zipArchiveProblem(const QString &archivePath);

#endif // ORVANE_UNPACKCHECK_H
