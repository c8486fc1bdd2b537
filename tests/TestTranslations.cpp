// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {
// Looks a text up the way tr() does: context and source bytes together form the key. When no
// installed translator has that pair, Qt returns the source itself read as UTF-8, and the tests
// below rely on this to tell a missing entry from a translated one.
QString translate(const char *context, const QByteArray &source)
{
    return QCoreApplication::translate(context, source.constData());
}

// Collects the markers of a text as a sorted list with repeats kept, so two texts compare equal
// only if they use the same markers equally often. "Launch %1 -h or %1 --help for help" gives
// "%1", "%1"; a translation that names the program once gives a single "%1" and differs.
QStringList placeholders(const QString &text)
{
    // Two forms are matched: a percent sign with one digit, as arg() fills in, and "%p%", the
    // percentage of a progress bar format with its closing percent sign. The expression is static,
    // so it is compiled once for all rows.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d|p%)"));
    QStringList found;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    // Word order differs between languages, so a translation may name %2 before %1. Sorting makes
    // that order irrelevant to the comparison.
    found.sort();
    return found;
}

// Adds one row for German and one for Russian with the same context and source. The calling _data
// function must already have declared the columns catalogue, context and source, in this order and
// with these types, because values are streamed into a row by position.
void addBothLanguages(const char *name, const char *context, const char *source)
{
    // The language goes into the row name, so "help hint" becomes "de help hint" and "ru help
    // hint" and a failure tells which catalogue to look at. It also fills %1 of the resource path,
    // giving ":/i18n/mainwindow_de.qm" for the first.
    for (const char *language : {"de", "ru"})
        QTest::addRow("%s %s", language, name)
            << QStringLiteral(":/i18n/mainwindow_%1.qm").arg(QLatin1String(language)) << QByteArray(context)
            << QByteArray(source);
}
} // namespace

// Checks the compiled catalogues built into the program as resources. Most tests load a catalogue
// into a local QTranslator, install it on the application and look texts up through it. The
// translator must stay local to the test: installed translators are shared by the whole
// application, and one left behind would answer the lookups of the next row.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void fixedTranslations_data();
    void fixedTranslations();
    void numerusForms_data();
    void numerusForms();
    void placeholdersKept_data();
    void placeholdersKept();
    void commandLineTranslated_data();
    void commandLineTranslated();
    void foundByLocale_data();
    void foundByLocale();
    void otherLanguagesGetEnglishForms_data();
    void otherLanguagesGetEnglishForms();
};

// Pins the exact wording of a few texts in each language. Two contexts are covered, since the same
// source under "MainWindow" and under "QObject" would be two separate entries.
void TestTranslations::fixedTranslations_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("expected");

    const QString de = QStringLiteral(":/i18n/mainwindow_de.qm");
    const QString ru = QStringLiteral(":/i18n/mainwindow_ru.qm");
    QTest::newRow("de all completed") << de << QByteArray("MainWindow") << QByteArray("All completed")
                                      << QStringLiteral("Alles fertiggestellt");
    QTest::newRow("de addons available") << de << QByteArray("MainWindow") << QByteArray("Addons available")
                                         << QStringLiteral("Addons lieferbar");
    QTest::newRow("de install") << de << QByteArray("MainWindow") << QByteArray("Install")
                                << QStringLiteral("Installieren");
    QTest::newRow("de already running")
        << de << QByteArray("QObject") << QByteArray("Already Running") << QStringLiteral("Läuft bereits");
    QTest::newRow("ru all completed")
        << ru << QByteArray("MainWindow") << QByteArray("All completed") << QStringLiteral("Завершено");
    QTest::newRow("ru addons available") << ru << QByteArray("MainWindow") << QByteArray("Addons available")
                                         << QStringLiteral("Доступные аддоны");
    QTest::newRow("ru install") << ru << QByteArray("MainWindow") << QByteArray("Install")
                                << QStringLiteral("Установить");
    QTest::newRow("ru already running")
        << ru << QByteArray("QObject") << QByteArray("Already Running") << QStringLiteral("Уже Запущено");
}

