// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FakeHome.h"
#include "SettingsSandbox.h"
#include "settings/ChosenGameFolders.h"
#include "settings/KnownGameFolders.h"
#include "settings/ServerSwitch.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
GameFolders::Folder found(FakeHome &home, const QString &prefix, const QString &server, const QString &source)
{
    const QString folder = home.path(home.addGame(prefix, server));
    return {folder, QFileInfo(folder).path() + "/SavedVariables", server, source};
}

// The player takes the folder from the server menu, as the window does.
void switchTo(SettingsStore &store, const GameFolders::Folder &folder)
{
    writeSettings(store, switchGameFolder(store, readSettings(store, defaultSettings()), folder));
}

QStringList listed(const SettingsStore &store)
{
    QStringList lines;
    for (const ChosenGameFolders::Folder &folder : ChosenGameFolders::storedFolders(store)) {
        lines << folder.server + ' ' + folder.source + ' ' + folder.backupPath;
    }
    return lines;
}
} // namespace

class TestChosenGameFolders : public QObject
{
    Q_OBJECT

private slots:
    void ownBackupsPerFolder();
    void storedNameKept();
    void olderSettingsCarriedOver();
    void handChoiceFollows();
    void chosenBeyondDetectionStayKnown();
};

// liveeu under Steam and under Lutris once shared "<backups>-liveeu"; each now has its own.
void TestChosenGameFolders::ownBackupsPerFolder()
{
    SettingsSandbox sandbox;
    FakeHome home;
    const GameFolders::Folder live = found(home, "home/.wine", "live", "WINE");
    const GameFolders::Folder steamEu = found(home, "steam/pfx", "liveeu", "Steam");
    const GameFolders::Folder lutrisEu = found(home, "home/Games/eso", "liveeu", "Steam (Flatpak)");
    SettingsStore store;
    store.setValue("addonFolderPath", live.addonFolder);
    store.setValue("backupPath", "/b");

    switchTo(store, steamEu);
    QCOMPARE(store.value("backupPath").toString(), QString("/b-liveeu"));
    switchTo(store, lutrisEu);
    QCOMPARE(store.value("backupPath").toString(), QString("/b-liveeu-steam-flatpak"));
    switchTo(store, steamEu);
    QCOMPARE(store.value("backupPath").toString(), QString("/b-liveeu"));
    switchTo(store, live);
    QCOMPARE(store.value("backupPath").toString(), QString("/b"));
    // live first, then liveeu by launcher; the folder used first keeps the backups it had.
    QCOMPARE(listed(store),
             QStringList({"live WINE /b", "liveeu Steam /b-liveeu",
                          "liveeu Steam (Flatpak) /b-liveeu-steam-flatpak"}));
}

// A name is given once: a later change of the first folder's backups leaves it alone.
void TestChosenGameFolders::storedNameKept()
{
    SettingsSandbox sandbox;
    FakeHome home;
    const GameFolders::Folder live = found(home, "home/.wine", "live", "WINE");
    const GameFolders::Folder pts = found(home, "home/.wine", "pts", "WINE");
    SettingsStore store;
    store.setValue("addonFolderPath", live.addonFolder);
    store.setValue("backupPath", "/b");
    switchTo(store, pts);
    switchTo(store, live);
    store.setValue("backupServerPath", "/moved");
    store.setValue("backupPath", "/moved");

    switchTo(store, pts);
    QCOMPARE(store.value("backupPath").toString(), QString("/b-pts"));
}

// Settings from before the list: the first folder and the one in use, with their backups.
void TestChosenGameFolders::olderSettingsCarriedOver()
{
    SettingsSandbox sandbox;
    FakeHome home;
    const GameFolders::Folder live = found(home, "home/.wine", "live", "WINE");
    const GameFolders::Folder eu = found(home, "home/.wine", "liveeu", "WINE");
    SettingsStore store;
    store.setValue("addonFolderPath", eu.addonFolder);
    store.setValue("backupPath", "/b-liveeu");
    store.setValue("backupServerFolder", live.addonFolder);
    store.setValue("backupServerPath", "/b");

    QCOMPARE(listed(store), QStringList({"live  /b", "liveeu  /b-liveeu"}));
    // Nothing is written until a folder is chosen; then the launcher is learnt.
    QVERIFY(!store.contains("gameFolders/size"));
    switchTo(store, live);
    QCOMPARE(listed(store), QStringList({"live WINE /b", "liveeu  /b-liveeu"}));
}

// A folder typed in the settings replaces the one in use, with the backup folder the dialog shows.
void TestChosenGameFolders::handChoiceFollows()
{
    SettingsSandbox sandbox;
    FakeHome home;
    const GameFolders::Folder live = found(home, "home/.wine", "live", "WINE");
    const GameFolders::Folder pts = found(home, "home/.wine", "pts", "WINE");
    SettingsStore store;
    store.setValue("addonFolderPath", live.addonFolder);
    store.setValue("backupPath", "/b");
    SettingsMap values = readSettings(store, defaultSettings());
    values["addonFolderPath"] = pts.addonFolder;
    values["backupPath"] = "/typed";

    writeSettings(store, acceptFolderSettings(store, values, std::nullopt));
    QCOMPARE(listed(store), QStringList({"pts  /typed"}));
    // Detect's find, with the backup folder left as it was, gets a name of its own.
    values = readSettings(store, defaultSettings());
    values["addonFolderPath"] = live.addonFolder;
    writeSettings(store, acceptFolderSettings(store, values, live));
    QCOMPARE(store.value("backupPath").toString(), QString("/typed-live"));
    QCOMPARE(listed(store), QStringList({"live WINE /typed-live", "pts  /typed"}));
}

// A folder chosen by hand where detection never looks stays among the folders to switch to
// after the player has gone back to another.
void TestChosenGameFolders::chosenBeyondDetectionStayKnown()
{
    SettingsSandbox sandbox;
    FakeHome home;
    const GameFolders::Folder live = found(home, "home/.wine", "live", "WINE");
    QTemporaryDir elsewhere;
    const QString pts = elsewhere.path() + "/Elder Scrolls Online/pts/AddOns";
    QVERIFY(QDir().mkpath(pts));
    SettingsStore store;
    store.setValue("addonFolderPath", live.addonFolder);
    store.setValue("backupPath", "/b");
    SettingsMap values = readSettings(store, defaultSettings());
    values["addonFolderPath"] = pts;
    writeSettings(store, acceptFolderSettings(store, values, std::nullopt));
    switchTo(store, live);

    QStringList known;
    for (const GameFolders::Folder &folder :
         knownGameFolders(store, readSettings(store, defaultSettings()))) {
        known << folder.server + ' ' + QFileInfo(folder.addonFolder).canonicalFilePath();
    }
    QCOMPARE(known,
             QStringList({"live " + QFileInfo(live.addonFolder).canonicalFilePath(),
                          "pts " + QFileInfo(pts).canonicalFilePath()}));
}

QTEST_GUILESS_MAIN(TestChosenGameFolders)
#include "TestChosenGameFolders.moc"
