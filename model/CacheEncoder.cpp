// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CacheEncoder.h"

#include <QtEndian>

namespace {
// QDataStream's length of a null string or byte array.
constexpr quint32 nullLength = 0xffffffff;
} // namespace

// Every put() appends to the one buffer, so the order of the calls is the layout that a reader has
// to follow.
CacheEncoder::CacheEncoder(int capacity)
{
    encoded.reserve(capacity);
}

void CacheEncoder::put(quint32 value)
{
    const quint32 big = qToBigEndian(value);
    encoded.append(reinterpret_cast<const char *>(&big), sizeof big);
}

void CacheEncoder::put(qint64 value)
{
    const qint64 big = qToBigEndian(value);
    encoded.append(reinterpret_cast<const char *>(&big), sizeof big);
}

void CacheEncoder::put(const QByteArray &bytes)
{
    // A null array is put as the marker alone, so a reader can tell it from an empty one, which is
    // put as length 0.
    if (bytes.isNull()) {
        put(nullLength);
        return;
    }
    put(static_cast<quint32>(bytes.size()));
    encoded.append(bytes);
}

void CacheEncoder::put(const QString &text)
{
    if (text.isNull()) {
        put(nullLength);
        return;
    }
    // The length counts bytes, two for each UTF-16 unit: "abc" is put as 6 and then six bytes.
    const int bytes = text.size() * 2;
    put(static_cast<quint32>(bytes));
    // The old end is kept as an offset, not a pointer, because resize() may move the buffer.
    const int at = encoded.size();
    encoded.resize(at + bytes);
    qToBigEndian<quint16>(text.utf16(), text.size(), encoded.data() + at);
}

void CacheEncoder::put(const QStringList &texts)
{
    put(static_cast<quint32>(texts.size()));
    for (const QString &text : texts) {
        put(text);
    }
}
