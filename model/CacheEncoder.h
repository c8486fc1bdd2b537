// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CACHEENCODER_H
#define ORVANE_CACHEENCODER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Lays out values exactly as a QDataStream of version Qt_5_15 writes them, big-endian, into
// memory: the stream's many small writes to a file each cost more than the bytes they carry.
class CacheEncoder
{
public:
    // Room for that many bytes is kept from the start, and kept on clear().
    explicit CacheEncoder(int capacity = 0);

    void put(quint32 value);
    void put(qint64 value);
    void put(const QByteArray &bytes);
    void put(const QString &text);
    void put(const QStringList &texts);

    const QByteArray &bytes() const { return encoded; }
    void clear() { encoded.resize(0); }

private:
    QByteArray encoded;
};

#endif // ORVANE_CACHEENCODER_H
