// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INHERITEDSIGNALS_H
#define ORVANE_INHERITEDSIGNALS_H

#include <csignal>
#include <vector>

// The signal dispositions and mask the program was started with. Qt ignores SIGPIPE for its
// sockets, and an ignored signal or a blocked one outlives exec: the command run in the
// program's place must start as it would have without Orvane in between.
class InheritedSignals
{
public:
    // Reads them; to be made before Qt is started.
    InheritedSignals();

    // Puts them back for the calling thread, just before exec.
    void restore() const;

private:
    sigset_t mask;
    std::vector<bool> ignored;
};

#endif // ORVANE_INHERITEDSIGNALS_H
