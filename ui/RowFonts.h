// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ROWFONTS_H
#define ORVANE_ROWFONTS_H

class QWidget;

// Loads, shapes and draws once, off screen, the faces the list's rows are painted in, so that the
// first paint of a filled list does not pay for them. The window does it while it waits for the
// catalogue.
void prepareRowFonts(const QWidget *view);

// Reads the system's font list on a worker: the first widget needs it, and this thread has the
// catalogue to read before it builds one. Text waits on the list until it is there.
void readFontListSoon();

#endif // ORVANE_ROWFONTS_H
