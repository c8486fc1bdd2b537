// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "StreamedCatalogue.h"
#include "TreeCatalogue.h"
#include "model/CatalogueCache.h"
#include "model/CataloguePoolBuilder.h"
#include "model/IndexedCatalogue.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Texts = std::array<QString, CataloguePool::FieldCount>;

// Name and folder take the same text and the uid can be chosen; the remaining fields are constant.
// A null name therefore gives an entry without a folder, which the folder lookup test uses.
Texts textsOf(const QString &name, const QString &uid = QStringLiteral("17"))
{
    Texts texts;
    texts[CataloguePool::Uid] = uid;
    texts[CataloguePool::CategoryId] = QStringLiteral("35");
    texts[CataloguePool::Version] = QStringLiteral("1.2.3");
    texts[CataloguePool::Name] = name;
    texts[CataloguePool::AuthorName] = QStringLiteral("Baertram");
    texts[CataloguePool::AddonDir] = name;
    texts[CataloguePool::FileInfoUrl] = QStringLiteral("https://www.example.org/downloads/info17.html");
    texts[CataloguePool::DownloadTotal] = QStringLiteral("688212");
    texts[CataloguePool::DownloadMonthly] = QStringLiteral("4915");
    texts[CataloguePool::FavoriteTotal] = QStringLiteral("2855");
    return texts;
}

// Sends the entries through the builder in the order given and marks the result valid by hand.
// downloadedAt stays unset, since a read copy takes it from the file's time.
CatalogueCopy copyOf(const QVector<std::pair<Texts, QStringList>> &entries, const QByteArray &etag = "\"v1\"",
                     const QByteArray &lastModified = "Mon")
{
    CataloguePoolBuilder builder;
    for (const auto &entry : entries) {
        builder.append(entry.first, entry.second);
    }
    CatalogueCopy copy;
    copy.valid = true;
    copy.etag = etag;
    copy.lastModified = lastModified;
    copy.entries = builder.finish();
    return copy;
}

// A small real cache: two entries, the first with further folders.
CatalogueCopy smallCopy()
{
    return copyOf({{textsOf(QStringLiteral("Pins")), {QStringLiteral("LibA"), QStringLiteral("LibB")}},
                   {textsOf(QStringLiteral("Map")), {}}});
}

