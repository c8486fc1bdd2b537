// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FifoTrap.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool makeFifo(const QString &path)
{
    return mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
}
} // namespace

FifoTrap::FifoTrap()
    : fifoPath(dir.filePath(QStringLiteral("trap.fifo")))
    , made(dir.isValid() && makeFifo(fifoPath))
    , watcher([this] { watch(); })
{
}

FifoTrap::FifoTrap(const QString &path)
    : fifoPath(path)
    , made(makeFifo(fifoPath))
    , watcher([this] { watch(); })
{
}

FifoTrap::~FifoTrap()
{
    stopping = true;
    watcher.join();
}

void FifoTrap::watch()
{
    const QByteArray name = fifoPath.toLocal8Bit();
    while (!stopping) {
        // Without a reader a non-blocking open for writing fails at once; with one it succeeds,
        // and closing again ends the reader's wait with end of file.
        const int fd = made ? ::open(name.constData(), O_WRONLY | O_NONBLOCK) : -1;
        if (fd >= 0) {
            ++seen;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
