// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "StreamedCatalogue.h"

#include "model/CataloguePoolBuilder.h"

#include <QDataStream>

namespace {
// Writes a catalogue copy as a flat stream and reads it back: a header of mark, format, etag,
// last-modified text and count, then eleven values per entry. The stream holds no field names, so
// bytesOf() and read() must keep the same order, types and stream version.
constexpr quint32 fileMark = 0x4f524341;
constexpr quint32 streamedFormat = 2;
} // namespace

QByteArray StreamedCatalogue::bytesOf(const CatalogueCopy &copy)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    // The cast fixes the count at 64 bits, the width read() takes back.
    stream << fileMark << streamedFormat << copy.etag << copy.lastModified << qint64(copy.entries.size());
    for (const CatalogueEntry &entry : copy.entries) {
        stream << entry.uid() << entry.categoryId() << entry.version() << entry.name() << entry.authorName()
               << entry.addonDir() << entry.bundledDirs() << entry.fileInfoUrl() << entry.downloadTotal()
               << entry.downloadMonthly() << entry.favoriteTotal();
    }
    return bytes;
}

CatalogueCopy StreamedCatalogue::read(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    quint32 mark = 0;
    quint32 format = 0;
    qint64 count = 0;
    CatalogueCopy copy;
    stream >> mark >> format >> copy.etag >> copy.lastModified >> count;
    CataloguePoolBuilder builder;
    for (qint64 k = 0; k < count; ++k) {
        std::array<QString, CataloguePool::FieldCount> texts;
        QStringList further;
        // The list of further folders stands between AddonDir and FileInfoUrl in the stream, so
        // the texts are read in two runs around it.
        for (int field = CataloguePool::Uid; field <= CataloguePool::AddonDir; ++field) {
            stream >> texts[static_cast<std::size_t>(field)];
        }
        stream >> further;
        for (int field = CataloguePool::FileInfoUrl; field < CataloguePool::FieldCount; ++field) {
            stream >> texts[static_cast<std::size_t>(field)];
        }
        builder.append(texts, further);
    }
    copy.entries = builder.finish();
    // Bytes that end too early fail the status, and bytes left over fail atEnd(); either makes the
    // copy invalid.
    copy.valid = stream.status() == QDataStream::Ok && stream.atEnd();
    return copy;
}
