// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_FIFOTRAP_H
#define ORVANE_TEST_FIFOTRAP_H

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

// A FIFO that nothing may open, in a temporary folder or at a path of the test's choosing.
// Opening a FIFO for reading waits for a writer, so a program that does would hang the test; a
// thread plays the writer instead: it counts every reader and lets it go at once with an empty
// read.
class FifoTrap
{
public:
    FifoTrap();
    explicit FifoTrap(const QString &path);
    ~FifoTrap();
    FifoTrap(const FifoTrap &) = delete;
    FifoTrap &operator=(const FifoTrap &) = delete;

    bool isValid() const { return made; }
    QString path() const { return fifoPath; }
    // How many times the FIFO has been opened for reading so far.
    int readers() const { return seen; }

private:
    void watch();

    QTemporaryDir dir;
    const QString fifoPath;
    const bool made;
    std::atomic<int> seen{0};
    std::atomic<bool> stopping{false};
    std::thread watcher;
};

#endif // ORVANE_TEST_FIFOTRAP_H