// Looks the same text up before and after the catalogue is installed, so the expected wording can
// have come from nowhere but that catalogue.
void TestTranslations::fixedTranslations()
{
    QFETCH(QString, catalogue);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, expected);

    // With nothing installed the source must come back unchanged. A translator still active from
    // an earlier row would be noticed here, before it could make the last comparison pass for the
    // wrong reason.
    QCOMPARE(translate(context.constData(), source), QString::fromUtf8(source));
    QTranslator translator; // its destructor uninstalls it, also when a check fails
    QVERIFY(translator.load(catalogue));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(translate(context.constData(), source), expected);
}

// Picks counts that reach each plural form of a language: two for English and German, three for
// Russian. English needs a catalogue as well, because the source text is written with "addon(s)"
// and is not fit to be shown as it stands.
void TestTranslations::numerusForms_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    const QString de = QStringLiteral(":/i18n/mainwindow_de.qm");
    const QString ru = QStringLiteral(":/i18n/mainwindow_ru.qm");
    // These endings begin with a space, as each row puts the number in front: "1" + deOne reads "1
    // Addon wird nicht geladen: ...".
    const QString deOne = QStringLiteral(" Addon wird nicht geladen: Bibliotheken fehlen oder sind zu alt");
    const QString deMany
        = QStringLiteral(" Addons werden nicht geladen: Bibliotheken fehlen oder sind zu alt");
    const QString ruOne = QStringLiteral(" аддон не загрузится: библиотек нет или они устарели");
    const QString ruFew = QStringLiteral(" аддона не загрузятся: библиотек нет или они устарели");
    const QString ruMany = QStringLiteral(" аддонов не загрузятся: библиотек нет или они устарели");
    const QString en = QStringLiteral(":/i18n/mainwindow_en.qm");
    QTest::newRow("en 1") << en << 1 << "1 addon will not load: libraries missing or too old";
    QTest::newRow("en 2") << en << 2 << "2 addons will not load: libraries missing or too old";
    QTest::newRow("de 1") << de << 1 << "1" + deOne;
    QTest::newRow("de 2") << de << 2 << "2" + deMany;
    QTest::newRow("ru 1") << ru << 1 << "1" + ruOne;
    // Russian chooses the form by the last digits, not by size. 3 takes the "few" form and 5 the
    // "many" form; 21 ends in 1 and so goes with 1, while 12 ends in 2 but belongs to "many", as
    // 11 to 14 do.
    QTest::newRow("ru 3") << ru << 3 << "3" + ruFew;
    QTest::newRow("ru 5") << ru << 5 << "5" + ruMany;
    QTest::newRow("ru 21") << ru << 21 << "21" + ruOne;
    QTest::newRow("ru 12") << ru << 12 << "12" + ruMany;
}

// The count given to translate() does two things: it selects the plural form from the catalogue
// and replaces %n in the chosen text. The source string must match the one in the program
// character for character, or the lookup finds no forms.
void TestTranslations::numerusForms()
{
    QFETCH(QString, catalogue);
    QFETCH(int, count);
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // QTEST reads the column "expected" by itself, which is why it is not fetched above. The
    // nullptr stands in the place of the disambiguation text, which has to be passed to reach the
    // count argument.
    QTEST(QCoreApplication::translate("MainWindow", "%n addon(s) will not load: libraries missing or too old",
                                      nullptr, count),
          "expected");
}

