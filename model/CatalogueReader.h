// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUEREADER_H
#define ORVANE_CATALOGUEREADER_H

#include "model/CatalogueEntry.h"
#include "model/CataloguePoolBuilder.h"
#include "model/EntryKeys.h"

#include <QByteArray>
#include <QVector>
#include <array>
#include <string>
#include <vector>

// Reads the service's catalogue document straight into one pool of entries, in one pass over its bytes,
// without a JSON tree beside them. Every value it does not keep is still checked, so it takes and
// refuses exactly the documents Qt's JSON parser does (nesting to 1024 levels, strict UTF-8, Qt's
// lenient escapes and numbers), and reads each entry as that parser's tree read: a text that is no
// JSON string reads as its fallback, of a key given twice the value the tree kept counts (see
// EntryKeys), elements of the array that are no objects are left out.
class CatalogueReader
{
public:
    explicit CatalogueReader(const QByteArray &body);

    // False when the body is no JSON array; the entries are then of no use.
    bool read(QVector<CatalogueEntry> &entries);

private:
    template <typename Element> bool readArray(Element element);
    template <typename Member> bool readObject(Member member);
    using Text = CataloguePool::Text;

    bool readEntry();
    bool readMember();
    void keep(int field);
    void settleRepeatedKeys();
    bool readDirs();
    bool readKey(int &field);
    bool readText(Text &text);
    Text fallbackOf(int field) const;
    Text &textOf(int field);
    bool decode(const char *start, std::u16string *units, bool *escaped = nullptr);
    bool decodeEscape(char32_t &unit);
    bool decodeUtf8(char32_t &unit);
    bool skipValue();
    bool skipMember();
    bool skipString();
    bool skipNumber();
    bool skipWord(const char *rest, int minimumLeft);
    bool startValue();
    bool eatSpace();
    char nextToken();
    bool enter();

    const char *at;
    const char *end;
    int depth = 0;
    // The entry being read: its keys, which member last gave each field, and the values of the
    // members a later one overwrote.
    struct Overwritten
    {
        int member;
        int field;
        Text text;
        std::vector<Text> dirs;
    };
    CataloguePoolBuilder builder;
    Text zeroText;
    CataloguePool::Record entry;
    std::vector<Text> dirs;
    EntryKeys keys;
    std::array<int, 10> lastMemberOf{};
    std::vector<Overwritten> overwritten;
    // Where texts with escapes or beyond ASCII are put together before they go to the pool.
    std::u16string scratch;
};

#endif // ORVANE_CATALOGUEREADER_H
