// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileTools.h"
#include "operations/ZipDirectory.h"
#include "operations/ZipLimits.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {
using H = FileTools;

// Packs a small folder with the real zip program, patches or cuts the bytes where a test asks for
// it, and compares what ZipDirectory reports with what went in. makeZip() is the common start, and
// setEndCount() and appendComment() then edit the finished archive in place. Both count on a fresh
// archive whose end record is the last thing in the file. The five million zeros shrink to a few
// thousand bytes when deflated, so the compressed and uncompressed sizes cannot be mixed up
// unnoticed.
const int zeros = 5000000;

// A/, A/note.txt and A/blank.bin full of zeros, packed by the real zip with the options.
QString makeZip(const QTemporaryDir &dir, const QStringList &options)
{
    // These five bytes are the 5 that the test adds to the zeros for the uncompressed size.
    H::writeFile(dir.filePath("src/A/note.txt"), "hello");
    H::writeFile(dir.filePath("src/A/blank.bin"), QByteArray(zeros, '\0'));
    const QString zip = dir.filePath("a.zip");
    // Run from inside src, so that the entry names begin with A/ and not with the temporary path.
    // A failed run gives an empty path, which callers check for.
    return H::run(dir.filePath("src"), "zip", QStringList{"-q", "-r"} + options + QStringList{zip, "A"})
        ? zip
        : QString();
}

// Both entry counts of the end record.
void setEndCount(const QString &zip, quint16 count)
{
    QByteArray content = H::readFile(zip);
    // The search runs from the end because the end record comes last. A comment holding the same
    // signature would be found instead, so the count has to be set before a comment is appended.
    const int end = content.lastIndexOf("PK\x05\x06");
    // Four signature bytes and two disk numbers of two bytes each come first, which puts the
    // counts at 8 and 10.
    qToLittleEndian<quint16>(count, content.data() + end + 8);
    qToLittleEndian<quint16>(count, content.data() + end + 10);
    H::writeFile(zip, content);
}

// The last two bytes of a fresh archive are its end record's comment length.
void appendComment(const QString &zip, const QByteArray &comment)
{
    QByteArray content = H::readFile(zip);
    // The length field has 16 bits, so a comment can have at most 65535 bytes. The old length must
    // be zero, or these two bytes would belong to an earlier comment.
    qToLittleEndian<quint16>(quint16(comment.size()), content.data() + content.size() - 2);
    H::writeFile(zip, content + comment);
}
} // namespace

class TestZipDirectory : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatZipWrote_data();
    void readsWhatZipWrote();
    void unreadable_data();
    void unreadable();
    void emptyFilesWithinTheRatio();
};

void TestZipDirectory::readsWhatZipWrote_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("escapedCount");

    QTest::newRow("deflated") << QStringList{} << QByteArray() << false << false;
    QTest::newRow("stored") << QStringList{"-0"} << QByteArray() << true << false;
    QTest::newRow("ZIP64") << QStringList{"-fz"} << QByteArray() << false << false;
    QTest::newRow("ZIP64 stored") << QStringList{"-fz", "-0"} << QByteArray() << true << false;
    // This row needs -fz: the count in the end record is overwritten, and the ZIP64 record is then
    // the place that still holds the real one.
    QTest::newRow("ZIP64 record gives the count") << QStringList{"-fz"} << QByteArray() << false << true;
    // A reader searching backwards meets this signature before the real end record and has to go
    // on past it.
    QTest::newRow("comment that looks like an end record")
        << QStringList{} << QByteArray("PK\x05\x06 is no end record here") << false << false;
}

