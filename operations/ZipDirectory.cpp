// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/ZipDirectory.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <limits>

namespace {
const quint32 endSignature = 0x06054b50;
const quint32 zip64LocatorSignature = 0x07064b50;
const quint32 zip64EndSignature = 0x06064b50;
const quint32 entrySignature = 0x02014b50;
const int endSize = 22;
const int maxCommentSize = 0xffff;
const int zip64LocatorSize = 20;
const int zip64EndSize = 56;
const int entrySize = 46;
const quint16 zip64ExtraId = 0x0001;
// A 32-bit size with all bits set means that the real one is in the ZIP64 extra field.
const quint64 zip64Escape = 0xffffffffu;

template <typename T> T littleEndian(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

quint64 saturatingSum(quint64 a, quint64 b)
{
    const quint64 most = std::numeric_limits<quint64>::max();
    return a > most - b ? most : a + b;
}

QByteArray readAt(QFile &file, qint64 offset, qint64 size)
{
    return file.seek(offset) ? file.read(size) : QByteArray();
}

// The extra field holds the 64-bit sizes, in this order, of those whose header field is escaped.
// Without one the header values stand, which only makes the archive look larger.
void readZip64Sizes(const QByteArray &extra, quint64 *unpacked, quint64 *packed)
{
    const bool unpackedEscaped = *unpacked == zip64Escape;
    const bool packedEscaped = *packed == zip64Escape;
    for (int at = 0; (unpackedEscaped || packedEscaped) && at + 4 <= extra.size();) {
        const int data = at + 4;
        const int end = data + littleEndian<quint16>(extra, at + 2);
        if (end > extra.size()) {
            return;
        }
        if (littleEndian<quint16>(extra, at) == zip64ExtraId) {
            int field = data;
            if (unpackedEscaped && field + 8 <= end) {
                *unpacked = littleEndian<quint64>(extra, field);
                field += 8;
            }
            if (packedEscaped && field + 8 <= end) {
                *packed = littleEndian<quint64>(extra, field);
            }
            return;
        }
        at = end;
    }
}
} // namespace

ZipDirectory::ZipDirectory(const QString &path)
{
    QFile file(path);
    Location location;
    readable = file.open(QIODevice::ReadOnly) && findDirectory(file, &location) && walk(file, location);
    if (!readable) {
        entries = 0;
        uncompressed = 0;
        compressed = 0;
    }
}

// The end record lies in the last 22 bytes plus at most a 64 KiB comment; as unzip does, the
// last signature whose comment fits into the file is taken.
bool ZipDirectory::findDirectory(QFile &file, Location *location)
{
    const qint64 tailSize = qMin<qint64>(file.size(), endSize + maxCommentSize);
    const qint64 tailStart = file.size() - tailSize;
    const QByteArray tail = readAt(file, tailStart, tailSize);
    if (tail.size() != tailSize) {
        return false;
    }
    for (int at = tail.size() - endSize; at >= 0; --at) {
        if (littleEndian<quint32>(tail, at) != endSignature
            || at + endSize + littleEndian<quint16>(tail, at + 20) > tail.size()) {
            continue;
        }
        location->entries = littleEndian<quint16>(tail, at + 10);
        location->size = littleEndian<quint32>(tail, at + 12);
        location->offset = littleEndian<quint32>(tail, at + 16);
        return readZip64End(file, tailStart + at, location);
    }
    return false;
}

// A ZIP64 archive has a locator right before the end record, pointing at a record with the
// 64-bit count, size and offset of the directory.
bool ZipDirectory::readZip64End(QFile &file, qint64 endRecord, Location *location)
{
    if (endRecord < zip64LocatorSize) {
        return true;
    }
    const QByteArray locator = readAt(file, endRecord - zip64LocatorSize, zip64LocatorSize);
    if (locator.size() != zip64LocatorSize || littleEndian<quint32>(locator, 0) != zip64LocatorSignature) {
        return true;
    }
    const quint64 recordOffset = littleEndian<quint64>(locator, 8);
    if (recordOffset > quint64(endRecord)) {
        return false;
    }
    const QByteArray record = readAt(file, qint64(recordOffset), zip64EndSize);
    if (record.size() != zip64EndSize || littleEndian<quint32>(record, 0) != zip64EndSignature) {
        return false;
    }
    location->entries = littleEndian<quint64>(record, 32);
    location->size = littleEndian<quint64>(record, 40);
    location->offset = littleEndian<quint64>(record, 48);
    return true;
}

// The headers are read up to the directory's end and must fill it exactly. Their number must be
// the one the end records give: unzip ignores a count that is short by a multiple of 65536 and
// unpacks every header it finds, so a forged count would hide all entries beyond it. Each header
// takes at least 46 bytes, so the walk ends within the file's size.
bool ZipDirectory::walk(QFile &file, const Location &location)
{
    const quint64 fileSize = quint64(file.size());
    if (location.offset > fileSize || location.size > fileSize - location.offset
        || !file.seek(qint64(location.offset))) {
        return false;
    }
    const qint64 end = qint64(location.offset + location.size);
    quint64 found = 0;
    while (file.pos() < end) {
        if (!readEntry(file, end)) {
            return false;
        }
        ++found;
    }
    entries = found;
    return found == location.entries;
}

bool ZipDirectory::readEntry(QFile &file, qint64 end)
{
    if (end - file.pos() < entrySize) {
        return false;
    }
    const QByteArray header = file.read(entrySize);
    if (header.size() != entrySize || littleEndian<quint32>(header, 0) != entrySignature) {
        return false;
    }
    const int nameSize = littleEndian<quint16>(header, 28);
    const int extraSize = littleEndian<quint16>(header, 30);
    const int variableSize = nameSize + extraSize + littleEndian<quint16>(header, 32);
    if (end - file.pos() < variableSize) {
        return false;
    }
    const QByteArray variable = file.read(variableSize);
    if (variable.size() != variableSize) {
        return false;
    }
    quint64 packed = littleEndian<quint32>(header, 20);
    quint64 unpacked = littleEndian<quint32>(header, 24);
    readZip64Sizes(variable.mid(nameSize, extraSize), &unpacked, &packed);
    uncompressed = saturatingSum(uncompressed, unpacked);
    compressed = saturatingSum(compressed, packed);
    return true;
}
