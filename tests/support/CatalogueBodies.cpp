// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueBodies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>

namespace {
// Makes JSON documents in memory for trying a catalogue reader. One seeded generator is passed by
// reference from realistic() through entry() to pick(), so the sequence of draws alone decides the
// generated text. all() takes one such document, derives differently written variants of it, and
// adds small handmade ones that each aim at a single point of the syntax or of the expected types.
// A body carries a name and its bytes but no expected result, so the judgement is left to the
// caller.
const QStringList words{"Map",        "Pins",  "Lib",    "Ärger",       "Карта",     "地图",
                        "🗺 Atlas", "Quest", "Tip\"s", "Back\\slash", "Tab\there", "Line\nbreak",
                        "Écu",        "Ψ",     "Zone",   "Kit"};

// Draws with replacement, so a word can occur twice in one name. Several words hold a quote, a
// backslash, a tab or a line break, which the JSON writer must escape, and others need two, three
// or four bytes per character in UTF-8.
QString pick(QRandomGenerator &random, int count)
{
    QStringList picked;
    for (int i = 0; i < count; ++i) {
        picked << words.at(static_cast<int>(random.bounded(static_cast<quint32>(words.size()))));
    }
    return picked.join(QLatin1Char(' '));
}

// Each draw advances the shared generator, so adding, removing or moving one changes the rest of
// this entry and the entries after it. The index k alone fixes the UID and the first folder: k = 7
// gives "1007" and "Addon7".
QJsonObject entry(int k, QRandomGenerator &random)
{
    const QString uid = QString::number(1000 + k);
    const QString folder = QStringLiteral("Addon%1").arg(k);
    QJsonArray dirs{folder};
    // Adds no, one or two further folders, counting down: for k = 7 and a draw of 2 the list is
    // Addon7, Lib7_2, Lib7_1. The entry's own folder stays first.
    for (quint32 d = random.bounded(3); d > 0; --d) {
        dirs.append(QStringLiteral("Lib%1_%2").arg(k).arg(d));
    }
    QJsonArray compatibility;
    // The upper bound is exclusive, so there are one to three versions, highest first. With k = 10
    // and a draw of 3 the first is "10.3.3", named "Update 41", and the next "10.2.3", named
    // "Update 42".
    for (quint32 c = random.bounded(1, 4); c > 0; --c) {
        compatibility.append(QJsonObject{{"version", QStringLiteral("10.%1.%2").arg(c).arg(k % 7)},
                                         {"name", QStringLiteral("Update %1").arg(44 - c)}});
    }
    // The other two counters derive from this one by whole division: a total of 200 gives "5" a
    // month and "0" favourites.
    const quint32 total = random.bounded(200, 4000000);
    // The counters and the category are strings here, while the date is a number with a fraction
    // of .5, so a reader meets both kinds and a number that is no integer.
    QJsonObject made{
        {"UID", uid},
        {"UICATID", QString::number(random.bounded(1, 160))},
        {"UIVersion", QStringLiteral("%1.%2").arg(k % 9).arg(random.bounded(40))},
        {"UIDate", 1.6e12 + static_cast<double>(random.bounded(100000000)) * 1000.0 + 0.5},
        {"UIName", pick(random, 3)},
        {"UIAuthorName", pick(random, 1)},
        {"UIFileInfoURL",
         QStringLiteral("https://www.example.org/downloads/info%1-%2.html").arg(uid, folder)},
        {"UIDownloadTotal", QString::number(total)},
        {"UIDownloadMonthly", QString::number(total / 40)},
        {"UIFavoriteTotal", QString::number(total / 300)},
        {"UIDir", dirs},
        {"UICompatibility", compatibility},
        {"UIIMGs", QJsonArray{QStringLiteral("https://www.example.org/img/%1.png").arg(uid)}},
        {"UISiblings", QJsonValue::Null},
        {"UIPending", random.bounded(2) == 0},
    };
    // The service leaves keys out and gives some as numbers now and then.
    switch (random.bounded(8)) {
    // The draw runs from 0 to 7, so about five entries in eight keep the regular form and each
    // oddity falls on about one in eight.
    case 0:
        made.remove("UIFavoriteTotal");
        break;
    case 1:
        made.insert("UICATID", static_cast<int>(random.bounded(1, 160)));
        break;
    case 2:
        made.insert("UIDownloadTotal", static_cast<double>(total));
        break;
    default:
        break;
    }
    return made;
}

// Three levels of "[" and "]" give "[[[]]]". With an opening that ends in a colon the innermost
// object is left without a value, as in {"a":{"a":}}, which is why callers then turn ":}" into
// ":1}".
QByteArray deep(int levels, const QByteArray &open, const QByteArray &close)
{
    return open.repeated(levels) + close.repeated(levels);
}

// Objects of up to 40 members that give a key twice or three times, at every few places; Qt's tree
// kept the one its unstable sort put last.
QByteArray repeatedKeys()
{
    // The third key is spelled with an escape and equals the fourth once decoded, so repeats must
    // be found by decoded name. The last is a key beyond ASCII. Both %1 marks of the folder list
    // are replaced together.
    const QList<QByteArray> repeated{"\"UID\":\"%1\"",          "\"UIDir\":[\"D%1\",\"L%1\"]",
                                     "\"U\\u0049Name\":\"%1\"", "\"UIName\":\"%1\"",
                                     "\"UIVersion\":%1",        "\"k\u00e9\":\"%1\""};
    QByteArray body = "[";
    for (int members = 14; members <= 40; members += 2) {
        for (int first = 0; first < members; first += 3) {
            for (int second = first; second < members; second += 5) {
                QList<QByteArray> object;
                // The filler keys k0, k1 and so on differ from one another and from the repeated
                // ones, so the repeats are the sole duplicates in the object.
                for (int k = 0; k < members; ++k) {
                    object << "\"k" + QByteArray::number(k) + "\":" + QByteArray::number(k);
                }
                const QByteArray &key = repeated.at((first + second) % repeated.size());
                // The later position is filled first, because inserting at the earlier one would
                // shift it. With first = 0 and second = 5 the copies end at indexes 0 and 6. When
                // both positions are equal the copies are neighbours, and value 1 still comes
                // before value 2.
                object.insert(second, QByteArray(key).replace("%1", "2"));
                object.insert(first, QByteArray(key).replace("%1", "1"));
                // Sizes 16, 20 and so on up to 40 get a third copy in the middle. At 16 members it
                // lands after both others for positions 0 and 0, between them for 0 and 10, and
                // before them for 15 and 15.
                if (members % 4 == 0) {
                    object.insert(members / 2, QByteArray(key).replace("%1", "3"));
                }
                body += "{" + object.join(',') + "},";
            }
        }
    }
    // Drops the comma after the last object, which would make the whole document invalid.
    body.chop(1);
    return body + "]";
}

// The fixed UID and folder come first, so a "UID" among the members is the second one in the
// object. The members must be non-empty and have no comma at either end, unless broken syntax is
// wanted.
QByteArray entryWith(const QByteArray &members)
{
    return "[{\"UID\":\"1\",\"UIDir\":[\"Pins\"]," + members + "}]";
}
} // namespace

