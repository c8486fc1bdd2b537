// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueCache.h"

#include "app/Constants.h"
#include "model/CacheDecoder.h"
#include "model/CataloguePoolBuilder.h"
#include "model/IndexedCatalogue.h"
#include "operations/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace {
// Keeps the catalogue in one binary file and brings it back as entries over a shared pool. Reading
// looks at the first eight bytes, a mark and a format number, and goes on either to the mapped
// form, where the pool uses the file's bytes directly, or to the streamed form, which is decoded
// value by value into a new pool. Writing produces only the mapped form: a layout pass gives each
// text its offset, then the header, tables and texts go out through a chunked writer. The layout
// pass, the section offsets and the text writer must agree on one order, or offsets would point at
// the wrong texts.
constexpr quint32 fileMark = 0x4f524341; // "ORCA"
// Read once and rewritten: a stream of big-endian lengths and texts.
constexpr quint32 streamedFormat = 2;
// Laid out as the pool holds it, in this machine's byte order, so that it is used mapped.
constexpr quint32 mappedFormat = 3;
// Stored in the machine's own order, so a file from a machine of the opposite order reads here as
// 0x04030201 and is refused.
constexpr quint32 byteOrderMark = 0x01020304;
// An entry of the streamed form takes at least its eleven lengths.
constexpr qint64 smallestStreamedEntryBytes = 11 * 4;
constexpr int writeChunkBytes = 64 * 1024;

// The mapped form: this header, the records, the further folders, the folder order, the etag
// and Last-Modified bytes, padding to four bytes, then the texts as UTF-16.
struct Header
{
    quint32 mark;
    quint32 format;
    quint32 byteOrder;
    quint32 recordCount;
    quint32 dirCount;
    quint32 textUnits;
    quint32 etagSize;
    quint32 lastModifiedSize;
};
// These structs go to the file as raw bytes. A change of size or member order changes the file's
// layout, so mappedFormat must change with it, or files already written would be misread.
static_assert(sizeof(Header) == 32, "the header is packed");
static_assert(sizeof(CataloguePool::Record) == 88, "records are packed");
static_assert(sizeof(CataloguePool::Text) == 8, "texts are packed");

// Rounds up to a multiple of four: 33 gives 36, and 36 stays 36.
qint64 paddedToFour(qint64 size)
{
    return (size + 3) / 4 * 4;
}

// Byte offsets from the start of the file; end is the size the whole file must have.
struct Sections
{
    qint64 records;
    qint64 dirs;
    qint64 order;
    qint64 etag;
    qint64 texts;
    qint64 end;
};

// Counts are widened to 64 bits before multiplying, so even the largest header values cannot wrap.
// For 2 records, 1 further folder, 34 bytes of etag and Last-Modified together and 10 text units:
// records 32, dirs 208, order 216, etag 224, texts 260 (258 padded), end 280.
Sections sectionsOf(const Header &header)
{
    Sections at{};
    at.records = sizeof(Header);
    at.dirs = at.records + qint64(header.recordCount) * qint64(sizeof(CataloguePool::Record));
    at.order = at.dirs + qint64(header.dirCount) * qint64(sizeof(CataloguePool::Text));
    at.etag = at.order + qint64(header.recordCount) * 4;
    at.texts = paddedToFour(at.etag + qint64(header.etagSize) + qint64(header.lastModifiedSize));
    at.end = at.texts + qint64(header.textUnits) * 2;
    return at;
}

