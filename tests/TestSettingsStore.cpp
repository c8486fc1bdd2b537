// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "SettingsSandbox.h"
#include "model/ItemData.h"
#include "settings/AddonFolderCheck.h"
#include "settings/AppSettings.h"
#include "settings/SettingsMap.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Makes the parent folders first, since opening a file for writing does not create them. A failed
// QVERIFY returns from this helper and marks the test as failed, but the calling test goes on. The
// content is on disk once the function returns, because the QFile closes at its end.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

// The store tests create a SettingsSandbox before the SettingsStore and read or write the settings
// through the free functions readSettings and writeMissingSettings. The others check AppSettings,
// the typed form of the same map, and small helpers for paths and the item status. The number 12
// that comes back in several tests is the count of setting keys; a new setting has to change it
// there.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void defaultsOnFirstStart();
    void storedKeysOverDefaults();
    void closeWritesOnlyMissingKeys();
    void closeOnFreshFileRoundTrips();
    void typedValueNamesEveryKey();
    void typedValueTakesTheStoredTypes();
    void savedVariablesPath_data();
    void savedVariablesPath();
    void statusConversion_data();
    void statusConversion();
    void addonFolderSet_data();
    void addonFolderSet();
};

void TestSettingsStore::defaultsOnFirstStart()
{
    SettingsSandbox sandbox;
    const SettingsStore settings;
    const SettingsMap values = readSettings(settings, defaultSettings());
    const QString home = QDir::homePath();

    QCOMPARE(values.size(), 12);
    QCOMPARE(values.value("addonFolderPath").toString(), home);
    QCOMPARE(values.value("backupPath").toString(), home + "/.orvane/VUDiveded");
    QCOMPARE(values.value("useTar").toBool(), true);
    QCOMPARE(values.value("useZip").toBool(), false);
    QCOMPARE(values.value("tarCommand").toString(), QString("tar cvzf %1.tgz"));
    QCOMPARE(values.value("zipCommand").toString(), QString("zip -r %1.zip"));
    QCOMPARE(values.value("tarExtractCommand").toString(), QString("tar xvf"));
    QCOMPARE(values.value("zipExtractCommand").toString(), QString("unzip -o"));
    // The key is in the map, for it is needed to reach the 12 above, but its value is invalid
    // until a folder is known.
    QVERIFY(!values.value("savedVarsPath").isValid());
    QCOMPARE(values.value("backupSaved").toBool(), false);
    QCOMPARE(values.value("backupBeforeUpdate").toBool(), true);
    QCOMPARE(values.value("backupHistory").toInt(), 3);
    // Reading must not create the file; writing is left to writeMissingSettings.
    QVERIFY(!QFile::exists(sandbox.settingsFile()));
}

void TestSettingsStore::storedKeysOverDefaults()
{
    SettingsSandbox sandbox;
    writeFile(sandbox.settingsFile(),
              "[General]\nuseTar=false\nzipCommand=\naddonFolderPath=/games/AddOns\n");
    const SettingsStore settings;
    const SettingsMap values = readSettings(settings, defaultSettings());

    QCOMPARE(values.size(), 12);
    QCOMPARE(values.value("useTar").toBool(), false);
    // An empty stored text counts as stored: "zipCommand=" gives an empty command and not the
    // default "zip -r %1.zip".
    QCOMPARE(values.value("zipCommand").toString(), QString());
    QCOMPARE(values.value("addonFolderPath").toString(), QString("/games/AddOns"));
    QCOMPARE(values.value("tarCommand").toString(), QString("tar cvzf %1.tgz"));
}

void TestSettingsStore::closeWritesOnlyMissingKeys()
{
    SettingsSandbox sandbox;
    writeFile(sandbox.settingsFile(), "[General]\ntarCommand=tar cjf %1.tar.bz2\n");
    {
        // The block ends the writing store before the second one is opened, so the reread sees
        // what a closed store leaves behind.
        SettingsStore settings;
        writeMissingSettings(settings, defaultSettings());
    }
    const SettingsStore reread;
    // The one key from the file plus the 11 that were missing.
    QCOMPARE(reread.allKeys().size(), 12);
    QCOMPARE(reread.value("tarCommand").toString(), QString("tar cjf %1.tar.bz2"));
}

void TestSettingsStore::closeOnFreshFileRoundTrips()
{
    SettingsSandbox sandbox;
    const SettingsMap defaults = defaultSettings();
    {
        SettingsStore settings;
        writeMissingSettings(settings, defaults);
    }
    QVERIFY(QFile::exists(sandbox.settingsFile()));
    const SettingsStore reread;
    QCOMPARE(reread.allKeys().size(), 12);
    const SettingsMap values = readSettings(reread, defaults);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        // Compared as texts, because the store may hand back "true" where the default is a bool.
        QCOMPARE(values.value(it.key()).toString(), it.value().toString());
    }
    // The invalid default has to come back invalid, not as an empty text, although its key is
    // among the 12 written.
    QVERIFY(!values.value("savedVarsPath").isValid());
    QCOMPARE(values.value("useTar").toBool(), true);
}

