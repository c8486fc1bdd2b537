// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/AddonManifest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Pins down how the text of an addon manifest is turned into an AddonManifest, and how two helpers
// clean colour codes from text and match a folder to a catalogue entry. Apart from readsFile(),
// each test is a pair: the _data() function fills a table and the function of the same name runs
// once for every row. parse() covers the four shown values and gameTags() the dependencies,
// version number and library flag, both through parseAddonManifest(). readsFile() goes through a
// real file instead.
class TestManifest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void gameTags_data();
    void gameTags();
    void readsFile();
    void stripColorCodes_data();
    void stripColorCodes();
    void matchesAddonDir_data();
    void matchesAddonDir();
};

void TestManifest::parse_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("description");

    QTest::newRow("all four") << QByteArray("## Title: Map Pins\n## Version: 1.2\n## Author: Ann\n"
                                            "## Description: Pins on the map\n")
                              << "Map Pins"
                              << "1.2"
                              << "Ann"
                              << "Pins on the map";
    // Values that are not found come out as these bracketed texts, not as empty strings.
    QTest::newRow("empty file") << QByteArray() << "[Unknown Title]"
                                << "[Unknown Version]"
                                << "[Unknown Author]"
                                << "[No description]";
    // "|cFF8000", "|r" and the whole "|t...|t" are removed, but the blank before the texture
    // stays, hence "My Addon " with a blank at its end.
    QTest::newRow("colour codes and texture")
        << QByteArray("## Title: |cFF8000My|r Addon |t32:32:icon.dds|t\n") << "My Addon "
        << "[Unknown Version]"
        << "[Unknown Author]"
        << "[No description]";
    // Only the version keeps its codes. The row also shows that Credits fills the author.
    QTest::newRow("version kept as written, others cleaned")
        << QByteArray("## Version: |c00FF001.0|r\n## Credits: |cFFFFFFBob|r\n"
                      "## Description: A |t16:16:a.dds|tthing\n")
        << "[Unknown Title]"
        << "|c00FF001.0|r"
        << "Bob"
        << "A thing";
    // Once all four values are filled, later lines no longer change them, so the version stays
    // "1". Compare the next row, where the description is missing and a later tag still counts.
    QTest::newRow("early stop") << QByteArray("## Title: T\n## Version: 1\n## Author: A\n## Description: D\n"
                                              "## Version: 2\n")
                                << "T"
                                << "1"
                                << "A"
                                << "D";
    // Name sets the title just as Title does, and the later line replaces the earlier one.
    QTest::newRow("later tag wins") << QByteArray("## Title: A\n## Author: X\n## Name: B\n") << "B"
                                    << "[Unknown Version]"
                                    << "X"
                                    << "[No description]";
    QTest::newRow("APIVersion sets nothing") << QByteArray("## Title: T\n## APIVersion: 101041\n") << "T"
                                             << "[Unknown Version]"
                                             << "[Unknown Author]"
                                             << "[No description]";
    // The length must be given, because a QByteArray made from a plain literal would itself end at
    // the NUL and the row would prove nothing. It is 12 bytes for the title line, 1 for the NUL
    // and 14 for the version line: 27.
    QTest::newRow("NUL byte ends the text") << QByteArray("## Title: T\n\0## Version: 2\n", 27) << "T"
                                            << "[Unknown Version]"
                                            << "[Unknown Author]"
                                            << "[No description]";
    QTest::newRow("CR LF") << QByteArray("## Title: T\r\n## Version: 1\r\n\r\n## Author: A\r\n") << "T"
                           << "1"
                           << "A"
                           << "[No description]";
    QTest::newRow("blanks-only author") << QByteArray("## Author:    \n## Title: T\n") << "T"
                                        << "[Unknown Version]"
                                        << "[Unknown Author]"
                                        << "[No description]";
    // A value of blanks only does not count as filled, so a later Credits line can still supply
    // the author.
    QTest::newRow("blanks-only author, filled later")
        << QByteArray("## Author:    \n## Credits: Bob\n") << "[Unknown Title]"
        << "[Unknown Version]"
        << "Bob"
        << "[No description]";
    // A later line with nothing after its tag still replaces the value: "Ann" is dropped and the
    // author falls back to its placeholder.
    QTest::newRow("empty content clears a value")
        << QByteArray("## Author: Ann\n## Author: \n") << "[Unknown Title]"
        << "[Unknown Version]"
        << "[Unknown Author]"
        << "[No description]";
    // None of these six lines may set the title. Among other things a tag needs a blank after "##"
    // and another after the colon, and its case has to match.
    QTest::newRow("not tag lines") << QByteArray("##Title: A\n## Title:B\n## Ti-tle: C\n## Title2: D\n"
                                                 "# Title: E\n## title: F\n")
                                   << "[Unknown Title]"
                                   << "[Unknown Version]"
                                   << "[Unknown Author]"
                                   << "[No description]";
    // A tag may follow other text on its line, and a tab serves as the blank after the colon. The
    // two blanks after "1.0" stay.
    QTest::newRow("unanchored, trailing blanks kept")
        << QByteArray("  text ## Version: 1.0  \n## Title:\tTabbed\n") << "Tabbed"
        << "1.0  "
        << "[Unknown Author]"
        << "[No description]";
    // The literal is split because a \x escape takes in every hex digit that follows, and the "be"
    // of "bersicht" would be read as part of it.
    QTest::newRow("UTF-8") << QByteArray("## Title: \xc3\x9c"
                                         "bersicht\n")
                           << QString::fromUtf8("\xc3\x9c"
                                                "bersicht")
                           << "[Unknown Version]"
                           << "[Unknown Author]"
                           << "[No description]";
}

