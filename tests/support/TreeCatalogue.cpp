// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "TreeCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString text(const QJsonObject &entry, QLatin1String key, const QString &fallback = QString())
{
    return entry.value(key).toString(fallback);
}

CatalogueEntry entryOf(const QJsonObject &entry)
{
    const QString zero = QStringLiteral("0");
    const QJsonArray dirs = entry.value(QLatin1String("UIDir")).toArray();
    CatalogueEntry made;
    made.uid = text(entry, QLatin1String("UID"));
    made.categoryId = text(entry, QLatin1String("UICATID"));
    made.version = text(entry, QLatin1String("UIVersion"));
    made.name = text(entry, QLatin1String("UIName"));
    made.authorName = text(entry, QLatin1String("UIAuthorName"));
    made.addonDir = dirs.isEmpty() ? QString() : dirs.at(0).toString();
    for (int i = 1; i < dirs.size(); ++i) {
        if (dirs.at(i).isString()) {
            made.bundledDirs.append(dirs.at(i).toString());
        }
    }
    made.fileInfoUrl = text(entry, QLatin1String("UIFileInfoURL"));
    made.downloadTotal = text(entry, QLatin1String("UIDownloadTotal"), zero);
    made.downloadMonthly = text(entry, QLatin1String("UIDownloadMonthly"), zero);
    made.favoriteTotal = text(entry, QLatin1String("UIFavoriteTotal"), zero);
    return made;
}

QString described(const QString &text)
{
    if (text.isNull()) {
        return QStringLiteral("null");
    }
    QString units;
    for (const QChar c : text.left(40)) {
        units += QString::number(c.unicode(), 16) + QLatin1Char(' ');
    }
    return QStringLiteral("\"%1\" (%2, %3 units)").arg(text.left(40), units.trimmed()).arg(text.size());
}

bool same(const QString &a, const QString &b)
{
    return a == b && a.isNull() == b.isNull();
}

QString entryDifference(const CatalogueEntry &expected, const CatalogueEntry &actual)
{
    const QStringList names{
        "uid",         "categoryId",    "version",         "name",         "authorName", "addonDir",
        "fileInfoUrl", "downloadTotal", "downloadMonthly", "favoriteTotal"};
    const QVector<QString CatalogueEntry::*> texts{
        &CatalogueEntry::uid,          &CatalogueEntry::categoryId,    &CatalogueEntry::version,
        &CatalogueEntry::name,         &CatalogueEntry::authorName,    &CatalogueEntry::addonDir,
        &CatalogueEntry::fileInfoUrl,  &CatalogueEntry::downloadTotal, &CatalogueEntry::downloadMonthly,
        &CatalogueEntry::favoriteTotal};
    for (int i = 0; i < texts.size(); ++i) {
        if (!same(expected.*texts[i], actual.*texts[i])) {
            return names[i] + QStringLiteral(": expected ") + described(expected.*texts[i])
                + QStringLiteral(", read ") + described(actual.*texts[i]);
        }
    }
    if (expected.bundledDirs.size() != actual.bundledDirs.size()) {
        return QStringLiteral("bundledDirs: expected %1, read %2")
            .arg(expected.bundledDirs.size())
            .arg(actual.bundledDirs.size());
    }
    for (int i = 0; i < expected.bundledDirs.size(); ++i) {
        if (!same(expected.bundledDirs[i], actual.bundledDirs[i])) {
            return QStringLiteral("bundledDirs[%1]: expected %2, read %3")
                .arg(i)
                .arg(described(expected.bundledDirs[i]), described(actual.bundledDirs[i]));
        }
    }
    return QString();
}
} // namespace

CatalogueCopy TreeCatalogue::fromJson(const QByteArray &body)
{
    CatalogueCopy copy;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isArray()) {
        return copy;
    }
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        if (element.isObject()) {
            copy.entries.append(entryOf(element.toObject()));
        }
    }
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
