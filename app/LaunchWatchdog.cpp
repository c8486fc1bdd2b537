// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/LaunchWatchdog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Forks a child for the work and holds the parent back until that child is gone. commandIndex
// finds where the command begins, timeLimit reads the seconds given before it, and split forks
// with that limit. The two processes share a pipe that carries no data: its closing is the
// message.
bool watchedChild = false;

long long nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The child holds the pipe's only write end, closed on exec, so the read end hangs up when the
// child ends in any way; false when the time is up first.
bool waitForHangUp(int fd, int milliseconds)
{
    // A fixed deadline keeps the total wait right when a signal interrupts poll and the loop
    // starts over.
    const long long deadline = nowMs() + milliseconds;
    for (;;) {
        const long long left = deadline - nowMs();
        if (left <= 0) {
            return false;
        }
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready != 0) {
            char byte = 0;
            // Nothing is ever written: a read that returns is the end.
            if (read(fd, &byte, 1) <= 0 || ready < 0) {
                return true;
            }
        }
    }
}

void watch(pid_t child, int fd, int seconds)
{
    if (!waitForHangUp(fd, seconds * 1000)) {
        kill(child, SIGTERM);
        if (!waitForHangUp(fd, LaunchWatchdog::graceSeconds * 1000)) {
            kill(child, SIGKILL);
        }
    }
    // The child is reaped in every case, so split returns to the parent only after it has ended.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
}
} // namespace

int LaunchWatchdog::commandIndex(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            // A "--" with nothing after it counts as no command.
            return i + 1 < argc ? i + 1 : 0;
        }
    }
    return 0;
}

int LaunchWatchdog::timeLimit(int argc, char **argv, int commandIndex)
{
    // The scan stops before the "--": in "orvane --time-limit 90 -- game" commandIndex is 4, end
    // is 3, and the 90 at index 2 is read.
    const int end = commandIndex > 0 ? commandIndex - 1 : argc;
    for (int i = 1; i + 1 < end; ++i) {
        if (strcasecmp(argv[i], "--time-limit") != 0) {
            continue;
        }
        char *rest = nullptr;
        const long seconds = std::strtol(argv[i + 1], &rest, 10);
        // Values such as "90s", 0 or 86401 are passed over, and the scan goes on.
        if (rest != argv[i + 1] && *rest == '\0' && seconds >= 1 && seconds <= 24 * 3600) {
            return static_cast<int>(seconds);
        }
    }
    return defaultTimeLimit;
}

LaunchWatchdog::Role LaunchWatchdog::split(int timeLimitSeconds)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return Role::Alone;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return Role::Alone;
    }
    if (child == 0) {
        close(fds[0]);
        // Set after the fork, so the parent's copy stays false. The write end stays open here
        // until the child ends.
        watchedChild = true;
        return Role::Child;
    }
    // With its own copy of the write end open, the parent would never see the hang-up.
    close(fds[1]);
    watch(child, fds[0], timeLimitSeconds);
    close(fds[0]);
    return Role::Parent;
}

bool LaunchWatchdog::isWatchedChild()
{
    return watchedChild;
}