void TestManifest::parse()
{
    QFETCH(QByteArray, content);
    const AddonManifest manifest = parseAddonManifest(content);
    QTEST(manifest.title, "title");
    QTEST(manifest.version, "version");
    QTEST(manifest.author, "author");
    QTEST(manifest.description, "description");
}

namespace {
// "Name>=N" for a lowest version, the bare name for none.
QStringList written(const QVector<AddonDependency> &dependencies)
{
    QStringList names;
    for (const AddonDependency &dependency : dependencies) {
        // A minVersion of 0 stands for "none", so a rejected number such as the one in "LibA>=x"
        // shows up in the tables as a bare "LibA".
        names << (dependency.minVersion > 0 ? dependency.name + ">=" + QString::number(dependency.minVersion)
                                            : dependency.name);
    }
    return names;
}
} // namespace

void TestManifest::gameTags_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("dependsOn");
    QTest::addColumn<QStringList>("optional");
    QTest::addColumn<int>("addOnVersion");
    QTest::addColumn<bool>("isLibrary");

    QTest::newRow("all four tags") << QByteArray(
        "## DependsOn: LibA>=32 LibB\n## OptionalDependsOn: LibC>=2\n"
        "## AddOnVersion: 7\n## IsLibrary: true\n")
                                   << QStringList{"LibA>=32", "LibB"} << QStringList{"LibC>=2"} << 7 << true;
    QTest::newRow("missing lines") << QByteArray("## Title: T\n") << QStringList() << QStringList() << 0
                                   << false;
    // Blanks and tabs in any number separate names. A dash, a dot or digits inside a name belong
    // to it: "LibB-2.0" is not split into a name and a version.
    QTest::newRow("several names, tabs and runs of blanks")
        << QByteArray("## DependsOn:   LibA \t LibB-2.0  LibC.Sub\n")
        << QStringList{"LibA", "LibB-2.0", "LibC.Sub"} << QStringList() << 0 << false;
    // The game splits at blanks: ">=" is no folder name and is dropped, "32" is a name of its own.
    QTest::newRow(">= with blanks around it") << QByteArray("## DependsOn: LibA >= 32\n")
                                              << QStringList{"LibA", "32"} << QStringList() << 0 << false;
    // A bad number costs only the version, so three names remain. The fourth word, ">=5", has no
    // name and is dropped whole. "12a" gives 0, not 12.
    QTest::newRow("invalid numbers count as absent")
        << QByteArray("## DependsOn: LibA>=x LibB>=-3 LibC>= >=5\n## AddOnVersion: 12a\n")
        << QStringList{"LibA", "LibB", "LibC"} << QStringList() << 0 << false;
    // Unlike an empty Author line, a bad number does not clear the value: 4 stays.
    QTest::newRow("invalid AddOnVersion keeps the earlier one")
        << QByteArray("## AddOnVersion: 4\n## AddOnVersion: four\n") << QStringList() << QStringList() << 4
        << false;
    // The number does not fit a 32-bit int, whose highest value is 2147483647. It counts as absent
    // instead of being cut down to some other number.
    QTest::newRow("AddOnVersion beyond int")
        << QByteArray("## AddOnVersion: 99999999999\n") << QStringList() << QStringList() << 0 << false;
    // The four shown values are complete after the fourth line. That must not end the search for
    // these tags, or the dependency and the 9 would be lost.
    QTest::newRow("tags after the four shown values")
        << QByteArray("## Title: T\n## Version: 1\n## Author: A\n## Description: D\n## Title: X\n"
                      "## DependsOn: LibA>=3\n## AddOnVersion: 9\n")
        << QStringList{"LibA>=3"} << QStringList() << 9 << false;
    // Here a second line adds to the first, where a second Title would replace it. The names keep
    // the order of the file.
    QTest::newRow("DependsOn lines add up") << QByteArray("## DependsOn: LibA\n## DependsOn: LibB>=2\n")
                                            << QStringList{"LibA", "LibB>=2"} << QStringList() << 0 << false;
    // The carriage return must not end up in a number or in the flag. "TRUE" shows that the case
    // of the flag's value does not matter.
    QTest::newRow("CR LF") << QByteArray(
        "## DependsOn: LibA>=3\r\n## IsLibrary: TRUE\r\n## AddOnVersion: 5\r\n")
                           << QStringList{"LibA>=3"} << QStringList() << 5 << true;
    // The three bytes of the mark stand before the first "##" and must not hide the tag on that
    // line.
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf## AddOnVersion: 3\n## DependsOn: LibA\n")
                                     << QStringList{"LibA"} << QStringList() << 3 << false;
    QTest::newRow("IsLibrary other than true")
        << QByteArray("## IsLibrary: yes\n") << QStringList() << QStringList() << 0 << false;
    // "|" and ":" cannot occur in a Windows folder name. The whole name is dropped, not just the
    // character, and the valid one after it is kept.
    QTest::newRow("Windows-forbidden names dropped") << QByteArray("## OptionalDependsOn: a|b Lib:X LibOk\n")
                                                     << QStringList() << QStringList{"LibOk"} << 0 << false;
}

