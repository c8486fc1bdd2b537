// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CataloguePoolBuilder.h"

// Gathers texts, folder runs and records in growing vectors, then hands them to one pool. Each
// add() returns an offset and size, which stay right when the vector reallocates, and append()
// ties them into a record. Texts must therefore be added before the record that names them, and to
// this same builder.
CataloguePoolBuilder::CataloguePoolBuilder(qsizetype textUnitsHint)
{
    parts.texts.reserve(static_cast<std::size_t>(textUnitsHint));
}

CataloguePoolBuilder::Text CataloguePoolBuilder::add(QStringView text)
{
    return add(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
}

CataloguePoolBuilder::Text CataloguePoolBuilder::add(const char16_t *units, qsizetype size)
{
    // Taken before the insertion, so the old size is the new text's start: after 5 units, adding 3
    // gives offset 5, size 3.
    const Text text{static_cast<quint32>(parts.texts.size()), static_cast<quint32>(size)};
    parts.texts.insert(parts.texts.end(), units, units + size);
    return text;
}

CataloguePoolBuilder::Text CataloguePoolBuilder::addLatin1(const char *bytes, qsizetype size)
{
    const Text text{static_cast<quint32>(parts.texts.size()), static_cast<quint32>(size)};
    for (qsizetype k = 0; k < size; ++k) {
        // Without the cast a signed char would be sign-extended, turning 0xE9 into 0xFFE9 instead
        // of 0x00E9.
        parts.texts.push_back(static_cast<uchar>(bytes[k]));
    }
    return text;
}

void CataloguePoolBuilder::append(const CataloguePool::Record &texts, const std::vector<Text> &furtherDirs)
{
    CataloguePool::Record record = texts;
    // Whatever run the caller's record held is replaced: with 4 folders stored and 2 more given,
    // firstDir is 4 and dirCount 2.
    record.firstDir = static_cast<quint32>(parts.dirs.size());
    record.dirCount = static_cast<quint32>(furtherDirs.size());
    parts.dirs.insert(parts.dirs.end(), furtherDirs.cbegin(), furtherDirs.cend());
    parts.records.push_back(record);
}

void CataloguePoolBuilder::append(const std::array<QString, CataloguePool::FieldCount> &texts,
                                  const QStringList &furtherDirs)
{
    CataloguePool::Record record;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        record.texts[k] = add(texts[k]);
    }
    std::vector<Text> dirs;
    dirs.reserve(static_cast<std::size_t>(furtherDirs.size()));
    for (const QString &dir : furtherDirs) {
        dirs.push_back(add(dir));
    }
    append(record, dirs);
}

QVector<CatalogueEntry> CataloguePoolBuilder::finish()
{
    const auto pool = std::make_shared<const CataloguePool>(std::move(parts));
    // A moved-from vector has no promised content, so the parts are reset explicitly.
    parts = {};
    return CatalogueEntry::allOf(pool);
}

void CataloguePoolBuilder::append(const CatalogueEntry &entry)
{
    CataloguePool::Record record;
    for (int k = 0; k < CataloguePool::FieldCount; ++k) {
        // Offsets mean nothing outside their own pool, so the units themselves are copied and get
        // new ones.
        record.texts[static_cast<std::size_t>(k)] = add(entry.view(static_cast<CataloguePool::Field>(k)));
    }
    std::vector<Text> dirs;
    for (int dir = 0; dir < entry.bundledDirCount(); ++dir) {
        dirs.push_back(add(entry.bundledDirView(dir)));
    }
    append(record, dirs);
}
