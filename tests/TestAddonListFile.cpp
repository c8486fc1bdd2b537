// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "FileTools.h"
#include "model/AddonListFile.h"
#include "model/AddonListImport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = FileTools;

// uid:folder:title per entry, "|" between them.
QString shown(const QVector<AddonListFile::Entry> &entries)
{
    QStringList parts;
    for (const AddonListFile::Entry &entry : entries) {
        // A part the entry lacks leaves its place empty, so "12::" is an entry with nothing but a
        // UID.
        parts.append(entry.uid + ':' + entry.folder + ':' + entry.title + (entry.held ? ":held" : ""));
    }
    return parts.join('|');
}

// Keeps the order of the entries, so comparing the result checks the order as well.
QStringList foldersOf(const QVector<CatalogueEntry> &entries)
{
    QStringList folders;
    for (const CatalogueEntry &entry : entries) {
        folders.append(entry.addonDir());
    }
    return folders;
}
} // namespace

// Covers the list file from both ends: parsing raw bytes, writing and reading back an installed
// list, the problems of missing files and folders, and the plan that import makes from the
// entries. No window is needed, as each part is called directly.
class TestAddonListFile : public QObject
{
    Q_OBJECT

private slots:
    void readsAsFarAsItCan_data();
    void readsAsFarAsItCan();
    void writtenListReadsBack();
    void fileProblems();
    void importTakesOnlyWhatIsMissing();
};

// Each row gives the raw bytes and what fromJson() must make of them. "failed" stands for a
// problem text being set, whatever its wording.
void TestAddonListFile::readsAsFarAsItCan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<bool>("otherFormat");
    QTest::addColumn<bool>("failed");

    QTest::newRow("this format") << QByteArray(
        R"({"format":1,"server":"live","addons":[{"uid":"7","folder":"A","title":"Alpha",)"
        R"("version":"1","held":true}]})")
                                 << "7:A:Alpha:held" << 0 << false << false;
    // A later version's keys are left, its entries read as far as they go.
    QTest::newRow("foreign keys, another version")
        << QByteArray(R"({"format":3,"profile":{"x":1},"addons":[{"uid":"5","folder":"A","pinned":"2.0"},)"
                      R"({"uid":12},"junk",{},{"folder":"Mine","title":"My Own"}]})")
        << "5:A:|12::|:Mine:My Own" << 2 << true << false;
    // A missing format counts as another format, not as a failure: the empty list is accepted
    // without a problem.
    QTest::newRow("no format at all") << QByteArray(R"({"addons":[]})") << "" << 0 << true << false;
    // Nothing is rescued from cut-off JSON, not even the UID that stands before the break.
    QTest::newRow("damaged") << QByteArray(R"({"format":1,"addons":[{"uid":"5")") << "" << 0 << false << true;
    // What --list --json prints is a list of addons too, but not this file.
    QTest::newRow("the list's JSON output")
        << QByteArray(R"([{"folder":"A","title":"Alpha","status":"up-to-date"}])") << "" << 0 << false
        << true;
    // "addons" has to be an array; a single entry in its place fails the whole file.
    QTest::newRow("an object without addons")
        << QByteArray(R"({"format":1,"addons":{"uid":"5"}})") << "" << 0 << false << true;
    QTest::newRow("empty") << QByteArray() << "" << 0 << false << true;
}

void TestAddonListFile::readsAsFarAsItCan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, entries);
    QFETCH(int, unreadable);
    QFETCH(bool, otherFormat);
    QFETCH(bool, failed);

    const AddonListFile::Contents contents = AddonListFile::fromJson(bytes);
    QCOMPARE(!contents.problem.isEmpty(), failed);
    QCOMPARE(shown(contents.entries), entries);
    // In the "foreign keys" row, "junk" and {} make up the 2 unreadable entries. The number 12 is
    // taken as the text "12", and an entry without a UID still counts if it has a folder and
    // title.
    QCOMPARE(contents.unreadable, unreadable);
    QCOMPARE(contents.otherFormat, otherFormat);
}

