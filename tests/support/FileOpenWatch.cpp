// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileOpenWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

// Lets inotify queue the open events of one path and tallies them on demand. The constructor opens
// a non-blocking descriptor and adds the watch, opens() drains the queue into a running total, and
// the destructor closes the descriptor.
FileOpenWatch::FileOpenWatch(const QString &path)
    : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    , watch(fd < 0 ? -1 : inotify_add_watch(fd, path.toLocal8Bit().constData(), IN_OPEN))
{
}

FileOpenWatch::~FileOpenWatch()
{
    if (fd >= 0) {
        ::close(fd);
    }
}

int FileOpenWatch::opens()
{
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    // An empty queue makes the read fail instead of wait, which ends the loop.
    while (fd >= 0 && (length = ::read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            count += (event->mask & IN_OPEN) ? 1 : 0;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return count;
}
