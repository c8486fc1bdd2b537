// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ZipBytes.h"

#include <QtEndian>
#include <zlib.h>

namespace {
// Assembles a zip archive in memory. addFile() writes each file twice: a local header with the
// packed data into entries, and a record with the offset of that header into directory. archive()
// joins the two and closes them with the end record, and changes nothing, so more files can be
// added afterwards.
const quint16 deflated = 8;
// 1980-01-01, the first day a zip header can hold.
const quint16 firstDate = 0x21;
// A Unix mode, regular file with permissions 0644, in the upper half of the external attributes.
const quint32 regularFile = 0100644u << 16;

// Zip fields are little-endian, so a quint16 of 8 becomes the bytes 08 00. Callers name the type
// because it sets the field's width; a bare literal would take four bytes.
template <typename T> void append(QByteArray *bytes, T value)
{
    char little[sizeof(T)];
    qToLittleEndian<T>(value, little);
    bytes->append(little, sizeof(T));
}

// Raw deflate, as a zip entry holds it.
QByteArray deflateRaw(const QByteArray &content)
{
    z_stream stream{};
    // Negative window bits leave out zlib's own header and checksum.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the largest size the result can have, so one call with Z_FINISH is
    // enough; the array is then cut to what was written.
    QByteArray packed(int(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(int(stream.total_out));
    deflateEnd(&stream);
    return packed;
}
} // namespace

void ZipBytes::addFile(const QString &name, const QByteArray &content, qint64 claimedSize)
{
    const QByteArray fileName = name.toUtf8();
    const QByteArray packed = deflateRaw(content);
    const quint32 crc
        = quint32(crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())));
    // Ten bytes of content with a claimed size of 5 get 5 in both headers, while the checksum and
    // packed size stay those of the real data.
    const quint32 unpacked = quint32(claimedSize < 0 ? content.size() : claimedSize);
    // Taken before this entry is appended: 0 for the first file, the length of all earlier entries
    // for a later one.
    const quint32 offset = quint32(entries.size());
    // The fields from the version needed up to the name's length are the same in both headers.
    QByteArray common;
    append<quint16>(&common, 20);
    append<quint16>(&common, 0);
    append<quint16>(&common, deflated);
    append<quint16>(&common, 0);
    append<quint16>(&common, firstDate);
    append<quint32>(&common, crc);
    append<quint32>(&common, quint32(packed.size()));
    append<quint32>(&common, unpacked);
    append<quint16>(&common, quint16(fileName.size()));
    append<quint16>(&common, 0);

    append<quint32>(&entries, 0x04034b50);
    entries += common + fileName + packed;

    append<quint32>(&directory, 0x02014b50);
    append<quint16>(&directory, 0x031e);
    directory += common;
    append<quint16>(&directory, 0);
    append<quint16>(&directory, 0);
    append<quint16>(&directory, 0);
    append<quint32>(&directory, regularFile);
    append<quint32>(&directory, offset);
    directory += fileName;
    ++count;
}

QByteArray ZipBytes::archive() const
{
    QByteArray end;
    append<quint32>(&end, 0x06054b50);
    append<quint16>(&end, 0);
    append<quint16>(&end, 0);
    append<quint16>(&end, quint16(count));
    append<quint16>(&end, quint16(count));
    append<quint32>(&end, quint32(directory.size()));
    // The directory follows the entries directly, so their length is its offset.
    append<quint32>(&end, quint32(entries.size()));
    append<quint16>(&end, 0);
    return entries + directory + end;
}