void TestZipDirectory::readsWhatZipWrote()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, comment);
    QFETCH(bool, stored);
    QFETCH(bool, escapedCount);
    const QTemporaryDir dir;
    const QString zip = makeZip(dir, options);
    QVERIFY(!zip.isEmpty());
    if (escapedCount) {
        // 0xffff is the ZIP format's mark for a count that is kept in the ZIP64 record.
        setEndCount(zip, 0xffff);
    }
    if (!comment.isEmpty()) {
        appendComment(zip, comment);
    }

    const ZipDirectory directory(zip);

    QVERIFY(directory.isReadable());
    // The folder A/ is an entry of its own beside the two files.
    QCOMPARE(directory.entryCount(), quint64(3));
    QCOMPARE(directory.uncompressedSize(), quint64(zeros + 5));
    if (stored) {
        QCOMPARE(directory.compressedSize(), directory.uncompressedSize());
    } else {
        QVERIFY(directory.compressedSize() > 0);
        // 5000000 / 500 is 10000 bytes. Deflate shrinks zeros about a thousandfold, to roughly
        // 5000 bytes, so the bound leaves room for differences between zip versions.
        QVERIFY(directory.compressedSize() < quint64(zeros) / 500);
    }
}

void TestZipDirectory::unreadable_data()
{
    // Each name picks a branch in unreadable(). The last branch has no test of its own, so a new
    // name without a branch ends up in the locator case.
    QTest::addColumn<QString>("damage");

    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("text") << "text";
    QTest::newRow("cut in half") << "half";
    QTest::newRow("end record cut") << "end";
    QTest::newRow("more entries than the directory holds") << "count";
    QTest::newRow("fewer entries than the directory holds") << "fewer";
    QTest::newRow("ZIP64 locator pointing past the end") << "locator";
}

void TestZipDirectory::unreadable()
{
    QFETCH(QString, damage);
    const QTemporaryDir dir;
    // A plain archive this small has no ZIP64 locator to damage, so that row forces one.
    const QString zip = makeZip(dir, damage == "locator" ? QStringList{"-fz"} : QStringList{});
    QVERIFY(!zip.isEmpty());
    QByteArray content = H::readFile(zip);
    const int end = content.lastIndexOf("PK\x05\x06");
    QVERIFY(end > 0);
    if (damage == "missing") {
        QVERIFY(QFile::remove(zip));
    } else if (damage == "empty") {
        H::writeFile(zip, QByteArray());
    } else if (damage == "text") {
        H::writeFile(zip, "this is no zip archive");
    } else if (damage == "half") {
        H::writeFile(zip, content.left(content.size() / 2));
    } else if (damage == "end") {
        // The end record has 22 bytes without a comment. Cutting 10 leaves its signature and
        // counts in place but loses the fields after them.
        H::writeFile(zip, content.left(content.size() - 10));
    } else if (damage == "count" || damage == "fewer") {
        // The archive holds 3 entries, so 4 and 2 are wrong by one in either direction.
        setEndCount(zip, damage == "count" ? 4 : 2);
    } else {
        const int locator = content.lastIndexOf("PK\x06\x07");
        QVERIFY(locator > 0);
        // The locator's 64-bit offset follows its signature and a disk number of four bytes each.
        // Twice the file's size lies past the end for certain.
        qToLittleEndian<quint64>(quint64(content.size()) * 2, content.data() + locator + 8);
        H::writeFile(zip, content);
    }

    const ZipDirectory directory(zip);

    QVERIFY(!directory.isReadable());
    // A failed read reports zeros, not what was gathered before the damage was met.
    QCOMPARE(directory.entryCount(), quint64(0));
    QCOMPARE(directory.uncompressedSize(), quint64(0));
}

// Nothing packed into nothing is no bomb, and must not divide by zero.
void TestZipDirectory::emptyFilesWithinTheRatio()
{
    const QTemporaryDir dir;
    H::writeFile(dir.filePath("src/A/a.lua"), QByteArray());
    H::writeFile(dir.filePath("src/A/b.lua"), QByteArray());
    QVERIFY(H::run(dir.filePath("src"), "zip", {"-q", "-r", dir.filePath("a.zip"), "A"}));

    const ZipDirectory directory(dir.filePath("a.zip"));

    QVERIFY(directory.isReadable());
    // The folder A/ and the two empty files.
    QCOMPARE(directory.entryCount(), quint64(3));
    QCOMPARE(directory.compressedSize(), quint64(0));
    QCOMPARE(ZipLimits().excess(directory), QString());
}

QTEST_GUILESS_MAIN(TestZipDirectory)
#include "TestZipDirectory.moc"
