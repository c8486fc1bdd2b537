// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CACHEDECODER_H
#define ORVANE_CACHEDECODER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Reads back what CacheEncoder lays out, from the rest of a device, trusting none of its
// lengths and counts: each is checked against the bytes left before anything is allocated for
// it. After one failure every read fails.
class CacheDecoder
{
public:
    explicit CacheDecoder(QIODevice *device);

    bool get(quint32 &value);
    bool get(qint64 &value);
    bool get(QByteArray &bytes);
    bool get(QString &text);
    bool get(QStringList &texts);

    qint64 bytesLeft() const { return remaining; }

private:
    bool take(char *into, qint64 size);
    // Reads a length; false for one the bytes left cannot hold, or that is not a whole number
    // of units. isNull tells the null mark apart.
    bool getLength(qint64 &length, qint64 unitBytes, bool &isNull);

    QIODevice *device;
    qint64 remaining;
    bool failed = false;
};

#endif // ORVANE_CACHEDECODER_H
