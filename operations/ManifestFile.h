// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_MANIFESTFILE_H
#define ORVANE_MANIFESTFILE_H

#include <QByteArray>
#include <QString>

// The most of a manifest that is read; the game's own are a few KB. What lies beyond is
// treated as absent, so a huge file cannot fill the memory at every start.
constexpr qint64 manifestReadBound = 1 << 20;

// A regular file, links followed: a named pipe, a socket or a device is never a manifest.
bool isRegularFile(const QString &path);

// Reads at most manifestReadBound bytes of the regular file at path, up to the end of the last
// whole line when the file is longer. Nothing else is opened, and the opening never waits: a
// named pipe put in its place would hold the thread for good. False when it is no readable
// regular file.
bool readManifestPrefix(const QString &path, QByteArray *content);

// True when the regular file at path is longer than what is read of a manifest.
bool isBeyondManifestBound(const QString &path);

#endif // ORVANE_MANIFESTFILE_H
