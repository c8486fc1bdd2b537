// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/ArchiveNames.h"

#include "operations/FolderHelpers.h"

#include <QCryptographicHash>

namespace {
// The folder whose name has no whitespace keeps the shared name; among the others, the first.
bool keepsName(const QString &candidate, const QString &current, const QString &compact)
{
    if (current == compact) {
        return false;
    }
    return candidate == compact || candidate < current;
}

QString ownName(const QString &compact, const QString &folder)
{
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1);
    return compact + QLatin1Char('-') + QString::fromLatin1(digest.left(4).toHex());
}
} // namespace

ArchiveNames::ArchiveNames(const QStringList &installedFolders)
{
    for (const QString &folder : installedFolders) {
        const QString compact = archiveBaseName(folder);
        const auto found = owners.constFind(compact);
        if (found == owners.cend() || keepsName(folder, found.value(), compact)) {
            owners.insert(compact, folder);
        }
    }
}

QString ArchiveNames::baseFor(const QString &folder) const
{
    const QString compact = archiveBaseName(folder);
    const QString owner = owners.value(compact, folder);
    return owner == folder ? compact : ownName(compact, folder);
}

QStringList ArchiveNames::basesFor(const QString &folder) const
{
    const QString base = baseFor(folder);
    // Archives named with the folder's own blanks count too, as they always have.
    if (base == archiveBaseName(folder) && base != folder) {
        return {base, folder};
    }
    return {base};
}

const QStringList &ArchiveNames::suffixes()
{
    static const QStringList known
        = {QStringLiteral(".tgz"),    QStringLiteral(".tar.gz"), QStringLiteral(".tar.bz2"),
           QStringLiteral(".tar.xz"), QStringLiteral(".zip"),    QStringLiteral(".gzip"),
           QStringLiteral(".gz")};
    return known;
}
