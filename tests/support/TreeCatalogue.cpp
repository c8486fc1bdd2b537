// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "TreeCatalogue.h"

#include "model/CataloguePoolBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Builds a catalogue copy from JSON by way of a QJsonDocument tree, and tells in words where two
// copies differ. fromJson() hands the array's objects one by one to appendEntryOf(), which fills a
// pool builder, and the finished entries go into the copy. firstDifference() compares validity,
// then the number of entries, then the entries in order through entryDifference(), and stops at
// the first mismatch.
QString text(const QJsonObject &entry, QLatin1String key, const QString &fallback = QString())
{
    return entry.value(key).toString(fallback);
}

// A key that is missing or holds something other than a string gives an empty text, or "0" for the
// three counters. A download total written as the number 12 therefore reads as "0", while "12" in
// quotes is kept.
void appendEntryOf(const QJsonObject &entry, CataloguePoolBuilder &builder)
{
    const QString zero = QStringLiteral("0");
    const QJsonArray dirs = entry.value(QLatin1String("UIDir")).toArray();
    std::array<QString, CataloguePool::FieldCount> texts;
    texts[CataloguePool::Uid] = text(entry, QLatin1String("UID"));
    texts[CataloguePool::CategoryId] = text(entry, QLatin1String("UICATID"));
    texts[CataloguePool::Version] = text(entry, QLatin1String("UIVersion"));
    texts[CataloguePool::Name] = text(entry, QLatin1String("UIName"));
    texts[CataloguePool::AuthorName] = text(entry, QLatin1String("UIAuthorName"));
    // The first folder is a text field of its own and the rest go into a list: ["A", "B", "C"]
    // gives "A" and the list B, C. A first element that is no string leaves the field empty; B
    // does not move up.
    texts[CataloguePool::AddonDir] = dirs.isEmpty() ? QString() : dirs.at(0).toString();
    QStringList further;
    for (int i = 1; i < dirs.size(); ++i) {
        if (dirs.at(i).isString()) {
            further.append(dirs.at(i).toString());
        }
    }
    texts[CataloguePool::FileInfoUrl] = text(entry, QLatin1String("UIFileInfoURL"));
    texts[CataloguePool::DownloadTotal] = text(entry, QLatin1String("UIDownloadTotal"), zero);
    texts[CataloguePool::DownloadMonthly] = text(entry, QLatin1String("UIDownloadMonthly"), zero);
    texts[CataloguePool::FavoriteTotal] = text(entry, QLatin1String("UIFavoriteTotal"), zero);
    builder.append(texts, further);
}

// Spells out the first 40 UTF-16 units in hex, so that texts which look alike on screen can be
// told apart: "aé" gives "aé" (61 e9, 2 units). The size is that of the whole text.
QString described(const QString &text)
{
    QString units;
    for (const QChar c : text.left(40)) {
        units += QString::number(c.unicode(), 16) + QLatin1Char(' ');
    }
    return QStringLiteral("\"%1\" (%2, %3 units)").arg(text.left(40), units.trimmed()).arg(text.size());
}

QString entryDifference(const CatalogueEntry &expected, const CatalogueEntry &actual)
{
    // Looked up by field number, so the names must keep the order of CataloguePool's fields, one
    // for each. The bundled folders are no text field and are compared separately below.
    const QStringList names{
        "uid",         "categoryId",    "version",         "name",         "authorName", "addonDir",
        "fileInfoUrl", "downloadTotal", "downloadMonthly", "favoriteTotal"};
    for (int i = 0; i < CataloguePool::FieldCount; ++i) {
        const QString wanted = expected.text(static_cast<CataloguePool::Field>(i));
        const QString read = actual.text(static_cast<CataloguePool::Field>(i));
        // QString treats a null and an empty text as equal, so that is no difference here.
        if (wanted != read) {
            return names[i] + QStringLiteral(": expected ") + described(wanted) + QStringLiteral(", read ")
                + described(read);
        }
    }
    const QStringList wantedDirs = expected.bundledDirs();
    const QStringList readDirs = actual.bundledDirs();
    // Equal sizes are settled first, as the loop below indexes both lists by the same number.
    if (wantedDirs.size() != readDirs.size()) {
        return QStringLiteral("bundledDirs: expected %1, read %2")
            .arg(wantedDirs.size())
            .arg(readDirs.size());
    }
    for (int i = 0; i < wantedDirs.size(); ++i) {
        if (wantedDirs[i] != readDirs[i]) {
            return QStringLiteral("bundledDirs[%1]: expected %2, read %3")
                .arg(i)
                .arg(described(wantedDirs[i]), described(readDirs[i]));
        }
    }
    return QString();
}
} // namespace

CatalogueCopy TreeCatalogue::fromJson(const QByteArray &body)
{
    CatalogueCopy copy;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Covers a body that does not parse as well as one whose top level is an object. An empty
    // array passes and gives a valid copy without entries.
    if (!document.isArray()) {
        return copy;
    }
    const QJsonArray array = document.array();
    CataloguePoolBuilder builder;
    for (const QJsonValue &element : array) {
        // Other elements are skipped, so an entry's number can be lower than its place in the
        // array.
        if (element.isObject()) {
            appendEntryOf(element.toObject(), builder);
        }
    }
    copy.entries = builder.finish();
    copy.valid = true;
    return copy;
}

QString TreeCatalogue::firstDifference(const CatalogueCopy &expected, const CatalogueCopy &actual)
{
    if (expected.valid != actual.valid) {
        return QStringLiteral("valid: expected %1, read %2").arg(expected.valid).arg(actual.valid);
    }
    if (expected.entries.size() != actual.entries.size()) {
        return QStringLiteral("entries: expected %1, read %2")
            .arg(expected.entries.size())
            .arg(actual.entries.size());
    }
    for (int k = 0; k < expected.entries.size(); ++k) {
        const QString difference = entryDifference(expected.entries[k], actual.entries[k]);
        if (!difference.isEmpty()) {
            return QStringLiteral("entry %1, %2").arg(k).arg(difference);
        }
    }
    return QString();
}