// No expected column is needed: the source text is itself the reference for the markers its
// translation must carry. A marker lost in translation would leave arg() without a place for its
// value, and the user would miss a folder, a version or a reason.
void TestTranslations::placeholdersKept_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");

    addBothLanguages("confirm verb and title", "QAddonListModel", "Do you really want to %1 this addon: %2?");
    addBothLanguages("confirm delete", "QAddonListModel", "Do you really want to delete this addon: %1?");
    addBothLanguages("needed by", "QAddonListModel", "It is needed by: %1.");
    addBothLanguages("bundled folder kept", "QAddonListModel",
                     "%1 is kept: the installed copy has AddOnVersion %2, the archive's %3.");
    // The one row with "%p%". QProgressBar replaces "%p" while it draws, so a translation without
    // it would show no percentage.
    addBothLanguages("progress format", "MainWindow", "Processing: %p%");
    addBothLanguages("help hint", "QObject", "Launch %1 -h or %1 --help for help");
    addBothLanguages("row author", "QvObjectDelegate", "Created by: %1");
    addBothLanguages("downloading", "QAddonListModel", "Downloading %1");
    // The arrow is outside ASCII. It reaches the lookup as bytes of the source literal, and
    // placeholdersKept() turns them back into text with fromUtf8().
    addBothLanguages("updated line", "CommandLineRun", "Updated %1 %2 \u2192 %3");
    addBothLanguages("not updated line", "CommandLineRun", "Not updated %1: %2");
    addBothLanguages("missing addon folder", "CommandLineRun",
                     "The game's AddOns folder %1 does not exist: check the folder in Orvane's settings.");
    addBothLanguages("offline catalogue", "CommandLineRun", "Offline: the catalogue from %1 is used.");
    addBothLanguages("unknown name", "CommandLineRun", "%1 is not in the catalogue.");
    addBothLanguages("unpacking", "QAddonListModel", "Unpacking %1");
    addBothLanguages("found game folder", "GameFolderDialog",
                     "Found the game's addon folder: %1 (%2, %3). Use it?");
    addBothLanguages("install refused", "QAddonListModel", "Could not install %1: %2.");
    addBothLanguages("manifest too large", "QAddonListModel", "its manifest %1 is larger than %2");
    addBothLanguages("restore refused", "QAddonListModel", "Could not restore %1: %2.");
    addBothLanguages("too large", "QAddonListModel", "the archive would unpack to more than %1");
    addBothLanguages("too many entries", "QAddonListModel",
                     "the archive holds more than %1 files and folders");
    addBothLanguages("library too old", "QAddonListModel", "Library too old: %1 (needs %2, has %3)");
    addBothLanguages("pane, too old", "MainWindow", "%1: too old, needs %2, has %3");
    addBothLanguages("pane, libraries not shown", "MainWindow", "and %n more");
    addBothLanguages("packed too tightly", "QAddonListModel",
                     "the archive would unpack to more than %1 times its size");
    addBothLanguages("download too large", "QAddonListModel", "it is larger than %1");
    addBothLanguages("download not saved", "QAddonListModel", "it could not be saved (%1)");
    addBothLanguages("update refused", "QAddonListModel", "Could not update %1: %2.");
    addBothLanguages("unusable folder name", "QAddonListModel",
                     "the catalogue's folder name %1 cannot be used (%2)");
    addBothLanguages("folder in the way, command line", "QAddonListModel",
                     "the folder %1 is not this addon; install it from the window");
    // The adjacent literals join into one source string, so the space at the end of a piece is
    // part of the lookup key and must stay when the text is wrapped differently.
    addBothLanguages(
        "folder in the way, other file system", "QAddonListModel",
        "The folder %1 is not the addon %2. The backup folder is on another file system: move it to "
        "%3 and install?");
    addBothLanguages("window title with the server", "MainWindow", "%1 - %2");
    addBothLanguages("libraries the catalogue lacks", "MainWindow",
                     "Not in the catalogue: %1. Install these by hand, or find the addon that bundles them "
                     "(see Troubleshooting in the README).");
}

// Compares markers and nothing else, so a translator can reword any of these texts without
// touching this test.
void TestTranslations::placeholdersKept()
{
    QFETCH(QString, catalogue);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);

    QTranslator translator; // its destructor uninstalls it, also when a check fails
    QVERIFY(translator.load(catalogue));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString translated = translate(context.constData(), source);
    // Separates an empty translation from one that merely lost a marker, which would otherwise
    // look alike in the failure message.
    QVERIFY(!translated.isEmpty());
    QCOMPARE(placeholders(translated), placeholders(QString::fromUtf8(source)));
}

