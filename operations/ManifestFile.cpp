// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/ManifestFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool regularStatus(const QString &path, struct stat *status)
{
    return ::stat(QFile::encodeName(path).constData(), status) == 0 && S_ISREG(status->st_mode);
}

// Fills content from the open file up to its size, or less where the file ends sooner.
bool readUpTo(int fd, QByteArray *content)
{
    qint64 filled = 0;
    while (filled < content->size()) {
        const ssize_t count
            = ::read(fd, content->data() + filled, static_cast<size_t>(content->size() - filled));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    content->resize(static_cast<int>(filled));
    return true;
}
} // namespace

bool isRegularFile(const QString &path)
{
    struct stat status;
    return regularStatus(path, &status);
}

bool readManifestPrefix(const QString &path, QByteArray *content)
{
    struct stat status;
    if (!regularStatus(path, &status)) {
        return false;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The path may have been replaced between the look and the opening.
    struct stat opened;
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    QByteArray bytes;
    if (regular) {
        bytes.resize(static_cast<int>(qBound<qint64>(0, opened.st_size, manifestReadBound)));
    }
    const bool read = regular && readUpTo(fd, &bytes);
    ::close(fd);
    if (!read) {
        return false;
    }
    // A line cut at the bound is not what its author wrote.
    if (opened.st_size > manifestReadBound) {
        bytes.truncate(qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
    }
    *content = std::move(bytes);
    return true;
}

bool isBeyondManifestBound(const QString &path)
{
    struct stat status;
    return regularStatus(path, &status) && status.st_size > manifestReadBound;
}
