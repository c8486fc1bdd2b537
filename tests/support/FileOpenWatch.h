// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_FILEOPENWATCH_H
#define ORVANE_TEST_FILEOPENWATCH_H

#include <QString>

// Counts how often a file is opened, by anyone, from the moment the watch starts (inotify).
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &path);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    bool isValid() const { return watch >= 0; }
    int opens();

private:
    const int fd;
    const int watch;
    int count = 0;
};

#endif // ORVANE_TEST_FILEOPENWATCH_H
