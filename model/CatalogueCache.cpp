// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueCache.h"

#include "app/Constants.h"
#include "model/CacheDecoder.h"
#include "model/CacheEncoder.h"
#include "operations/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr quint32 fileMark = 0x4f524341; // "ORCA"
constexpr quint32 formatVersion = 2;
// An entry takes at least its eleven lengths, so a count beyond this is a damaged file.
constexpr qint64 smallestEntryBytes = 11 * 4;
constexpr int writeChunkBytes = 64 * 1024;
} // namespace

QString CatalogueCache::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QDir::separator()
        + settingsOrganization + QDir::separator() + QStringLiteral("catalogue.bin");
}

CatalogueCopy CatalogueCache::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    CacheDecoder decoder(&file);
    quint32 mark = 0;
    quint32 version = 0;
    if (!decoder.get(mark) || !decoder.get(version) || mark != fileMark || version != formatVersion) {
        return {};
    }
    CatalogueCopy copy;
    qint64 count = 0;
    if (!decoder.get(copy.etag) || !decoder.get(copy.lastModified) || !decoder.get(count) || count < 0
        || count > decoder.bytesLeft() / smallestEntryBytes) {
        return {};
    }
    copy.entries.reserve(static_cast<int>(count));
    for (qint64 i = 0; i < count; ++i) {
        CatalogueEntry entry;
        if (!entry.decode(decoder)) {
            return {};
        }
        copy.entries.append(std::move(entry));
    }
    if (decoder.bytesLeft() != 0) {
        return {};
    }
    copy.downloadedAt = QFileInfo(file).lastModified();
    copy.valid = true;
    return copy;
}

bool CatalogueCache::write(const CatalogueCopy &copy, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    ReplacingFile file(path);
    if (!file.open()) {
        return false;
    }
    // Written a few pages at a time, so that the copy never stands twice in memory.
    CacheEncoder encoder(writeChunkBytes * 2);
    encoder.put(fileMark);
    encoder.put(formatVersion);
    encoder.put(copy.etag);
    encoder.put(copy.lastModified);
    encoder.put(static_cast<qint64>(copy.entries.size()));
    for (const CatalogueEntry &entry : copy.entries) {
        entry.encode(encoder);
        if (encoder.bytes().size() >= writeChunkBytes) {
            if (!file.write(encoder.bytes())) {
                return false;
            }
            encoder.clear();
        }
    }
    return file.write(encoder.bytes()) && file.commit();
}
