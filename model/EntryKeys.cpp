// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/EntryKeys.h"

#include <QStringView>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
// The next code point of valid UTF-8, which the reader has checked already.
char32_t nextOfUtf8(const uchar *&at)
{
    const uchar lead = *at++;
    if (lead < 0x80) {
        return lead;
    }
    const int length = lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    char32_t unit = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        unit = unit << 6 | (*at++ & 0x3f);
    }
    return unit;
}

// The next code point of UTF-16; a lone surrogate reads as U+FFFD, as QStringIterator has it.
char32_t nextOfUtf16(const QChar *&at, const QChar *end)
{
    const QChar unit = *at++;
    if (unit.isHighSurrogate() && at < end && at->isLowSurrogate()) {
        return QChar::surrogateToUcs4(unit, *at++);
    }
    return unit.isSurrogate() ? 0xfffd : unit.unicode();
}

// QUtf8::compareUtf8(), by code points.
int compareUtf8(const char *bytes, int size, const QString &text)
{
    auto at = reinterpret_cast<const uchar *>(bytes);
    const auto end = at + size;
    const QChar *other = text.constData();
    const QChar *otherEnd = other + text.size();
    while (at < end && other < otherEnd) {
        const char32_t mine = nextOfUtf8(at);
        const char32_t theirs = nextOfUtf16(other, otherEnd);
        if (mine != theirs) {
            return static_cast<int>(mine) - static_cast<int>(theirs);
        }
    }
    return (at < end ? 1 : 0) - (other < otherEnd ? 1 : 0);
}
} // namespace

void EntryKeys::clear()
{
    keys.clear();
    texts.clear();
}

void EntryKeys::add(const char *bytes, int size)
{
    keys.push_back({bytes, size, -1});
}

void EntryKeys::add(const QString &text)
{
    keys.push_back({nullptr, 0, texts.size()});
    texts.append(text);
}

std::vector<bool> EntryKeys::counted() const
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return compare(keys[a], keys[b]) < 0; });
    std::vector<bool> counts(keys.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool lastOfEqual = i + 1 == order.size() || compare(keys[order[i]], keys[order[i + 1]]) != 0;
        counts[order[i]] = lastOfEqual;
    }
    return counts;
}

// As Qt compared keys: bytes with bytes (as strncmp(), which ends at a NUL byte, then by length),
// UTF-16 units with UTF-16 units, and code points across.
int EntryKeys::compare(const Key &a, const Key &b) const
{
    if (a.text < 0 && b.text < 0) {
        const int common = std::min(a.size, b.size);
        const int bytes = std::strncmp(a.bytes, b.bytes, static_cast<std::size_t>(common));
        return bytes != 0 ? bytes : a.size - b.size;
    }
    if (a.text >= 0 && b.text >= 0) {
        return QStringView(texts[a.text]).compare(QStringView(texts[b.text]));
    }
    if (a.text < 0) {
        return compareUtf8(a.bytes, a.size, texts[b.text]);
    }
    return -compareUtf8(b.bytes, b.size, texts[a.text]);
}
