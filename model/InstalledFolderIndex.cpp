// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/InstalledFolderIndex.h"

#include <QFile>
#include <QFileInfo>
#include <dirent.h>

InstalledFolderIndex::InstalledFolderIndex(const QString &addonFolderPath)
{
    const QByteArray path = QFile::encodeName(addonFolderPath);
    DIR *const dir = opendir(path.constData());
    if (!dir) {
        return;
    }
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const QString name = QFile::decodeName(entry->d_name);
        // A link counts as the folder it leads to; some file systems leave the entry's type open.
        if (entry->d_type == DT_DIR
            || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
                && QFileInfo(addonFolderPath + QLatin1Char('/') + name).isDir())) {
            add(name);
        }
    }
    closedir(dir);
}

QString InstalledFolderIndex::find(const QString &name) const
{
    bool ascii = false;
    const uint hash = asciiFoldedHash(name, &ascii);
    if (ascii && !asciiHashes.contains(hash)) {
        return QString();
    }
    return byFoldedName.value(name.toCaseFolded());
}

void InstalledFolderIndex::add(const QString &folder)
{
    const QString folded = folder.toCaseFolded();
    byFoldedName.insert(folded, folder);
    bool ascii = false;
    const uint hash = asciiFoldedHash(folded, &ascii);
    if (ascii) {
        asciiHashes.insert(hash);
    }
}

// Case folding takes a plain ASCII name to its ASCII lower case, so the hash needs no copy of it.
uint InstalledFolderIndex::asciiFoldedHash(const QString &name, bool *ascii)
{
    // FNV-1a over the lowered units.
    uint hash = 2166136261u;
    for (const QChar character : name) {
        ushort unit = character.unicode();
        if (unit >= 0x80) {
            *ascii = false;
            return 0;
        }
        if (unit >= 'A' && unit <= 'Z') {
            unit += 'a' - 'A';
        }
        hash = (hash ^ unit) * 16777619u;
    }
    *ascii = true;
    return hash;
}