QByteArray CatalogueBodies::realistic(int entries, quint32 seed)
{
    QRandomGenerator random(seed);
    QJsonArray array;
    for (int k = 0; k < entries; ++k) {
        array.append(entry(k, random));
    }
    // Compact output escapes line breaks inside strings and adds none between values.
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray CatalogueBodies::asciiEscaped(const QByteArray &body)
{
    QByteArray escaped;
    // Walks UTF-16 units, not characters, so one beyond U+FFFF becomes two escapes, its surrogate
    // pair. ASCII passes through unchanged, including escapes already there. This suits JSON
    // because other characters can stand only inside its strings.
    for (const QChar c : QString::fromUtf8(body)) {
        if (c.unicode() < 0x80) {
            escaped += static_cast<char>(c.unicode());
        } else {
            escaped += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        }
    }
    return escaped;
}

QVector<CatalogueBodies::Body> CatalogueBodies::all()
{
    const QByteArray generated = realistic(200);
    // Raw literals pass their backslashes on to the reader, while ordinary ones put the bytes
    // themselves in the document. A body with a NUL needs an explicit length or an appended byte,
    // since a plain literal would end there. The nesting cases count their wrapping too: an array,
    // an object and 1022 inner arrays make 1024 levels, the deepest the limit cases go, and one
    // more level is the case past it.
    QVector<Body> bodies{
        {"generated", generated},
        {"generated, indented",
         QJsonDocument::fromJson(generated).toJson(QJsonDocument::Indented).replace('\n', "\r\n\t")},
        {"generated, escaped beyond ASCII and slashes", asciiEscaped(generated).replace("/", "\\/")},
        {"generated, byte order mark", "\xef\xbb\xbf" + generated},
        // Wrong types and missing keys.
        {"texts of other types",
         R"([{"UID":5,"UICATID":35,"UIVersion":null,"UIName":true,"UIAuthorName":["a"],"UIFileInfoURL":{}}])"},
        {"counters as numbers and null",
         R"([{"UIDownloadTotal":12,"UIDownloadMonthly":null,"UIFavoriteTotal":1.5}])"},
        {"counters as strings", R"([{"UIDownloadTotal":"12","UIDownloadMonthly":"","UIFavoriteTotal":"x"}])"},
        {"folders of other types", R"([{"UIDir":"Pins"},{"UIDir":{"0":"Pins"}},{"UIDir":null},{"UIDir":5}])"},
        {"folders with odd elements", R"([{"UIDir":[5,"A",null,"B",["C"],""]},{"UIDir":[]},{"UIDir":[""]}])"},
        {"no keys at all", "[{},{}]"},
        {"elements that are no objects", R"([5,"x",null,true,[{"UID":"nested"}],{"UID":"1"},[],-0.5])"},
        {"empty strings", R"([{"UID":"","UIName":"","UIDir":["",""]}])"},
        {"keys given twice", entryWith(R"("UID":"2","UIName":"a","UIName":5,"UIDir":["X"],"UIDir":"Y")")},
        {"keys twice, string last",
         entryWith(R"("UIVersion":7,"UIVersion":"2","UIDir":3,"UIDir":["Z","L"])")},
        {"keys repeated in large objects", repeatedKeys()},
        {"escaped keys", R"([{"U\u0049D":"k","UI\u0044ir":["D"],"UIName\u0000":"no","uid":"no"}])"},
        // Nesting.
        {"nested to the limit", "[{\"UIx\":" + deep(1022, "[", "]") + ",\"UID\":\"1\"}]"},
        {"nested past the limit", "[{\"UIx\":" + deep(1023, "[", "]") + ",\"UID\":\"1\"}]"},
        {"objects nested to the limit", "[" + deep(1023, "{\"a\":", "}").replace(":}", ":1}") + "]"},
        {"objects nested past the limit", "[" + deep(1024, "{\"a\":", "}").replace(":}", ":1}") + "]"},
        {"arrays to the limit", deep(1024, "[", "]")},
        {"arrays past the limit", deep(1025, "[", "]")},
        {"folders nested", R"([{"UIDir":[["A"],"B",[["C"]]]}])"},
        // Huge counts.
        {"many empty objects", "[" + QByteArray("{},").repeated(100000) + "{}]"},
        {"many numbers", "[" + QByteArray("1,").repeated(100000) + "{\"UID\":\"last\"}]"},
        {"long text", "[{\"UIName\":\"" + QByteArray("x").repeated(1 << 20) + "\"}]"},
        {"many folders", "[{\"UIDir\":[" + QByteArray("\"L\",").repeated(50000) + "\"M\"]}]"},
        // Bad UTF-8, in kept texts, in keys and in skipped values.
        {"overlong form", entryWith("\"UIName\":\"\xc0\x80\"")},
        {"overlong three bytes", entryWith("\"UIName\":\"\xe0\x80\xaf\"")},
        {"encoded surrogate", entryWith("\"UIName\":\"\xed\xa0\x80\"")},
        {"past U+10FFFF", entryWith("\"UIName\":\"\xf4\x90\x80\x80\"")},
        {"lead byte F5", entryWith("\"UIName\":\"\xf5\x80\x80\x80\"")},
        {"lone continuation", entryWith("\"UIName\":\"a\x80z\"")},
        {"cut sequence", entryWith("\"UIName\":\"\xe2\x82\"")},
        {"bad UTF-8 in a key", entryWith("\"UI\xff\":\"x\"")},
        {"bad UTF-8 in a skipped value", entryWith("\"UIOther\":[\"\xc3\x28\"]")},
        {"byte order mark starting a text",
         entryWith("\"UIName\":\"\xef\xbb\xbf\xef\xb7\x90\",\"UIx\":\"\xef\xbb\xbf\","
                   "\"UIAuthorName\":\"\xef\xbb\xbf\\t\"")},
        {"byte order marks within texts",
         "[{\"UIDir\":[\"a\xef\xbb\xbf\",\"\xef\xbb\xbf\xef\xbb\xbf"
         "b\"],\"UIName\":\"\\ufeffx\"}]"},
        {"noncharacters", entryWith("\"UIName\":\"\xef\xbf\xbf\xef\xb7\x90\"")},
        {"four-byte characters", entryWith("\"UIName\":\"\xf0\x9f\x97\xba\xf4\x8f\xbf\xbf\"")},
        {"raw control characters", entryWith("\"UIName\":\"a\x01\tb\nc" + QByteArray(1, '\0') + "d\"")},
        // Escapes.
        {"every simple escape", entryWith(R"("UIName":"\"\\\/\b\f\n\r\t")")},
        {"unicode escapes", entryWith(R"("UIName":"\u0041\u00e9\u20AC\u0000\uffff")")},
        {"lenient escapes", entryWith(R"("UIName":"\x\q\'\ ")")},
        {"escaped byte beyond ASCII", entryWith("\"UIName\":\"\\\xc3\"")},
        {"escaped byte beyond ASCII, then its continuation", entryWith("\"UIName\":\"\\\xc3\xa9\"")},
        {"short unicode escape", entryWith(R"("UIName":"\u12")")},
        {"bad hex digit", entryWith(R"("UIName":"\u12G4")")},
        {"escape at the end", "[{\"UIName\":\"\\"},
        {"escape in a key and a skipped value", entryWith(R"("UI\tx":["\u00e9\n"])")},
        // Surrogates.
        {"escaped surrogate pair", entryWith(R"("UIName":"\ud83d\uddfa")")},
        {"lone high surrogate", entryWith(R"("UIName":"a\ud83dz")")},
        {"lone low surrogate", entryWith(R"("UIName":"\udc00")")},
        {"surrogates reversed", entryWith(R"("UIName":"\ude00\ud83d")")},
        {"surrogate pair in a folder", R"([{"UIDir":["\ud83d\uddfa","L\ud800"]}])"},
        // Numbers.
        {"numbers Qt takes", R"([{"UIx":[.5,1.,-0,1.5e3,99999999999999999999999,-12,0e0,1E+2]}])"},
        {"number overflowing", "[1e400]"},
        {"number underflowing", "[-1e-400]"},
        {"minus alone", "[-]"},
        {"exponent without digits", "[1e]"},
        {"leading zero", "[01]"},
        {"plus sign", "[+1]"},
        {"number ending the document", "[1"},
        {"word for a number", "[infinity]"},
        // Literals.
        {"literals", "[true,false,null,{\"UID\":null}]"},
        {"cut literal", "[tru]"},
        {"wrong literal", "[nul1]"},
        // Structure.
        {"empty array", "[]"},
        {"empty array in space", " \r\n\t[ \n ] \t"},
        {"empty body", ""},
        {"only space", "  \n"},
        {"top-level object", R"({"UID":"1"})"},
        {"top-level string", R"("x")"},
        {"garbage after", "[]x"},
        {"second document after", "[][]"},
        {"NUL after", QByteArray("[]\0", 3)},
        {"byte order mark alone", "\xef\xbb\xbf"},
        {"cut byte order mark", "\xef\xbb[]"},
        {"trailing comma in array", "[{},]"},
        {"trailing comma in object", R"([{"UID":"1",}])"},
        {"missing comma", R"([{"UID":"1" "UIName":"x"}])"},
        {"missing colon", R"([{"UID" "1"}])"},
        {"missing value", R"([{"UID":}])"},
        {"comma for a value", R"([{"UID":,"x":1}])"},
        {"key not a string", R"([{UID:"1"}])"},
        {"unterminated array", R"([{"UID":"1"})"},
        {"unterminated object", R"([{"UID":"1")"},
        {"unterminated string", R"([{"UID":"1)"},
        {"cut after colon", R"([{"UID":)"},
        {"closing quote last", "[\""},
        {"brackets crossed", R"([{"UID":"1"]})"},
    };
    return bodies;
}
