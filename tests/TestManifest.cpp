#include "model/AddonManifest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class TestManifest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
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
    QTest::newRow("empty file") << QByteArray() << "[Unknown Title]"
                                << "[Unknown Version]"
                                << "[Unknown Author]"
                                << "[No description]";
    QTest::newRow("colour codes and texture")
        << QByteArray("## Title: |cFF8000My|r Addon |t32:32:icon.dds|t\n") << "My Addon "
        << "[Unknown Version]"
        << "[Unknown Author]"
        << "[No description]";
    QTest::newRow("version kept as written, others cleaned")
        << QByteArray("## Version: |c00FF001.0|r\n## Credits: |cFFFFFFBob|r\n"
                      "## Description: A |t16:16:a.dds|tthing\n")
        << "[Unknown Title]"
        << "|c00FF001.0|r"
        << "Bob"
        << "A thing";
    QTest::newRow("early stop") << QByteArray("## Title: T\n## Version: 1\n## Author: A\n## Description: D\n"
                                              "## Version: 2\n")
                                << "T"
                                << "1"
                                << "A"
                                << "D";
    QTest::newRow("later tag wins") << QByteArray("## Title: A\n## Author: X\n## Name: B\n") << "B"
                                    << "[Unknown Version]"
                                    << "X"
                                    << "[No description]";
    QTest::newRow("APIVersion sets nothing") << QByteArray("## Title: T\n## APIVersion: 101041\n") << "T"
                                             << "[Unknown Version]"
                                             << "[Unknown Author]"
                                             << "[No description]";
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
    QTest::newRow("blanks-only author, filled later")
        << QByteArray("## Author:    \n## Credits: Bob\n") << "[Unknown Title]"
        << "[Unknown Version]"
        << "Bob"
        << "[No description]";
    QTest::newRow("empty content clears a value")
        << QByteArray("## Author: Ann\n## Author: \n") << "[Unknown Title]"
        << "[Unknown Version]"
        << "[Unknown Author]"
        << "[No description]";
    QTest::newRow("not tag lines") << QByteArray("##Title: A\n## Title:B\n## Ti-tle: C\n## Title2: D\n"
                                                 "# Title: E\n## title: F\n")
                                   << "[Unknown Title]"
                                   << "[Unknown Version]"
                                   << "[Unknown Author]"
                                   << "[No description]";
    QTest::newRow("unanchored, trailing blanks kept")
        << QByteArray("  text ## Version: 1.0  \n## Title:\tTabbed\n") << "Tabbed"
        << "1.0  "
        << "[Unknown Author]"
        << "[No description]";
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

void TestManifest::readsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pins.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("## Title: Pins\r\n## Version: 3\r\n");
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
    QTest::newRow("letters beyond hex") << "|cZZZZZZx"
                                        << "x";
    QTest::newRow("colour start too short") << "|cFF8-00x"
                                            << "|cFF8-00x";
    QTest::newRow("reset is case-sensitive") << "a|Rb|rc"
                                             << "a|Rbc";
    QTest::newRow("shortest texture match") << "a|tone|tb|ttwo|tc"
                                            << "abc";
    QTest::newRow("unclosed texture") << "a|tb"
                                      << "a|tb";
    QTest::newRow("colours go before resets") << "|c|rFF0000x"
                                              << "|cFF0000x";
    QTest::newRow("plain") << "Plain text"
                           << "Plain text";
}

void TestManifest::stripColorCodes()
{
    QFETCH(QString, text);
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
    QTest::newRow("second element") << QByteArray(R"({"UIDir": ["Pins", "PinsLib"]})") << "PinsLib" << false;
    QTest::newRow("case differs") << QByteArray(R"({"UIDir": ["Pins"]})") << "pins" << false;
    QTest::newRow("missing key") << QByteArray("{}") << "" << false;
    QTest::newRow("empty array") << QByteArray(R"({"UIDir": []})") << "" << false;
    QTest::newRow("number element") << QByteArray(R"({"UIDir": [5]})") << "5" << false;
    QTest::newRow("string, not array") << QByteArray(R"({"UIDir": "Pins"})") << "Pins" << false;
}

void TestManifest::matchesAddonDir()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, folder);
    QTEST(::matchesAddonDir(folder, QJsonDocument::fromJson(entry).object()), "matches");
}

QTEST_GUILESS_MAIN(TestManifest)
#include "TestManifest.moc"