void TestSettingsStore::typedValueNamesEveryKey()
{
    // Both key lists are sorted, so only a name missing on one side makes them differ.
    QStringList typedKeys = AppSettings::defaults().toMap().keys();
    QStringList defaultKeys = defaultSettings().keys();
    typedKeys.sort();
    defaultKeys.sort();
    QCOMPARE(typedKeys, defaultKeys);

    // The changed values differ from the defaults, so a field that fromMap or toMap leaves out
    // would come back as its default and break the comparison.
    AppSettings changed = AppSettings::defaults();
    changed.backupPath = "/backups";
    changed.useTar = false;
    changed.zipExtractCommand = "unzip -qo";
    changed.backupSaved = true;
    QCOMPARE(AppSettings::fromMap(changed.toMap()).toMap(), changed.toMap());
}

// The store hands back texts ("false") and keys it lacks fall back to the defaults.
void TestSettingsStore::typedValueTakesTheStoredTypes()
{
    const AppSettings settings = AppSettings::fromMap(
        {{"useTar", QString("false")}, {"backupSaved", QString("true")}, {"tarCommand", "tar cjf %1.tbz"}});

    QCOMPARE(settings.useTar, false);
    QCOMPARE(settings.backupSaved, true);
    QCOMPARE(settings.tarCommand, QString("tar cjf %1.tbz"));
    QCOMPARE(settings.zipCommand, AppSettings::defaults().zipCommand);
    QCOMPARE(settings.addonFolderPath, QDir::homePath());
    // The typed form has no invalid value; an unset path is an empty text here.
    QVERIFY(settings.savedVarsPath.isEmpty());
}

// Whatever follows the last separator is replaced by "SavedVariables". A trailing separator
// therefore drops nothing: "/a/b/c/" keeps c, while "/a/b/c" loses it. A name without a separator
// ends up directly under the root.
void TestSettingsStore::savedVariablesPath_data()
{
    QTest::addColumn<QString>("addonFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last element dropped") << "/a/b/c"
                                          << "/a/b/SavedVariables";
    QTest::newRow("trailing separator") << "/a/b/c/"
                                        << "/a/b/c/SavedVariables";
    QTest::newRow("root") << "/"
                          << "/SavedVariables";
    QTest::newRow("no separator") << "AddOns"
                                  << "/SavedVariables";
}

void TestSettingsStore::savedVariablesPath()
{
    QFETCH(QString, addonFolder);
    QFETCH(QString, expected);
    QCOMPARE(savedVariablesPathFor(addonFolder), expected);
}

void TestSettingsStore::statusConversion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::newRow("installed") << QVariant(1) << true << int(ItemData::Installed);
    QTest::newRow("backed up") << QVariant(2) << true << int(ItemData::BackedUp);
    QTest::newRow("not installed") << QVariant(3) << true << int(ItemData::NotInstalled);
    QTest::newRow("enum itself") << QVariant::fromValue(ItemData::BackedUp) << true
                                 << int(ItemData::BackedUp);
    // For the rows that fail, the status column is a filler that the test does not read.
    QTest::newRow("out of range") << QVariant(7) << false << 0;
    QTest::newRow("text") << QVariant("x") << false << 0;
    QTest::newRow("invalid") << QVariant() << false << 0;
}

void TestSettingsStore::statusConversion()
{
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QFETCH(int, status);
    ItemData::ItemStatus converted = ItemData::Installed;
    QCOMPARE(statusFromVariant(value, &converted), ok);
    if (ok) {
        QCOMPARE(int(converted), status);
        // QVariant's own conversion has to agree with statusFromVariant, also when the value is a
        // plain int.
        QVERIFY(value.canConvert<ItemData::ItemStatus>());
        QCOMPARE(int(value.value<ItemData::ItemStatus>()), status);
    }
}

// A path counts as set when it is absolute and is neither the root, nor the home folder, nor a
// folder above it. The home folder is recognised through a trailing slash, dot-dot or a link as
// well.
void TestSettingsStore::addonFolderSet_data()
{
    QTest::addColumn<QString>("path"); // "~" is the home folder
    QTest::addColumn<bool>("set");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("relative") << "AddOns" << false;
    QTest::newRow("root") << "/" << false;
    QTest::newRow("home") << "~" << false;
    QTest::newRow("home with a trailing slash") << "~/" << false;
    QTest::newRow("home through dot-dot") << "~/Documents/.." << false;
    QTest::newRow("link to home") << "~/link-to-home" << false;
    QTest::newRow("above home") << "~/.." << false;
    QTest::newRow("inside home") << "~/Documents/Elder Scrolls Online/live/AddOns" << true;
    // With the home folder "/tmp/h" this is "/tmp/h-other", which a bare comparison of the text's
    // start would take for a folder inside it.
    QTest::newRow("beside home, sharing its start") << "~-other" << true;
    // The folder does not have to exist to count as set.
    QTest::newRow("missing folder elsewhere") << "/nonexistent/AddOns" << true;
}

void TestSettingsStore::addonFolderSet()
{
    QFETCH(QString, path);
    QTemporaryDir home;
    // The dot-dot and link rows need a real folder and a real link to resolve.
    QVERIFY(QDir(home.path()).mkpath("Documents"));
    QVERIFY(QFile::link(home.path(), home.filePath("link-to-home")));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // The result is kept in a variable so that HOME is put back before QTEST, which leaves the
    // function when the comparison fails.
    const bool set = isAddonFolderSet(path.replace("~", home.path()));
    qputenv("HOME", oldHome);
    QTEST(set, "set");
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "TestSettingsStore.moc"
