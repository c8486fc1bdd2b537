// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_CATALOGUEBODIES_H
#define ORVANE_TEST_CATALOGUEBODIES_H

#include <QByteArray>
#include <QVector>

// Catalogue documents to read: generated ones shaped like the service's, and hostile ones (wrong
// types, missing and repeated keys, nesting, huge counts, bad UTF-8, escapes, surrogates, numbers
// and strings in each other's place, broken structure).
namespace CatalogueBodies {
struct Body
{
    QByteArray name;
    QByteArray bytes;
};

// A catalogue of that many entries, the same for the same seed.
QByteArray realistic(int entries, quint32 seed = 1);
// The same document with every character beyond ASCII written as a \u escape, as PHP writes it.
QByteArray asciiEscaped(const QByteArray &body);
QVector<Body> all();
} // namespace CatalogueBodies

#endif // ORVANE_TEST_CATALOGUEBODIES_H