// Where, in the small cache's streamed form, the entry count, the first entry's first text length
// and its further-folder count lie.
int streamedOffsetOf(const QString &field)
{
    // Writes what precedes the wanted field into a scratch buffer and takes its length as the
    // offset. Only the widths of the zeros matter. Two 4-byte numbers, the etag (4 + 4) and "Mon"
    // (4 + 3) put the entry count at 23; its 8 bytes put the first text at 31.
    const CatalogueCopy copy = smallCopy();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Pins the encoding, so the offsets do not shift with the default stream version of the Qt in
    // use.
    stream.setVersion(QDataStream::Qt_5_15);
    stream << quint32(0) << quint32(0) << copy.etag << copy.lastModified;
    if (field == "entry count") {
        return bytes.size();
    }
    stream << qint64(0);
    if (field == "first text") {
        return bytes.size();
    }
    const CatalogueEntry &entry = copy.entries.first();
    stream << entry.uid() << entry.categoryId() << entry.version() << entry.name() << entry.authorName()
           << entry.addonDir();
    return bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check that
// the write succeeded before they rely on the result.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so a shorter array leaves no tail of what the file held
// before.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Numbers for the mapped form, lowest byte first on any machine: 0x04030201 becomes the bytes 01
// 02 03 04. The streamed rows use fromHex instead, because QDataStream writes the highest byte
// first.
QByteArray little(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
} // namespace

// Lets QTest carry a CatalogueCopy in a data column. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CatalogueCopy)

class TestCatalogueCache : public QObject
{
    Q_OBJECT

private slots:
    void copyReadsBackInEitherForm_data();
    void copyReadsBackInEitherForm();
    void foldersAreFoundInTheMappedCopy();
    void hostileBytesAreDiscarded_data();
    void hostileBytesAreDiscarded();
};

void TestCatalogueCache::copyReadsBackInEitherForm_data()
{
    QTest::addColumn<CatalogueCopy>("copy");
    QTest::newRow("plain") << copyOf({{textsOf(QStringLiteral("Pins")), {}}}, "\"v1\"",
                                     "Mon, 21 Dec 2026 10:00:00 GMT");
    // Null name and folder among filled fields; the Texts() entry beside it in the row has null
    // texts throughout.
    Texts empty = textsOf(QString());
    empty[CataloguePool::Version] = QLatin1String("");
    QTest::newRow("empty texts, no validators") << copyOf({{Texts(), {}}, {empty, {QString()}}}, "", "");
    // The map sign takes two UTF-16 units, so a size counted in characters would fall short and
    // cut the text.
    QTest::newRow("beyond ASCII, bundled folders")
        << copyOf({{textsOf(QStringLiteral("Ärger Карта 🗺")),
                    {QStringLiteral("LibÜ"), QStringLiteral("Lib2")}}});
    // Far more than one write's worth.
    QVector<std::pair<Texts, QStringList>> many;
    // The names and further folders differ from entry to entry while the uid stays "17", so
    // entries must not be merged by uid.
    for (int k = 0; k < 3000; ++k) {
        many.append({textsOf(QStringLiteral("Addon%1").arg(k)), {QStringLiteral("Lib%1").arg(k)}});
    }
    QTest::newRow("many entries") << copyOf(many);
    QTest::newRow("no entries") << copyOf({});
}

// Stores one copy in both forms and reads both through the same CatalogueCache::read, which has to
// recognise the form from the file itself.
void TestCatalogueCache::copyReadsBackInEitherForm()
{
    QFETCH(CatalogueCopy, copy);
    const QTemporaryDir folder;
    // The subfolder "cache" does not exist yet, so write has to create it to succeed.
    const QString mapped = folder.path() + QStringLiteral("/cache/catalogue.bin");
    const QString streamed = folder.filePath(QStringLiteral("streamed.bin"));
    QVERIFY(CatalogueCache::write(copy, mapped));
    QVERIFY(writeAll(streamed, StreamedCatalogue::bytesOf(copy)));

    for (const QString &path : {mapped, streamed}) {
        // read reports through this flag whether the file was in the streamed form; the mapped one
        // must leave it false.
        bool older = false;
        const CatalogueCopy read = CatalogueCache::read(path, &older);
        QCOMPARE(older, path == streamed);
        QCOMPARE(TreeCatalogue::firstDifference(copy, read), QString());
        QCOMPARE(read.etag, copy.etag);
        QCOMPARE(read.lastModified, copy.lastModified);
        QCOMPARE(read.downloadedAt, QFileInfo(path).lastModified());
    }
    // Written again from the mapped copy, the file comes out the same.
    const QString again = folder.filePath(QStringLiteral("again.bin"));
    // Comparing bytes is stricter than comparing entries: what write produces may depend on the
    // copy alone, not on the path, the time or where the texts are stored.
    QVERIFY(CatalogueCache::write(CatalogueCache::read(mapped), again));
    QVERIFY(readAll(again) == readAll(mapped));
}

// Runs the same lookups over the copy as built and as read back, so both must give the same
// answers. The uids number the entries in catalogue order, which shows which of two equal folders
// was picked.
void TestCatalogueCache::foldersAreFoundInTheMappedCopy()
{
    // Entries out of folder order, one folder named twice, one entry without a folder.
    const CatalogueCopy copy = copyOf({{textsOf(QStringLiteral("Zeta"), "1"), {}},
                                       {textsOf(QStringLiteral("Alpha"), "2"), {}},
                                       {textsOf(QString(), "3"), {}},
                                       {textsOf(QStringLiteral("Zeta"), "4"), {}},
                                       {textsOf(QStringLiteral("alpha"), "5"), {}}});
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("catalogue.bin"));
    QVERIFY(CatalogueCache::write(copy, path));

    for (const CatalogueCopy &source : {copy, CatalogueCache::read(path)}) {
        const IndexedCatalogue indexed(source.entries);
        // A miss is a null pointer, turned into a word so that it can be compared and printed like
        // a uid.
        const auto uidOf = [](const CatalogueEntry *entry) {
            return entry ? entry->uid() : QStringLiteral("none");
        };
        // Entries 1 and 4 share the folder Zeta. Without a uid the earlier one wins, "4" picks the
        // later one, and the unknown uid "9" falls back to the first.
        QCOMPARE(uidOf(indexed.find(u"Zeta")), QString("1"));
        QCOMPARE(uidOf(indexed.find(u"Zeta", u"4")), QString("4"));
        QCOMPARE(uidOf(indexed.find(u"Zeta", u"9")), QString("1"));
        QCOMPARE(uidOf(indexed.find(u"Alpha")), QString("2"));
        // Case counts: "Alpha" leads to entry 2 and "alpha" to entry 5.
        QCOMPARE(uidOf(indexed.find(u"alpha")), QString("5"));
        QCOMPARE(uidOf(indexed.find(u"Beta")), QString("none"));
        QCOMPARE(uidOf(indexed.find(u"")), QString("none"));
    }
}

