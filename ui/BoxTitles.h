// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BOXTITLES_H
#define ORVANE_BOXTITLES_H

#include <QString>

// The titles of the window's boxes. They were written for the list and keep its translations.
class BoxTitles
{
public:
    static QString info();
    static QString fatal();
};

#endif // ORVANE_BOXTITLES_H
