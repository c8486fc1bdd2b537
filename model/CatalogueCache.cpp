// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueCache.h"

#include "app/Constants.h"
#include "model/CacheEncoder.h"
#include "operations/ReplacingFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr quint32 fileMark = 0x4f524341; // "ORCA"
constexpr quint32 formatVersion = 2;
constexpr QDataStream::Version streamVersion = QDataStream::Qt_5_15;
// An entry takes at least its eleven lengths, so a count beyond this is a damaged file.
constexpr qint64 smallestEntryBytes = 11 * 4;
constexpr int writeChunkBytes = 64 * 1024;

} // namespace

QString CatalogueCache::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QDir::separator()
        + settingsOrganization + QDir::separator() + QStringLiteral("catalogue.bin");
}

CatalogueCopy CatalogueCache::read()
{
    CatalogueCopy copy;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return copy;
    }
    QDataStream stream(&file);
    stream.setVersion(streamVersion);
    quint32 mark = 0;
    quint32 version = 0;
    qint64 count = 0;
    stream >> mark >> version;
    if (mark != fileMark || version != formatVersion) {
        return copy;
    }
    stream >> copy.etag >> copy.lastModified >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > file.size() / smallestEntryBytes) {
        return copy;
    }
    copy.entries.resize(static_cast<int>(count));
    for (CatalogueEntry &entry : copy.entries) {
        stream >> entry;
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) {
        return CatalogueCopy();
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
