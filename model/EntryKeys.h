// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ENTRYKEYS_H
#define ORVANE_ENTRYKEYS_H

#include <QString>
#include <QVector>
#include <vector>

// The keys of one catalogue entry in the order given, to tell which of several equal keys counts.
// Qt's JSON tree sorted an object's members with std::sort, which is not stable, and kept of equal
// keys the one sorted last; that is the last one given only in objects of up to 16 members. The
// same sort over the same keys, compared as Qt compared them, picks the same one.
class EntryKeys
{
public:
    void clear();
    // A key as its plain UTF-8 bytes, which stay valid until clear(); or as text, for a key with
    // escapes, which Qt kept as UTF-16.
    void add(const char *bytes, int size);
    void add(const QString &text);
    int size() const { return static_cast<int>(keys.size()); }
    // For every key, whether it is the one that counts of those equal to it.
    std::vector<bool> counted() const;

private:
    struct Key
    {
        const char *bytes;
        int size;
        // Into texts; -1 for plain bytes.
        int text;
    };

    int compare(const Key &a, const Key &b) const;

    std::vector<Key> keys;
    QVector<QString> texts;
};

#endif // ORVANE_ENTRYKEYS_H
