// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InheritedSignals.h"

#include <pthread.h>

// A started program has no handlers, only default and ignored signals.
InheritedSignals::InheritedSignals()
    : ignored(NSIG, false)
{
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action = {};
        ignored[signal] = sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
    }
}

// Signals the C library keeps for itself refuse a new disposition, which leaves them as they are.
void InheritedSignals::restore() const
{
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal == SIGKILL || signal == SIGSTOP) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = ignored[signal] ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}
