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

const QString &zero()
{
    static const QString text = QStringLiteral("0");
    return text;
}

struct Field
{
    QLatin1String key;
    QString CatalogueEntry::*text;
    // A counter missing, or given as no string, reads as "0"; any other text as a null string.
    bool counter;
};

// The entry's folders are read apart; every other field is one text.
const QLatin1String dirsKey("UIDir");
constexpr int dirsField = 9;
const std::array<Field, 9> fields{{
    {QLatin1String("UID"), &CatalogueEntry::uid, false},
    {QLatin1String("UICATID"), &CatalogueEntry::categoryId, false},
    {QLatin1String("UIVersion"), &CatalogueEntry::version, false},
    {QLatin1String("UIName"), &CatalogueEntry::name, false},
    {QLatin1String("UIAuthorName"), &CatalogueEntry::authorName, false},
    {QLatin1String("UIFileInfoURL"), &CatalogueEntry::fileInfoUrl, false},
    {QLatin1String("UIDownloadTotal"), &CatalogueEntry::downloadTotal, true},
    {QLatin1String("UIDownloadMonthly"), &CatalogueEntry::downloadMonthly, true},
    {QLatin1String("UIFavoriteTotal"), &CatalogueEntry::favoriteTotal, true},
}};

QString fallbackOf(const Field &field)
{
    return field.counter ? zero() : QString();
}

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
{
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
    const bool read = readArray([this, &entries] {
        if (*at != '{') {
            return skipValue();
        }
        ++at;
        CatalogueEntry entry;
        if (!readEntry(entry)) {
            return false;
        }
        entries.append(std::move(entry));
        return true;
    });
    if (!read) {
        return false;
    }
    entries.squeeze();
    eatSpace();
    return at == end;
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

bool CatalogueReader::readEntry(CatalogueEntry &entry)
{
    for (const Field &field : fields) {
        entry.*field.text = fallbackOf(field);
    }
    keys.clear();
    lastMemberOf.fill(-1);
    overwritten.clear();
    if (!readObject([this, &entry] { return readMember(entry); })) {
        return false;
    }
    if (!overwritten.empty()) {
        settleRepeatedKeys(entry);
    }
    return true;
}

bool CatalogueReader::readMember(CatalogueEntry &entry)
{
    int field = -1;
    if (!readKey(field) || !startValue()) {
        return false;
    }
    if (field >= 0) {
        keep(entry, field);
    }
    if (field == dirsField) {
        entry.addonDir = QString();
        entry.bundledDirs.clear();
        if (*at != '[') {
            return skipValue();
        }
        ++at;
        return readDirs(entry);
    }
    if (field < 0) {
        return skipValue();
    }
    QString &text = entry.*fields[field].text;
    if (*at != '"') {
        text = fallbackOf(fields[field]);
        return skipValue();
    }
    ++at;
    return readText(text);
}

// Notes the field's value before the member being read overwrites it.
void CatalogueReader::keep(CatalogueEntry &entry, int field)
{
    const int member = keys.size() - 1;
    const int earlier = lastMemberOf[static_cast<std::size_t>(field)];
    lastMemberOf[static_cast<std::size_t>(field)] = member;
    if (earlier < 0) {
        return;
    }
    if (field == dirsField) {
        overwritten.push_back({earlier, field, entry.addonDir, entry.bundledDirs});
    } else {
        overwritten.push_back({earlier, field, entry.*fields[field].text, {}});
    }
}

// A field given more than once takes the value of the member the tree would have kept.
void CatalogueReader::settleRepeatedKeys(CatalogueEntry &entry)
{
    const std::vector<bool> counted = keys.counted();
    for (const Overwritten &value : overwritten) {
        if (!counted[static_cast<std::size_t>(value.member)]) {
            continue;
        }
        if (value.field == dirsField) {
            entry.addonDir = value.text;
            entry.bundledDirs = value.dirs;
        } else {
            entry.*fields[value.field].text = value.text;
        }
    }
}

// The first element is the entry's own folder when it is a string; the further strings are the
// folders it brings along.
bool CatalogueReader::readDirs(CatalogueEntry &entry)
{
    bool first = true;
    return readArray([this, &entry, &first] {
        const bool isFirst = first;
        first = false;
        if (*at != '"') {
            return skipValue();
        }
        ++at;
        QString dir;
        if (!readText(dir)) {
            return false;
        }
        if (isFirst) {
            entry.addonDir = dir;
        } else {
            entry.bundledDirs.append(dir);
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

bool CatalogueReader::readText(QString &text)
{
    const char *start = at;
    while (at < end && *at != '"' && *at != '\\' && static_cast<uchar>(*at) < 0x80) {
        ++at;
    }
    if (at < end && *at == '"') {
        text = QString::fromLatin1(start, static_cast<int>(at - start));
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
    text = QString(reinterpret_cast<const QChar *>(scratch.data()) + skipped,
                   static_cast<int>(scratch.size()) - skipped);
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