void TestManifest::gameTags()
{
    QFETCH(QByteArray, content);
    const AddonManifest manifest = parseAddonManifest(content);
    // Dependencies are compared in the text form made by written(), so the table can hold plain
    // string lists.
    QTEST(written(manifest.dependsOn), "dependsOn");
    QTEST(written(manifest.optionalDependsOn), "optional");
    QTEST(manifest.addOnVersion, "addOnVersion");
    QTEST(manifest.isLibrary, "isLibrary");
}

void TestManifest::readsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pins.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("## Title: Pins\r\n## Version: 3\r\n");
    // Written bytes may wait in a buffer until the file is closed, so this has to come before the
    // read.
    file.close();

    AddonManifest manifest;
    QVERIFY(readAddonManifest(path, &manifest));
    QCOMPARE(manifest.title, QString("Pins"));
    QCOMPARE(manifest.version, QString("3"));
    QVERIFY(!readAddonManifest(dir.filePath("Missing.txt"), &manifest));
}

void TestManifest::stripColorCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colour, reset, texture") << "|cFF8000My|r Addon |t32:32:icon.dds|t"
                                            << "My Addon ";
    // The six characters after "|c" need not be hex digits, other letters are removed just the
    // same.
    QTest::newRow("letters beyond hex") << "|cZZZZZZx"
                                        << "x";
    // The six characters after "|c" would be "FF8-00". The dash breaks the match, so the text
    // stays as it is.
    QTest::newRow("colour start too short") << "|cFF8-00x"
                                            << "|cFF8-00x";
    QTest::newRow("reset is case-sensitive") << "a|Rb|rc"
                                             << "a|Rbc";
    // Each "|t" pairs with the nearest one after it. Matching up to the last one would also
    // swallow the "b" and leave "ac".
    QTest::newRow("shortest texture match") << "a|tone|tb|ttwo|tc"
                                            << "abc";
    QTest::newRow("unclosed texture") << "a|tb"
                                      << "a|tb";
    // The colour pass finds no match, since "|r" follows "|c". Removing the reset then leaves what
    // looks like a colour code, but that pass is over and it stays.
    QTest::newRow("colours go before resets") << "|c|rFF0000x"
                                              << "|cFF0000x";
    QTest::newRow("plain") << "Plain text"
                           << "Plain text";
}

void TestManifest::stripColorCodes()
{
    QFETCH(QString, text);
    // The function changes its argument in place and returns a reference to it, which is why the
    // addresses are compared next. The "::" is needed because the test of the same name hides the
    // free function.
    QString &result = ::stripColorCodes(text);
    QCOMPARE(&result, &text);
    QTEST(text, "expected");
}

void TestManifest::matchesAddonDir_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("matches");

    QTest::newRow("first element") << QByteArray(R"({"UIDir": ["Pins", "PinsLib"]})") << "Pins" << true;
    // Only the first name in UIDir is compared with the folder, a match further on does not count.
    QTest::newRow("second element") << QByteArray(R"({"UIDir": ["Pins", "PinsLib"]})") << "PinsLib" << false;
    QTest::newRow("case differs") << QByteArray(R"({"UIDir": ["Pins"]})") << "pins" << false;
    // The folder is empty on purpose: a missing name that was read as an empty string would equal
    // it. The empty array below guards the same case.
    QTest::newRow("missing key") << QByteArray("{}") << "" << false;
    QTest::newRow("empty array") << QByteArray(R"({"UIDir": []})") << "" << false;
    // A number is not turned into text, so 5 does not match the folder "5".
    QTest::newRow("number element") << QByteArray(R"({"UIDir": [5]})") << "5" << false;
    QTest::newRow("string, not array") << QByteArray(R"({"UIDir": "Pins"})") << "Pins" << false;
}

void TestManifest::matchesAddonDir()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, folder);
    QTEST(::matchesAddonDir(folder, QJsonDocument::fromJson(entry).object()), "matches");
}

// Nothing here needs a display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestManifest)
#include "TestManifest.moc"
