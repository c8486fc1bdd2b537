// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueCache.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The name also serves as the folder, so a null name gives an entry with two null texts. Both
// tests of form and of size build on this one sample.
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
    // The version decides how Qt types are encoded, so it is set before the first value goes in.
    stream.setVersion(QDataStream::Qt_5_15);
    // The count is cast to 64 bits because the width of size() depends on the Qt version, while
    // the file needs eight bytes.
    stream << quint32(0x4f524341) << quint32(2) << copy.etag << copy.lastModified
           << qint64(copy.entries.size());
    for (const CatalogueEntry &entry : copy.entries) {
        // Field order is part of the format: two swapped texts would keep the size and change just
        // the bytes.
        stream << entry.uid << entry.categoryId << entry.version << entry.name << entry.authorName
               << entry.addonDir << entry.bundledDirs << entry.fileInfoUrl << entry.downloadTotal
               << entry.downloadMonthly << entry.favoriteTotal;
    }
    return bytes;
}
} // namespace

// Lets QtTest carry the type in a data column; it has to stand outside any namespace.
Q_DECLARE_METATYPE(CatalogueCopy)

class TestCatalogueCache : public QObject
{
    Q_OBJECT

private slots:
    void fileIsLaidOutAsAStream_data();
    void fileIsLaidOutAsAStream();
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
    // The ETag is empty but not null, while lastModified keeps its default, so the header is
    // covered as well as the entries.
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
    // Addon0 alone takes 232 bytes, so 3000 entries come to more than 690,000.
    for (int k = 0; k < 3000; ++k) {
        many.entries.append(entryOf(QStringLiteral("Addon%1").arg(k), {QStringLiteral("Lib%1").arg(k)}));
    }
    QTest::newRow("many entries") << many;
}

void TestCatalogueCache::fileIsLaidOutAsAStream()
{
    QFETCH(CatalogueCopy, copy);
    const QTemporaryDir folder;
    // The folder is new and has no cache subfolder, so write() has to create it.
    const QString path = folder.path() + QStringLiteral("/cache/catalogue.bin");

    QVERIFY(CatalogueCache::write(copy, path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QByteArray expected = streamed(copy);
    // Sizes come first: a missing field then shows as two numbers instead of a bare false.
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

QTEST_GUILESS_MAIN(TestCatalogueCache)
#include "TestCatalogueCache.moc"
