// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FakeHome.h"
#include "SettingsSandbox.h"
#include "settings/ServerSwitch.h"
#include "settings/SettingsStore.h"

#include <QtTest>

// Checks which backup folder switchGameFolder picks when the player changes the server folder. One
// folder owns the plain backup path "/b", and another gets "/b-" plus its own name, so that their
// backups stay apart. A data row gives the folder in use, the stored owner, the target, and the
// backup path and owner to expect. The test puts the owner in the store and the current paths in a
// settings map, switches, and compares the returned map.
class TestServerSwitch : public QObject
{
    Q_OBJECT

private slots:
    void backupsPerServer_data();
    void backupsPerServer();
};

void TestServerSwitch::backupsPerServer_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("storedOwner");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("backupPath");
    QTest::addColumn<QString>("owner");

    // Folders are "live" or "liveeu" in the fake home, "home" is the unset default.
    QTest::newRow("first switch: backups stay with the folder in use") << "live"
                                                                       << ""
                                                                       << "liveeu"
                                                                       << "/b-liveeu"
                                                                       << "live";
    // liveeu is in use with "/b-liveeu"; going to live, the stored owner, takes the plain "/b"
    // again.
    QTest::newRow("back to the owner") << "liveeu"
                                       << "live"
                                       << "live"
                                       << "/b"
                                       << "live";
    // The home folder counts as no choice yet, so liveeu becomes the owner and takes "/b" without
    // a suffix.
    QTest::newRow("first switch from the unset folder") << "home"
                                                        << ""
                                                        << "liveeu"
                                                        << "/b"
                                                        << "liveeu";
    // The target is the folder already in use; as liveeu owns "/b", the path stays "/b-live".
    QTest::newRow("owner stored, another server") << "live"
                                                  << "liveeu"
                                                  << "live"
                                                  << "/b-live"
                                                  << "liveeu";
}

void TestServerSwitch::backupsPerServer()
{
    QFETCH(QString, current);
    QFETCH(QString, storedOwner);
    QFETCH(QString, target);
    QFETCH(QString, backupPath);
    QFETCH(QString, owner);

    SettingsSandbox sandbox;
    FakeHome home;
    // The last checks call this again for names already added, so addGame has to give the same
    // path for the same name.
    const auto folder = [&home](const QString &name) {
        return name == "home" ? QDir::homePath() : home.path(home.addGame("home/.wine", name));
    };
    SettingsStore stored;
    SettingsMap values = defaultSettings();
    values["addonFolderPath"] = folder(current);
    values["backupPath"] = storedOwner.isEmpty() ? "/b" : "/b-" + current;
    if (!storedOwner.isEmpty()) {
        stored.setValue("backupServerFolder", folder(storedOwner));
        stored.setValue("backupServerPath", "/b");
    }
    const QString targetFolder = folder(target);
    // The saved variables lie beside the target folder: "/x/AddOns" gives "/x/SavedVariables".
    const GameFolders::Folder chosen{targetFolder, QFileInfo(targetFolder).path() + "/SavedVariables", target,
                                     "WINE"};

    const SettingsMap switched = switchGameFolder(stored, values, chosen);

    QCOMPARE(switched.value("addonFolderPath").toString(), targetFolder);
    QCOMPARE(switched.value("savedVarsPath").toString(), chosen.savedVariablesFolder);
    QCOMPARE(switched.value("backupPath").toString(), backupPath);
    QCOMPARE(switched.value("backupServerFolder").toString(), folder(owner));
    QCOMPARE(switched.value("backupServerPath").toString(), QString("/b"));
}

QTEST_GUILESS_MAIN(TestServerSwitch)
#include "TestServerSwitch.moc"