quint32 bigEndianAt(const uchar *bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

// Takes the file over because the mapping lasts only as long as its QFile: on success the file
// goes to the pool along with the pointers into it, on failure it is closed here.
CatalogueCopy readMapped(std::unique_ptr<QFile> file)
{
    const qint64 size = file->size();
    const uchar *bytes = file->map(0, size);
    if (!bytes) {
        return {};
    }
    Header header;
    std::memcpy(&header, bytes, sizeof header);
    const Sections at = sectionsOf(header);
    // The exact size match also bounds the header's counts: read() lets in no file above the int
    // range, so the casts to int below cannot overflow.
    if (header.byteOrder != byteOrderMark || at.end != size) {
        return {};
    }
    CatalogueCopy copy;
    copy.etag
        = QByteArray(reinterpret_cast<const char *>(bytes + at.etag), static_cast<int>(header.etagSize));
    copy.lastModified = QByteArray(reinterpret_cast<const char *>(bytes + at.etag + header.etagSize),
                                   static_cast<int>(header.lastModifiedSize));
    // Has to be read before the file is moved into the pool below.
    copy.downloadedAt = QFileInfo(*file).lastModified();
    std::shared_ptr<const CataloguePool> pool
        = CataloguePool::overMapped(std::move(file), bytes + at.records, header.recordCount, bytes + at.dirs,
                                    header.dirCount, bytes + at.order, bytes + at.texts, header.textUnits);
    if (!pool) {
        return {};
    }
    copy.entries = CatalogueEntry::allOf(pool);
    copy.valid = true;
    return copy;
}

// Reads one entry in the stream's order: the texts from Uid to AddonDir, the list of further
// folders, then the remaining texts. The loops rely on the order of the Field enumerators, so
// reordering those would put texts into the wrong fields.
bool decodeStreamedEntry(CacheDecoder &decoder, CataloguePoolBuilder &builder)
{
    std::array<QString, CataloguePool::FieldCount> texts;
    QStringList further;
    for (int k = CataloguePool::Uid; k <= CataloguePool::AddonDir; ++k) {
        if (!decoder.get(texts[static_cast<std::size_t>(k)])) {
            return false;
        }
    }
    if (!decoder.get(further)) {
        return false;
    }
    for (int k = CataloguePool::FileInfoUrl; k < CataloguePool::FieldCount; ++k) {
        if (!decoder.get(texts[static_cast<std::size_t>(k)])) {
            return false;
        }
    }
    builder.append(texts, further);
    return true;
}

CatalogueCopy readStreamed(QFile &file)
{
    CacheDecoder decoder(&file);
    quint32 mark = 0;
    quint32 format = 0;
    CatalogueCopy copy;
    qint64 count = 0;
    // The values are read strictly in file order, mark and format again included, since read()
    // only peeked at them. The count is checked against the bytes left: with 440 left, at most 10
    // entries of 44 bytes are possible.
    if (!decoder.get(mark) || !decoder.get(format) || !decoder.get(copy.etag)
        || !decoder.get(copy.lastModified) || !decoder.get(count) || count < 0
        || count > decoder.bytesLeft() / smallestStreamedEntryBytes) {
        return {};
    }
    // A UTF-16 unit takes two bytes, so half the bytes left is an upper bound for the text units
    // to come.
    CataloguePoolBuilder builder(decoder.bytesLeft() / 2);
    for (qint64 k = 0; k < count; ++k) {
        if (!decodeStreamedEntry(decoder, builder)) {
            return {};
        }
    }
    // Bytes after the last entry mean the file is not exactly such a copy.
    if (decoder.bytesLeft() != 0) {
        return {};
    }
    copy.entries = builder.finish();
    copy.downloadedAt = QFileInfo(file).lastModified();
    copy.valid = true;
    return copy;
}

// The copy's texts one field after another, so that what a lookup reads, the folder names, lies
// together in few pages.
struct Layout
{
    std::vector<CataloguePool::Record> records;
    std::vector<CataloguePool::Text> dirs;
    std::vector<quint32> order;
    quint32 textUnits = 0;
};

// The folder order is the pool's own: the entries are all of one pool, in its order.
Layout layoutOf(const QVector<CatalogueEntry> &entries, const CataloguePool *pool)
{
    Layout layout;
    layout.records.resize(static_cast<std::size_t>(entries.size()));
    // Only hands out offsets and copies nothing: texts of 3 and 5 units get offsets 0 and 3, and
    // textUnits ends at 8.
    const auto place = [&layout](QStringView text) {
        const CataloguePool::Text placed{layout.textUnits, static_cast<quint32>(text.size())};
        layout.textUnits += placed.size;
        return placed;
    };
    for (int field = 0; field < CataloguePool::FieldCount; ++field) {
        for (int k = 0; k < entries.size(); ++k) {
            layout.records[static_cast<std::size_t>(k)].texts[static_cast<std::size_t>(field)]
                = place(entries.at(k).view(static_cast<CataloguePool::Field>(field)));
        }
    }
    for (int k = 0; k < entries.size(); ++k) {
        const CatalogueEntry &entry = entries.at(k);
        CataloguePool::Record &record = layout.records[static_cast<std::size_t>(k)];
        // Taken before this entry's folders are added. Entries with 0, 2 and 1 further folders get
        // firstDir 0, 0 and 2.
        record.firstDir = static_cast<quint32>(layout.dirs.size());
        record.dirCount = static_cast<quint32>(entry.bundledDirCount());
        for (int dir = 0; dir < entry.bundledDirCount(); ++dir) {
            layout.dirs.push_back(place(entry.bundledDirView(dir)));
        }
    }
    if (pool) {
        // One index for each record, as sectionsOf() reserves four bytes per record for this
        // table.
        layout.order.assign(pool->folderOrder(), pool->folderOrder() + pool->size());
    }
    return layout;
}

template <typename Item> QByteArray bytesOf(const std::vector<Item> &items)
{
    return QByteArray(reinterpret_cast<const char *>(items.data()),
                      static_cast<int>(items.size() * sizeof(Item)));
}

// Gathers small writes into a few pages each.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(ReplacingFile &file)
        : file(file)
    {
        // Less than one chunk is pending before a put, so a further piece of up to a chunk fits
        // without reallocating.
        pending.reserve(writeChunkBytes * 2);
    }
    // True may mean only that the bytes were gathered; a failed write shows at a later put or
    // flush. The last flush() is therefore needed, both to write the rest and to learn the result.
    bool put(const char *bytes, qint64 size)
    {
        pending.append(bytes, static_cast<int>(size));
        return pending.size() < writeChunkBytes || flush();
    }
    bool put(const QByteArray &bytes) { return put(bytes.constData(), bytes.size()); }
    bool flush()
    {
        const bool written = file.write(pending);
        pending.resize(0);
        return written;
    }

private:
    ReplacingFile &file;
    QByteArray pending;
};

