// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/InstalledFolderIndex.h"

#include "operations/OperationSupport.h"

InstalledFolderIndex::InstalledFolderIndex(const QString &addonFolderPath)
{
    for (const QString &folder : installedFolders(addonFolderPath)) {
        add(folder);
    }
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
