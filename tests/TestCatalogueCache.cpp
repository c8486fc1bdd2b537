// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CacheEncoder.h"
#include "model/CatalogueCache.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>

namespace {
CatalogueEntry entryOf(const QString &name, const QStringList &bundled = {})
{
    CatalogueEntry entry;
    entry.uid = QStringLiteral("17");
    entry.categoryId = QStringLiteral("35");
    entry.version = QStringLiteral("1.2.3");
    entry.name = name;
    entry.authorName = QStringLiteral("Baertram");
    entry.addonDir = name;
    entry.bundledDirs = bundled;
    entry.fileInfoUrl = QStringLiteral("https://www.example.org/downloads/info17.html");
    entry.downloadTotal = QStringLiteral("688212");
    entry.downloadMonthly = QStringLiteral("4915");
    entry.favoriteTotal = QStringLiteral("2855");
    return entry;
}

// The file as a QDataStream of Qt 5.15 lays it out, which is what every reader of the cache reads.
QByteArray streamed(const CatalogueCopy &copy)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << quint32(0x4f524341) << quint32(2) << copy.etag << copy.lastModified
           << qint64(copy.entries.size());
    for (const CatalogueEntry &entry : copy.entries) {
        stream << entry.uid << entry.categoryId << entry.version << entry.name << entry.authorName
               << entry.addonDir << entry.bundledDirs << entry.fileInfoUrl << entry.downloadTotal
               << entry.downloadMonthly << entry.favoriteTotal;
    }
    return bytes;
}

// A small real cache: two entries, one with further folders.
CatalogueCopy smallCopy()
{
    CatalogueCopy copy;
    copy.etag = "\"v1\"";
    copy.lastModified = "Mon";
    copy.entries = {entryOf(QStringLiteral("Pins"), {QStringLiteral("LibA"), QStringLiteral("LibB")}),
                    entryOf(QStringLiteral("Map"))};
    return copy;
}

// Where, in the small cache, the entry count and the first entry's first text length and
// further-folder count lie.
int offsetOf(const QString &field)
{
    const CatalogueCopy copy = smallCopy();
    CacheEncoder encoder;
    encoder.put(quint32(0));
    encoder.put(quint32(0));
    encoder.put(copy.etag);
    encoder.put(copy.lastModified);
    if (field == "entry count") {
        return encoder.bytes().size();
    }
    encoder.put(qint64(0));
    if (field == "first text") {
        return encoder.bytes().size();
    }
    const CatalogueEntry &entry = copy.entries.first();
    for (const QString &text :
         {entry.uid, entry.categoryId, entry.version, entry.name, entry.authorName, entry.addonDir}) {
        encoder.put(text);
    }
    return encoder.bytes().size();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

Q_DECLARE_METATYPE(CatalogueCopy)

class TestCatalogueCache : public QObject
{
    Q_OBJECT

private slots:
    void fileIsLaidOutAsAStream_data();
    void fileIsLaidOutAsAStream();
    void hostileBytesAreDiscarded_data();
    void hostileBytesAreDiscarded();
};

void TestCatalogueCache::fileIsLaidOutAsAStream_data()
{
    QTest::addColumn<CatalogueCopy>("copy");
    CatalogueCopy plain;
    plain.etag = "\"v1\"";
    plain.lastModified = "Mon, 21 Dec 2026 10:00:00 GMT";
    plain.entries = {entryOf(QStringLiteral("Pins"))};
    QTest::newRow("plain") << plain;

    // Null texts read back as null, empty ones as empty: both must keep their own form.
    CatalogueCopy blank;
    blank.etag = "";
    CatalogueEntry empty = entryOf(QString());
    empty.version = QLatin1String("");
    blank.entries = {CatalogueEntry(), empty};
    QTest::newRow("null and empty") << blank;

    CatalogueCopy foreign;
    foreign.entries = {
        entryOf(QStringLiteral("Ärger Карта 🗺"), {QStringLiteral("LibÜ"), QStringLiteral("Lib2")})};
    QTest::newRow("beyond ASCII, bundled folders") << foreign;

    // Far more than one write's worth.
    CatalogueCopy many;
    for (int k = 0; k < 3000; ++k) {
        many.entries.append(entryOf(QStringLiteral("Addon%1").arg(k), {QStringLiteral("Lib%1").arg(k)}));
    }
    QTest::newRow("many entries") << many;
}

void TestCatalogueCache::fileIsLaidOutAsAStream()
{
    QFETCH(CatalogueCopy, copy);
    const QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/cache/catalogue.bin");

    QVERIFY(CatalogueCache::write(copy, path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QByteArray expected = streamed(copy);
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

void TestCatalogueCache::hostileBytesAreDiscarded_data()
{
    // Bytes put over the file's own at the offset; -1 damages every offset in turn, which may
    // also leave a cache that still reads.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // Bytes cut off the end.
    QTest::addColumn<int>("cut");

    const int further = offsetOf("further folders");
    const int entries = offsetOf("entry count");
    const int text = offsetOf("first text");
    QTest::newRow("further-folder count from 0x20000000") << further << QByteArray("\x20") << 0;
    QTest::newRow("further-folder count from 0x7f000000") << further << QByteArray("\x7f") << 0;
    QTest::newRow("further-folder count beyond the bytes left")
        << further << QByteArray::fromHex("00001000") << 0;
    QTest::newRow("entry count beyond the bytes left")
        << entries << QByteArray::fromHex("0000000000010000") << 0;
    QTest::newRow("negative entry count") << entries << QByteArray("\xff") << 0;
    QTest::newRow("text length beyond the bytes left") << text << QByteArray::fromHex("7ffffffe") << 0;
    QTest::newRow("odd text length") << text << QByteArray::fromHex("00000003") << 0;
    QTest::newRow("cut short") << 0 << QByteArray() << 1;
    for (const char value : {'\x00', '\x20', '\x7f', '\xff'}) {
        const QByteArray bytes(1, value);
        QTest::newRow(qPrintable("every byte in turn " + bytes.toHex())) << -1 << bytes << 0;
    }
}

void TestCatalogueCache::hostileBytesAreDiscarded()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(int, cut);
    const QTemporaryDir folder;
    const QString path = folder.filePath("catalogue.bin");
    const QString rewritten = folder.filePath("rewritten.bin");
    QVERIFY(CatalogueCache::write(smallCopy(), path));
    const QByteArray good = readAll(path);
    const bool sweep = offset < 0;

    for (int at = sweep ? 0 : offset; at < (sweep ? good.size() : offset + 1); ++at) {
        QByteArray damaged = good;
        damaged.replace(at, bytes.size(), bytes);
        damaged.chop(cut);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
        file.close();

        const CatalogueCopy read = CatalogueCache::read(path);

        if (!sweep || damaged == good) {
            QVERIFY2(read.valid == (damaged == good), qPrintable(QString::number(at)));
            continue;
        }
        // What still reads is exactly what the file holds.
        QVERIFY(!read.valid || (CatalogueCache::write(read, rewritten) && readAll(rewritten) == damaged));
    }
}

QTEST_GUILESS_MAIN(TestCatalogueCache)
#include "TestCatalogueCache.moc"