// Texts of the command line, whose wording is left open. Each row has to come out different from
// its English source, so a text that is rightly the same in German or Russian cannot be listed
// here.
void TestTranslations::commandLineTranslated_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");

    addBothLanguages("usage", "QObject", "Usage %1 [options]");
    addBothLanguages("closing line", "QObject",
                     "Launch this application without any parameters to see its main functional");
    addBothLanguages("update-all help", "QObject", "update every installed addon that has an update");
    addBothLanguages("command help", "QObject", "then run COMMAND, such as the game, whatever the outcome");
    addBothLanguages("two actions", "CommandLineOptions",
                     "Only one of --list, --update-all, --backup-all and --install can be given.");
    addBothLanguages(
        "already running", "CommandLineRun",
        "Orvane is already running, in a window or in another command line run; nothing was done.");
}

// A text that is absent from a catalogue comes back as its source, so a result unlike the source
// shows that an entry was found. When a source text is changed in the program, its row must change
// with it.
void TestTranslations::commandLineTranslated()
{
    QFETCH(QString, catalogue);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);

    QTranslator translator; // its destructor uninstalls it, also when a check fails
    QVERIFY(translator.load(catalogue));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString translated = translate(context.constData(), source);
    QVERIFY(!translated.isEmpty());
    // The message prints the text that came back, which a bare condition would not show.
    QVERIFY2(translated != QString::fromUtf8(source), qPrintable(translated));
}

// The column "found" says whether a catalogue is expected to load at all, "expected" what the user
// then reads. For French these are false and the untranslated source.
void TestTranslations::foundByLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");

    QTest::newRow("german") << QStringLiteral("de_DE") << true << QStringLiteral("Alles fertiggestellt");
    // There is no catalogue for Austria by name in these tests; the search shortens "de_AT" to
    // "de" and so reaches mainwindow_de.
    QTest::newRow("austrian german") << QStringLiteral("de_AT") << true
                                     << QStringLiteral("Alles fertiggestellt");
    QTest::newRow("russian") << QStringLiteral("ru_RU") << true << QStringLiteral("Завершено");
    // English has a catalogue of its numerus forms only.
    QTest::newRow("english") << QStringLiteral("en_US") << true << QStringLiteral("All completed");
    QTest::newRow("french") << QStringLiteral("fr_FR") << false << QStringLiteral("All completed");
}

// The program picks its catalogue from the locale with these name parts; both catalogues must be reachable
// so.
void TestTranslations::foundByLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QString, expected);

    QTranslator translator;
    // QTranslator builds the candidates from prefix, separator and language, such as
    // ":/i18n/mainwindow_ru", and tries shorter names when a longer one does not exist. The result
    // is compared with "found" instead of being required, because a failed load is the right
    // outcome for French.
    QCOMPARE(translator.load(QLocale(locale), QStringLiteral("mainwindow"), QStringLiteral("_"),
                             QStringLiteral(":/i18n")),
             found);
    // Nothing is installed for a language without a catalogue; the lookup below then shows that
    // its users get the source text.
    if (found)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(QCoreApplication::translate("MainWindow", "All completed"), expected);
}

void TestTranslations::otherLanguagesGetEnglishForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("english") << QStringLiteral("en_US");
    QTest::newRow("french, which has no catalogue") << QStringLiteral("fr_FR");
    QTest::newRow("C") << QStringLiteral("C");
}

// Goes through the program's own Translations object, not a QTranslator set up by the test.
// Without English forms a French user would read "3 operation(s) waiting", so the plural texts
// have to be resolved even where the language itself has no catalogue.
void TestTranslations::otherLanguagesGetEnglishForms()
{
    QFETCH(QString, locale);
    // The braces matter: with round brackets this line would declare a function taking a QLocale,
    // and no object would be made. The object stays alive through the lookups below.
    const Translations translations{QLocale(locale)};
    QCOMPARE(QCoreApplication::translate("MainWindow", "%n operation(s) waiting", nullptr, 1),
             QStringLiteral("1 operation waiting"));
    QCOMPARE(QCoreApplication::translate("MainWindow", "%n operation(s) waiting", nullptr, 3),
             QStringLiteral("3 operations waiting"));
    // A text without a count has no plural forms to choose from and must come through as written.
    QCOMPARE(QCoreApplication::translate("MainWindow", "All completed"), QStringLiteral("All completed"));
}

// Translators are installed on the application object, so one has to exist; a QCoreApplication is
// enough, as no window is shown.
QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