// Must visit the texts in the very order layoutOf() placed them: field by field over the entries,
// then the further folders entry by entry.
bool writeTexts(ChunkedWriter &writer, const QVector<CatalogueEntry> &entries)
{
    const auto put = [&writer](QStringView text) {
        return writer.put(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    for (int field = 0; field < CataloguePool::FieldCount; ++field) {
        for (const CatalogueEntry &entry : entries) {
            if (!put(entry.view(static_cast<CataloguePool::Field>(field)))) {
                return false;
            }
        }
    }
    for (const CatalogueEntry &entry : entries) {
        for (int dir = 0; dir < entry.bundledDirCount(); ++dir) {
            if (!put(entry.bundledDirView(dir))) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

QString CatalogueCache::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QDir::separator()
        + settingsOrganization + QDir::separator() + QStringLiteral("catalogue.bin");
}

CatalogueCopy CatalogueCache::read(const QString &path, bool *older)
{
    auto file = std::make_unique<QFile>(path);
    uchar start[8];
    // Peeking leaves the position at 0, where the streamed decoder expects to start. A file
    // shorter than eight bytes fails here.
    if (!file->open(QIODevice::ReadOnly) || file->peek(reinterpret_cast<char *>(start), 8) != 8
        || bigEndianAt(start) != fileMark) {
        return {};
    }
    const quint32 format = bigEndianAt(start + 4);
    // Set before decoding, so it is also true for a streamed file that then proves invalid. The
    // earlier return leaves it as the caller set it.
    if (older) {
        *older = format == streamedFormat;
    }
    if (format == streamedFormat) {
        return readStreamed(*file);
    }
    // Within the sizes a QByteArray holds, so that no count read from it can be out of range.
    if (format != mappedFormat || file->size() < qint64(sizeof(Header))
        || file->size() > std::numeric_limits<int>::max()) {
        return {};
    }
    return readMapped(std::move(file));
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
    // Entries of several pools (only ever appended by hand) become one, whose order is written.
    const IndexedCatalogue indexed(copy.entries);
    const QVector<CatalogueEntry> &entries = indexed.entries();
    const Layout layout = layoutOf(entries, indexed.pool());
    Header header{};
    // Mark and format are big-endian in both forms, so that read() can tell them apart before it
    // knows the byte order. The other header fields stay in machine order.
    qToBigEndian(fileMark, &header.mark);
    qToBigEndian(mappedFormat, &header.format);
    header.byteOrder = byteOrderMark;
    header.recordCount = static_cast<quint32>(layout.records.size());
    header.dirCount = static_cast<quint32>(layout.dirs.size());
    header.textUnits = layout.textUnits;
    header.etagSize = static_cast<quint32>(copy.etag.size());
    header.lastModifiedSize = static_cast<quint32>(copy.lastModified.size());
    const Sections at = sectionsOf(header);
    // Fills the gap up to the texts: 34 bytes of etag and Last-Modified need 2 bytes of padding.
    const QByteArray padding(
        static_cast<int>(at.texts - at.etag - copy.etag.size() - copy.lastModified.size()), '\0');
    // Written a few pages at a time, so that the copy never stands twice in memory.
    ChunkedWriter writer(file);
    // The chain follows the offsets of sectionsOf() and stops at the first failure, so commit() is
    // reached only after the final flush has succeeded.
    const bool written = writer.put(reinterpret_cast<const char *>(&header), sizeof header)
        && writer.put(bytesOf(layout.records)) && writer.put(bytesOf(layout.dirs))
        && writer.put(bytesOf(layout.order)) && writer.put(copy.etag) && writer.put(copy.lastModified)
        && writer.put(padding) && writeTexts(writer, entries) && writer.flush();
    return written && file.commit();
}
