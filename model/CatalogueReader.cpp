// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueReader.h"

#include <array>
#include <cstring>

namespace {
// Qt's parser refuses a document nested deeper than this.
constexpr int nestingLimit = 1024;
// Longer integers are handed to QByteArray's own conversion, as Qt's parser does.
constexpr int surelyIntegerDigits = 18;

struct Field
{
    QLatin1String key;
    CataloguePool::Field field;
    // A counter missing, or given as no string, reads as "0"; any other text as an empty one.
    bool counter;
};

// The entry's folders are read apart; every other field is one text.
const QLatin1String dirsKey("UIDir");
constexpr int dirsField = 9;
const std::array<Field, 9> fields{{
    {QLatin1String("UID"), CataloguePool::Uid, false},
    {QLatin1String("UICATID"), CataloguePool::CategoryId, false},
    {QLatin1String("UIVersion"), CataloguePool::Version, false},
    {QLatin1String("UIName"), CataloguePool::Name, false},
    {QLatin1String("UIAuthorName"), CataloguePool::AuthorName, false},
    {QLatin1String("UIFileInfoURL"), CataloguePool::FileInfoUrl, false},
    {QLatin1String("UIDownloadTotal"), CataloguePool::DownloadTotal, true},
    {QLatin1String("UIDownloadMonthly"), CataloguePool::DownloadMonthly, true},
    {QLatin1String("UIFavoriteTotal"), CataloguePool::FavoriteTotal, true},
}};

template <typename Key> int fieldOf(const Key &key)
{
    if (key == dirsKey) {
        return dirsField;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (key == fields[i].key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void append(std::u16string &units, char32_t unit)
{
    // Qt's parser wrote whatever it decoded past 0xffff as a pair, even the sign-extended bytes
    // of a bad escape, so the same units come out here.
    if (unit >= 0x10000) {
        units.push_back(static_cast<char16_t>((unit >> 10) + 0xd7c0));
        units.push_back(static_cast<char16_t>(unit % 0x400 + 0xdc00));
        return;
    }
    units.push_back(static_cast<char16_t>(unit));
}
} // namespace

CatalogueReader::CatalogueReader(const QByteArray &body)
    : at(body.constData())
    , end(body.constData() + body.size())
    // The texts kept are about a sixth of the document's bytes.
    , builder(body.size() / 5)
{
    const char16_t zero = u'0';
    zeroText = builder.add(&zero, 1);
}

CataloguePool::Text CatalogueReader::fallbackOf(int field) const
{
    return fields[static_cast<std::size_t>(field)].counter ? zeroText : Text();
}

CataloguePool::Text &CatalogueReader::textOf(int field)
{
    return entry.texts[fields[static_cast<std::size_t>(field)].field];
}

bool CatalogueReader::read(QVector<CatalogueEntry> &entries)
{
    const char bom[] = "\xef\xbb\xbf";
    if (end - at > 3 && std::memcmp(at, bom, 3) == 0) {
        at += 3;
    }
    if (nextToken() != '[') {
        return false;
    }
    const bool read = readArray([this] {
        if (*at != '{') {
            return skipValue();
        }
        ++at;
        if (!readEntry()) {
            return false;
        }
        builder.append(entry, dirs);
        return true;
    });
    if (!read) {
        return false;
    }
    eatSpace();
    if (at != end) {
        return false;
    }
    entries = builder.finish();
    return true;
}

// After the opening bracket; element() starts at an element's first byte.
template <typename Element> bool CatalogueReader::readArray(Element element)
{
    if (!enter() || !eatSpace()) {
        return false;
    }
    if (*at == ']') {
        nextToken();
        --depth;
        return true;
    }
    for (;;) {
        if (!eatSpace() || !element()) {
            return false;
        }
        const char token = nextToken();
        if (token == ']') {
            --depth;
            return true;
        }
        if (token != ',') {
            return false;
        }
    }
}

// After the opening brace; member() starts after a key's opening quote.
template <typename Member> bool CatalogueReader::readObject(Member member)
{
    if (!enter()) {
        return false;
    }
    char token = nextToken();
    while (token == '"') {
        if (!member()) {
            return false;
        }
        token = nextToken();
        if (token != ',') {
            break;
        }
        token = nextToken();
        if (token == '}') {
            return false;
        }
    }
    if (token != '}') {
        return false;
    }
    --depth;
    return true;
}

bool CatalogueReader::readEntry()
{
    entry = CataloguePool::Record();
    for (int field = 0; field < static_cast<int>(fields.size()); ++field) {
        textOf(field) = fallbackOf(field);
    }
    dirs.clear();
    keys.clear();
    lastMemberOf.fill(-1);
    overwritten.clear();
    if (!readObject([this] { return readMember(); })) {
        return false;
    }
    if (!overwritten.empty()) {
        settleRepeatedKeys();
    }
    return true;
}

bool CatalogueReader::readMember()
{
    int field = -1;
    if (!readKey(field) || !startValue()) {
        return false;
    }
    if (field >= 0) {
        keep(field);
    }
    if (field == dirsField) {
        entry.texts[CataloguePool::AddonDir] = Text();
        dirs.clear();
        if (*at != '[') {
            return skipValue();
        }
        ++at;
        return readDirs();
    }
    if (field < 0) {
        return skipValue();
    }
    if (*at != '"') {
        textOf(field) = fallbackOf(field);
        return skipValue();
    }
    ++at;
    return readText(textOf(field));
}

// Notes the field's value before the member being read overwrites it.
void CatalogueReader::keep(int field)
{
    const int member = keys.size() - 1;
    const int earlier = lastMemberOf[static_cast<std::size_t>(field)];
    lastMemberOf[static_cast<std::size_t>(field)] = member;
    if (earlier < 0) {
        return;
    }
    if (field == dirsField) {
        overwritten.push_back({earlier, field, entry.texts[CataloguePool::AddonDir], dirs});
    } else {
        overwritten.push_back({earlier, field, textOf(field), {}});
    }
}

// A field given more than once takes the value of the member the tree would have kept.
void CatalogueReader::settleRepeatedKeys()
{
    const std::vector<bool> counted = keys.counted();
    for (const Overwritten &value : overwritten) {
        if (!counted[static_cast<std::size_t>(value.member)]) {
            continue;
        }
        if (value.field == dirsField) {
            entry.texts[CataloguePool::AddonDir] = value.text;
            dirs = value.dirs;
        } else {
            textOf(value.field) = value.text;
        }
    }
}

// The first element is the entry's own folder when it is a string; the further strings are the
// folders it brings along.
bool CatalogueReader::readDirs()
{
    bool first = true;
    return readArray([this, &first] {
        const bool isFirst = first;
        first = false;
        if (*at != '"') {
            return skipValue();
        }
        ++at;
        Text dir;
        if (!readText(dir)) {
            return false;
        }
        if (isFirst) {
            entry.texts[CataloguePool::AddonDir] = dir;
        } else {
            dirs.push_back(dir);
        }
        return true;
    });
}

bool CatalogueReader::readKey(int &field)
{
    const char *start = at;
    while (at < end && *at != '"' && *at != '\\' && static_cast<uchar>(*at) < 0x80) {
        ++at;
    }
    if (at < end && *at == '"') {
        const int size = static_cast<int>(at - start);
        keys.add(start, size);
        field = fieldOf(QLatin1String(start, size));
        ++at;
        return at < end;
    }
    bool escaped = false;
    if (!decode(start, &scratch, &escaped)) {
        return false;
    }
    const QString key(reinterpret_cast<const QChar *>(scratch.data()), static_cast<int>(scratch.size()));
    if (escaped) {
        keys.add(key);
    } else {
        keys.add(start, static_cast<int>(at - 1 - start));
    }
    field = fieldOf(key);
    return true;
}

bool CatalogueReader::readText(Text &text)
{
    const char *start = at;
    while (at < end && *at != '"' && *at != '\\' && static_cast<uchar>(*at) < 0x80) {
        ++at;
    }
    if (at < end && *at == '"') {
        text = builder.addLatin1(start, at - start);
        ++at;
        return at < end;
    }
    bool escaped = false;
    if (!decode(start, &scratch, &escaped)) {
        return false;
    }
    // Qt's tree kept a string without escapes as UTF-8 and read it back with QString::fromUtf8(),
    // which drops a byte order mark at its start.
    const int skipped = !escaped && !scratch.empty() && scratch.front() == 0xfeff ? 1 : 0;
    text = builder.add(scratch.data() + skipped, static_cast<qsizetype>(scratch.size()) - skipped);
    return true;
}

// Decodes a string from start, where its first byte lies, up to its closing quote; at is already
// past the plain ASCII it begins with. units, when given, takes the string's UTF-16; escaped, when
// given, tells whether the string holds an escape.
bool CatalogueReader::decode(const char *start, std::u16string *units, bool *escaped)
{
    if (units) {
        units->clear();
        for (const char *plain = start; plain < at; ++plain) {
            units->push_back(static_cast<char16_t>(*plain));
        }
    }
    while (at < end && *at != '"') {
        char32_t unit = 0;
        if (*at == '\\') {
            if (!decodeEscape(unit)) {
                return false;
            }
            if (escaped) {
                *escaped = true;
            }
        } else if (static_cast<uchar>(*at) < 0x80) {
            unit = static_cast<uchar>(*at++);
        } else if (!decodeUtf8(unit)) {
            return false;
        }
        if (units) {
            append(*units, unit);
        }
    }
    if (at >= end) {
        return false;
    }
    // Qt's parser wants a byte after the closing quote, and a document always has one.
    ++at;
    return at < end;
}

bool CatalogueReader::decodeEscape(char32_t &unit)
{
    ++at;
    if (at >= end) {
        return false;
    }
    const uchar escaped = static_cast<uchar>(*at++);
    switch (escaped) {
    case 'b':
        unit = 0x8;
        return true;
    case 'f':
        unit = 0xc;
        return true;
    case 'n':
        unit = 0xa;
        return true;
    case 'r':
        unit = 0xd;
        return true;
    case 't':
        unit = 0x9;
        return true;
    case 'u':
        if (end - at < 4) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(*at++);
            if (digit < 0) {
                return false;
            }
            unit = unit << 4 | static_cast<char32_t>(digit);
        }
        return true;
    default:
        // Any other escaped byte stands for itself, as Qt's parser has it; that parser read the
        // byte as a signed char.
        unit = escaped < 0x80 ? escaped : 0xffffff00u | escaped;
        return true;
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool CatalogueReader::decodeUtf8(char32_t &unit)
{
    const uchar lead = static_cast<uchar>(*at);
    int length = 0;
    char32_t smallest = 0;
    if (lead <= 0xc1) {
        return false;
    } else if (lead < 0xe0) {
        length = 2;
        smallest = 0x80;
        unit = lead & 0x1f;
    } else if (lead < 0xf0) {
        length = 3;
        smallest = 0x800;
        unit = lead & 0x0f;
    } else if (lead < 0xf5) {
        length = 4;
        smallest = 0x10000;
        unit = lead & 0x07;
    } else {
        return false;
    }
    if (end - at < length) {
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const uchar next = static_cast<uchar>(at[i]);
        if ((next & 0xc0) != 0x80) {
            return false;
        }
        unit = unit << 6 | (next & 0x3f);
    }
    if (unit < smallest || (unit >= 0xd800 && unit <= 0xdfff) || unit > 0x10ffff) {
        return false;
    }
    at += length;
    return true;
}

// At the value's first byte, which eatSpace() has made sure of.
bool CatalogueReader::skipValue()
{
    switch (*at++) {
    case 'n':
        return skipWord("ull", 4);
    case 't':
        return skipWord("rue", 4);
    case 'f':
        return skipWord("alse", 5);
    case '"':
        return skipString();
    case '[':
        return readArray([this] { return skipValue(); });
    case '{':
        return readObject([this] { return skipMember(); });
    case ',':
    case ']':
    case '}':
        return false;
    default:
        --at;
        return skipNumber();
    }
}

bool CatalogueReader::skipMember()
{
    return skipString() && startValue() && skipValue();
}

bool CatalogueReader::skipString()
{
    while (at < end && *at != '"' && *at != '\\' && static_cast<uchar>(*at) < 0x80) {
        ++at;
    }
    return decode(at, nullptr);
}

// Takes what Qt's parser takes for a number: its shape, then QByteArray's conversions.
bool CatalogueReader::skipNumber()
{
    const char *start = at;
    bool isInteger = true;
    if (at < end && *at == '-') {
        ++at;
    }
    const char *digits = at;
    if (at < end && *at == '0') {
        ++at;
    } else {
        while (at < end && isDigit(*at)) {
            ++at;
        }
    }
    const long integerDigits = at - digits;
    if (at < end && *at == '.') {
        isInteger = false;
        ++at;
        while (at < end && isDigit(*at)) {
            ++at;
        }
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        isInteger = false;
        ++at;
        if (at < end && (*at == '-' || *at == '+')) {
            ++at;
        }
        while (at < end && isDigit(*at)) {
            ++at;
        }
    }
    if (at >= end) {
        return false;
    }
    if (isInteger && integerDigits > 0 && integerDigits <= surelyIntegerDigits) {
        return true;
    }
    const QByteArray number = QByteArray::fromRawData(start, static_cast<int>(at - start));
    bool ok = false;
    if (isInteger) {
        number.toLongLong(&ok);
        if (ok) {
            return true;
        }
    }
    number.toDouble(&ok);
    return ok;
}

// After a literal's first letter; Qt's parser wants minimumLeft bytes from there.
bool CatalogueReader::skipWord(const char *rest, int minimumLeft)
{
    const auto length = static_cast<long>(std::strlen(rest));
    if (end - at < minimumLeft || std::memcmp(at, rest, static_cast<std::size_t>(length)) != 0) {
        return false;
    }
    at += length;
    return true;
}

// After a key: the colon, then the value's first byte.
bool CatalogueReader::startValue()
{
    return nextToken() == ':' && eatSpace();
}

bool CatalogueReader::eatSpace()
{
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) {
        ++at;
    }
    return at < end;
}

// The next structural character, with the space after it; 0 for anything else.
char CatalogueReader::nextToken()
{
    if (!eatSpace()) {
        return 0;
    }
    const char token = *at++;
    switch (token) {
    case '[':
    case '{':
    case ':':
    case ',':
    case ']':
    case '}':
        eatSpace();
        return token;
    case '"':
        return token;
    default:
        return 0;
    }
}

bool CatalogueReader::enter()
{
    return ++depth <= nestingLimit;
}
