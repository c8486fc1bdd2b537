// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CacheDecoder.h"

#include <QIODevice>
#include <QtEndian>
#include <limits>

namespace {
// CacheEncoder's length of a null string or byte array.
constexpr quint32 nullLength = 0xffffffff;
// A list's every text takes at least its length.
constexpr qint64 smallestTextBytes = 4;
} // namespace

// The bytes left are counted from the device's current position, so the device must know its size
// and position. It is only borrowed and has to outlive the decoder.
CacheDecoder::CacheDecoder(QIODevice *device)
    : device(device)
    , remaining(device->size() - device->pos())
{
}

bool CacheDecoder::take(char *into, qint64 size)
{
    // The order of the tests matters: after a failure the device is no longer touched, and a size
    // above the bytes left is refused before the read. A short read counts as a failure too.
    failed = failed || size > remaining || device->read(into, size) != size;
    if (!failed) {
        remaining -= size;
    }
    return !failed;
}

bool CacheDecoder::get(quint32 &value)
{
    char bytes[sizeof value];
    if (!take(bytes, sizeof bytes)) {
        return false;
    }
    value = qFromBigEndian<quint32>(bytes);
    return true;
}

bool CacheDecoder::get(qint64 &value)
{
    char bytes[sizeof value];
    if (!take(bytes, sizeof bytes)) {
        return false;
    }
    value = qFromBigEndian<qint64>(bytes);
    return true;
}

bool CacheDecoder::getLength(qint64 &length, qint64 unitBytes, bool &isNull)
{
    quint32 value = 0;
    if (!get(value)) {
        return false;
    }
    isNull = value == nullLength;
    length = isNull ? 0 : value;
    // With 10 bytes left, a length of 7 passes for a byte array (unit 1) but fails for a text
    // (unit 2), and 12 fails for both. Assigning failed cannot hide an earlier failure, since
    // get() has just succeeded.
    failed = length > remaining || length > std::numeric_limits<int>::max() || length % unitBytes != 0;
    return !failed;
}

bool CacheDecoder::get(QByteArray &bytes)
{
    qint64 length = 0;
    bool isNull = false;
    if (!getLength(length, 1, isNull)) {
        return false;
    }
    if (isNull) {
        bytes = QByteArray();
        return true;
    }
    bytes = QByteArray(static_cast<int>(length), Qt::Uninitialized);
    return take(bytes.data(), length);
}

bool CacheDecoder::get(QString &text)
{
    qint64 length = 0;
    bool isNull = false;
    if (!getLength(length, 2, isNull)) {
        return false;
    }
    if (isNull) {
        text = QString();
        return true;
    }
    const int units = static_cast<int>(length / 2);
    text = QString(units, Qt::Uninitialized);
    if (!take(reinterpret_cast<char *>(text.data()), length)) {
        return false;
    }
    // The units are swapped in place, from the stream's big-endian order to this machine's.
    qFromBigEndian<quint16>(text.data(), units, text.data());
    return true;
}

bool CacheDecoder::get(QStringList &texts)
{
    quint32 count = 0;
    if (!get(count)) {
        return false;
    }
    // With 40 bytes left at most 10 texts can follow, so a count of 11 fails here, before
    // reserve() can ask for memory.
    failed = count > remaining / smallestTextBytes || count > std::numeric_limits<int>::max();
    if (failed) {
        return false;
    }
    texts.clear();
    texts.reserve(static_cast<int>(count));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        if (!get(text)) {
            // The texts decoded so far stay in the list, so its content counts only when the
            // result is true.
            return false;
        }
        texts.append(text);
    }
    return true;
}