void TestCatalogueCache::hostileBytesAreDiscarded_data()
{
    // Bytes put over the file's own at the offset; -1 damages every offset in turn, which may
    // also leave a cache that still reads.
    QTest::addColumn<bool>("streamed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // Bytes cut off the end; a negative count adds as many.
    QTest::addColumn<int>("cut");

    // The small copy mapped: a header of 32 bytes, two records of 88 (each ten texts of offset and
    // size, then the first further folder and their count), two further folders, the order.
    const int records = 32;
    // With the two records the further folders start at 32 + 176 = 208. They take 8 bytes each, so
    // the order starts at 224. A change to the header or record size must be followed here, or the
    // rows hit other fields.
    const int dirs = records + 2 * 88;
    const int order = dirs + 2 * 8;
    QTest::newRow("mapped: byte order of another machine") << false << 8 << little(0x04030201) << 0;
    QTest::newRow("mapped: unknown format") << false << 4 << QByteArray::fromHex("00000004") << 0;
    QTest::newRow("mapped: record count beyond the file") << false << 12 << little(0x00ffffff) << 0;
    // Near the 32-bit limit on purpose: 0xfffffff0 + 32 wraps to 0x10, so a size check done in 32
    // bits would let it through.
    QTest::newRow("mapped: text units beyond the file") << false << 20 << little(0xfffffff0) << 0;
    QTest::newRow("mapped: etag beyond the file") << false << 24 << little(0xffffffff) << 0;
    QTest::newRow("mapped: text offset beyond the texts") << false << records << little(0x00100000) << 0;
    QTest::newRow("mapped: text size beyond the texts") << false << records + 4 << little(0x7fffffff) << 0;
    // The first entry owns both further folders, so a count of 3 is one too many; in the next row
    // a start of 2 already lies past the end.
    QTest::newRow("mapped: further folders beyond theirs") << false << records + 84 << little(3) << 0;
    QTest::newRow("mapped: first further folder beyond theirs") << false << records + 80 << little(2) << 0;
    QTest::newRow("mapped: further folder text beyond the texts") << false << dirs << little(0x10000000) << 0;
    QTest::newRow("mapped: order names an entry twice") << false << order << little(1) << 0;
    QTest::newRow("mapped: order names no entry") << false << order << little(7) << 0;
    QTest::newRow("mapped: order not sorted") << false << order << little(0) + little(1) << 0;
    QTest::newRow("mapped: cut short") << false << 0 << QByteArray() << 1;
    QTest::newRow("mapped: a byte too many") << false << 0 << QByteArray() << -1;
    // The cut exceeds the file's size, and the test keeps at least 32 bytes, so exactly the header
    // is left, promising records that do not follow.
    QTest::newRow("mapped: header alone") << false << 0 << QByteArray() << 1000000;

    const int further = streamedOffsetOf("further folders");
    const int entries = streamedOffsetOf("entry count");
    const int text = streamedOffsetOf("first text");
    // Only the highest byte of the count is replaced: 2 becomes 0x20000002.
    QTest::newRow("streamed: further-folder count from 0x20000000")
        << true << further << QByteArray("\x20") << 0;
    QTest::newRow("streamed: further-folder count from 0x7f000000")
        << true << further << QByteArray("\x7f") << 0;
    QTest::newRow("streamed: further-folder count beyond the bytes left")
        << true << further << QByteArray::fromHex("00001000") << 0;
    QTest::newRow("streamed: entry count beyond the bytes left")
        << true << entries << QByteArray::fromHex("0000000000010000") << 0;
    // The count is a signed 64-bit number, so 0xff in its highest byte makes it negative.
    QTest::newRow("streamed: negative entry count") << true << entries << QByteArray("\xff") << 0;
    QTest::newRow("streamed: text length beyond the bytes left")
        << true << text << QByteArray::fromHex("7ffffffe") << 0;
    // Lengths count bytes and a UTF-16 unit takes two, so 3 cannot be a text. The length in the
    // row above is even and fails by its size alone.
    QTest::newRow("streamed: odd text length") << true << text << QByteArray::fromHex("00000003") << 0;
    QTest::newRow("streamed: cut short") << true << 0 << QByteArray() << 1;
    for (const bool streamed : {false, true}) {
        for (const char value : {'\x00', '\x20', '\x7f', '\xff'}) {
            const QByteArray bytes(1, value);
            QTest::newRow(qPrintable(QString(streamed ? "streamed" : "mapped") + ": every byte in turn "
                                     + bytes.toHex()))
                << streamed << -1 << bytes << 0;
        }
    }
}

void TestCatalogueCache::hostileBytesAreDiscarded()
{
    QFETCH(bool, streamed);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(int, cut);
    const QTemporaryDir folder;
    const QString path = folder.filePath("catalogue.bin");
    const QString rewritten = folder.filePath("rewritten.bin");
    QVERIFY(CatalogueCache::write(smallCopy(), path));
    const QByteArray good = streamed ? StreamedCatalogue::bytesOf(smallCopy()) : readAll(path);
    const bool sweep = offset < 0;

    // A row with an offset makes one pass; a sweep makes one pass for each byte of the file.
    for (int at = sweep ? 0 : offset; at < (sweep ? good.size() : offset + 1); ++at) {
        QByteArray damaged = good;
        damaged.replace(at, bytes.size(), bytes);
        // A cut of 0 keeps the whole array. Rows that only cut or add carry no bytes, so the
        // replacement above changes nothing for them.
        damaged
            = cut < 0 ? damaged + QByteArray(-cut, '\0') : damaged.left(std::max(32, damaged.size() - cut));
        QVERIFY(writeAll(path, damaged));

        // Goes out of scope before the next pass truncates the file, which may still be mapped by
        // it.
        const CatalogueCopy read = CatalogueCache::read(path);

        // A fixed row must be refused unless its bytes equal the good ones. In a sweep that
        // equality also occurs, for example 00 put over a zero byte, and such a file must still
        // read.
        if (!sweep || damaged == good) {
            QVERIFY2(read.valid == (damaged == good), qPrintable(QString::number(at)));
            continue;
        }
        if (!read.valid) {
            continue;
        }
        // What still reads is exactly what the file holds, and stays so when written again.
        if (streamed) {
            QCOMPARE(TreeCatalogue::firstDifference(StreamedCatalogue::read(damaged), read), QString());
        }
        // Goes to a second file, because read may still be using the first.
        QVERIFY(CatalogueCache::write(read, rewritten));
        QCOMPARE(TreeCatalogue::firstDifference(read, CatalogueCache::read(rewritten)), QString());
    }
}

// No widgets are used here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCatalogueCache)
#include "TestCatalogueCache.moc"