// The installed list goes out with the catalogue's UIDs and its holds, and comes back as it went.
void TestAddonListFile::writtenListReadsBack()
{
    AddonFixture fixture;
    // Added out of order and in lower case, so the expected Alpha, beta, Mine shows that the list
    // is sorted without regard to case.
    fixture.addAddon("beta", "Beta", "2");
    fixture.addAddon("Alpha", "Alpha", "1.5");
    fixture.addAddon("Mine", "My Own", "0.1");
    // Mine is the only addon with a .git folder and the only one expected as held. It is also
    // absent from the catalogue, which leaves its UID empty.
    QVERIFY(QDir(fixture.addonsPath() + "/Mine").mkdir(".git"));
    const QVector<CatalogueEntry> catalogue = AddonFixture::read(
        {AddonFixture::entry("11", "Alpha", "Alpha", "1.5"), AddonFixture::entry("12", "beta", "Beta", "3")});

    const QVector<AddonListFile::Entry> installed = AddonListFile::installed(fixture.addonsPath(), catalogue);
    QCOMPARE(shown(installed), QString("11:Alpha:Alpha|12:beta:Beta|:Mine:My Own:held"));
    const QString file = fixture.backupPath() + "/list.json";
    // write() returns the problem as text, so an empty string means success.
    QCOMPARE(AddonListFile::write(file, AddonListFile::toJson("live", installed)), QString());

    const AddonListFile::Contents read = AddonListFile::read(file);
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.server, QString("live"));
    QVERIFY(!read.otherFormat);
    QCOMPARE(shown(read.entries), shown(installed));
    // shown() leaves the version out, so it is checked apart. The catalogue offers 3 for beta, but
    // the list must carry the installed 2.
    QCOMPARE(read.entries.at(1).version, QString("2"));
}

void TestAddonListFile::fileProblems()
{
    QTemporaryDir dir;
    QVERIFY(!AddonListFile::read(dir.filePath("none.json")).problem.isEmpty());
    // A folder given as the file has to be reported like a missing file.
    QVERIFY(!AddonListFile::read(dir.path()).problem.isEmpty());
    QVERIFY(!AddonListFile::write(dir.filePath("missing/list.json"), "{}").isEmpty());
    // A failed write must not leave the parent folder behind.
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
}

// Only the UIDs count: the catalogue names the folders, and what the game loads here at any depth
// stays, whatever version the list gives.
void TestAddonListFile::importTakesOnlyWhatIsMissing()
{
    AddonFixture fixture;
    fixture.addAddon("Alpha", "Alpha", "1");
    // The library lies two levels inside Alpha, and yet its catalogue entry has to count as
    // present.
    H::writeFile(fixture.addonsPath() + "/Alpha/libs/LibNested/LibNested.txt",
                 AddonFixture::manifest("Nested", "1"));
    const QVector<CatalogueEntry> catalogue = AddonFixture::read(
        {AddonFixture::entry("1", "Alpha", "Alpha", "9"), AddonFixture::entry("2", "LibNested", "Lib", "2"),
         AddonFixture::entry("3", "Gamma", "Gamma", "1"), AddonFixture::entry("4", "Delta", "Delta", "1")});
    // UID 3 gives Gamma, whatever folder the list names, and its repeat adds nothing. 1 and 2 are
    // in place, even though the list asks for version 20 of Alpha. 99 and the entry without a UID
    // are unknown, and 4 gives Delta.
    const AddonListFile::Contents list = AddonListFile::fromJson(
        R"({"format":1,"addons":[{"uid":"3","folder":"../Evil","version":"0.1"},{"uid":"1","version":"20"},)"
        R"({"uid":"2"},{"uid":"99","title":"Private"},{"uid":"3"},{"uid":"","folder":"Mine"},{"uid":"4"}]})");

    const AddonListImport plan = AddonListImport::plan(list.entries, catalogue, fixture.addonsPath());
    QCOMPARE(foldersOf(plan.missing), (QStringList{"Gamma", "Delta"}));
    // Unknown entries are named by their title, or by their folder if they have no title.
    QCOMPARE(plan.unknown, (QStringList{"Private", "Mine"}));
    QCOMPARE(plan.present, 2);
}

QTEST_GUILESS_MAIN(TestAddonListFile)
#include "TestAddonListFile.moc"
