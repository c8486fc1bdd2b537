// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FILEREPLACING_H
#define ORVANE_FILEREPLACING_H

#include <QString>

// Puts a copy of source in place of target and keeps the file it replaces as keptAs (an older
// file of that name goes). Each file is written completely beside its name before it is
// renamed over it, so target is never missing and on failure is as it was.
bool replaceFileKeeping(const QString &source, const QString &target, const QString &keptAs);

#endif // ORVANE_FILEREPLACING_H
