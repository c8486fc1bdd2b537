// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/MissingLibraries.h"

#include "model/LibraryOffer.h"
#include "model/LibraryResolver.h"

#include <QSet>
#include <bitset>

namespace {
constexpr int asciiLetters = 128;

// The first letters of the keys looked for, where they are ASCII. An ASCII letter folds to an
// ASCII letter, so a name that begins with one no key begins with is none of them; a name that
// begins with any other letter is folded and looked up.
class FirstLetters
{
public:
    explicit FirstLetters(const QSet<QString> &keys)
    {
        for (const QString &key : keys) {
            const ushort first = key.isEmpty() ? 0 : key.at(0).unicode();
            if (first < asciiLetters) {
                letters.set(first);
            }
        }
    }

    bool mayStart(QStringView name) const
    {
        const ushort first = name.at(0).unicode();
        return first >= asciiLetters || letters.test(QChar::toCaseFolded(first));
    }

private:
    std::bitset<asciiLetters> letters;
};

// The keys that one of the catalogue's folders has: one pass that folds only the names that may
// be among them, instead of an index of every folder, which would cost more than the rest.
QSet<QString> keysInCatalogue(const QSet<QString> &wanted, const QVector<CatalogueEntry> &catalogue)
{
    QSet<QString> found;
    const FirstLetters letters(wanted);
    const auto look = [&](QStringView folder) {
        if (folder.isEmpty() || !letters.mayStart(folder)) {
            return;
        }
        const QString key = LibraryResolver::nameKey(folder.toString());
        if (wanted.contains(key)) {
            found.insert(key);
        }
    };
    for (const CatalogueEntry &entry : catalogue) {
        look(entry.view(CataloguePool::AddonDir));
        for (int k = 0; k < entry.bundledDirCount(); ++k) {
            look(entry.bundledDirView(k));
        }
        if (found.size() == wanted.size()) {
            break;
        }
    }
    return found;
}
} // namespace

MissingLibraries MissingLibraries::of(const QList<ItemData> &rows, const QVector<CatalogueEntry> &catalogue)
{
    QStringList names;
    QStringList keys;
    QSet<QString> seen;
    for (const ItemData &item : rows) {
        for (const AddonDependency &library : LibraryOffer::blockingLibraries(item.dependencies)) {
            const QString key = LibraryResolver::nameKey(library.name);
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            names.append(library.name);
            keys.append(key);
        }
    }
    MissingLibraries missing;
    if (names.isEmpty()) {
        return missing;
    }
    const QSet<QString> inCatalogue = keysInCatalogue(seen, catalogue);
    for (int i = 0; i < names.size(); ++i) {
        (inCatalogue.contains(keys.at(i)) ? missing.inCatalogue : missing.notInCatalogue).append(names.at(i));
    }
    return missing;
}
