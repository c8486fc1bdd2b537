// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "FileTools.h"
#include "model/OrphanedSavedVariables.h"
#include "operations/GameProcess.h"
#include "settings/AppSettings.h"
#include "ui/MessageBox.h"
#include "ui/OrphanedSettingsDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {
using H = FileTools;

// An AddOns folder with a top-level addon that carries a library inside it, and the game's
// saved settings: theirs, the game's own, and those of two addons that are gone.
class SavedHome
{
public:
    // The names cover one case each: Alpha.lua belongs to a top-level addon, libnested.lua to the
    // nested LibNested in another letter case, the ZO_ files to the game. Gone.lua.bak and
    // AddOnSettings.txt do not end in .lua. Only Gone.lua and "Also Gone.lua" have no owner. Each
    // file contains its own name, so it can be recognised after a move.
    SavedHome()
    {
        fixture.addAddon("Alpha", "Alpha", "1");
        H::writeFile(fixture.addonsPath() + "/Alpha/libs/LibNested/LibNested.txt",
                     AddonFixture::manifest("Nested", "1"));
        for (const char *name : {"Alpha.lua", "libnested.lua", "ZO_Ingame.lua", "ZO_Pregame.lua", "Gone.lua",
                                 "Also Gone.lua", "Gone.lua.bak", "AddOnSettings.txt"}) {
            H::writeFile(savedPath() + '/' + name, QByteArray("-- ") + name);
        }
        settings.addonFolderPath = fixture.addonsPath();
        settings.savedVarsPath = savedPath();
        settings.backupPath = fixture.backupPath();
    }

    // The game keeps this folder beside AddOns, not inside it.
    QString savedPath() const { return QFileInfo(fixture.addonsPath()).path() + "/SavedVariables"; }
    QStringList savedFiles() const { return H::entries(savedPath()); }
    QString orphanedRoot() const { return fixture.backupPath() + "/.orphaned-saved-variables"; }

    AddonFixture fixture;
    AppSettings settings;
};

QStringList namesOf(const QVector<OrphanedSavedVariables::File> &files)
{
    QStringList names;
    for (const OrphanedSavedVariables::File &file : files) {
        names.append(QFileInfo(file.path).fileName());
    }
    return names;
}

// The spy is made after the dialog, so this works only while the list is still to come from the
// event loop. Call it straight after creating the dialog, before anything else lets events run.
bool waitForList(OrphanedSettingsDialog &dialog)
{
    QSignalSpy listed(&dialog, &OrphanedSettingsDialog::listed);
    return listed.wait(10000);
}

const QStringList everyFile{"AddOnSettings.txt", "Alpha.lua",     "Also Gone.lua",  "Gone.lua",
                            "Gone.lua.bak",      "ZO_Ingame.lua", "ZO_Pregame.lua", "libnested.lua"};
const QStringList keptFiles{"AddOnSettings.txt", "Alpha.lua",      "Gone.lua.bak",
                            "ZO_Ingame.lua",     "ZO_Pregame.lua", "libnested.lua"};
} // namespace

// The dialog tests cover listing, moving and refusing. The last test calls OrphanedSavedVariables
// directly, because only there can the time of the move be chosen.
class TestOrphanedSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listLeavesLoadedAndGameFiles();
    void moveTakesThemAside();
    void moveRefusedWhileGameRuns();
    void moveNeverOverwrites();

private:
    // Read by GameProcess in place of the system's process folder, so a game that really runs on
    // the machine does not matter.
    QTemporaryDir procRoot;
};

void TestOrphanedSettings::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
    // The folder is shared by all tests and one of them puts a process into it, so it is emptied
    // and made again each time.
    QVERIFY(QDir(procRoot.path()).removeRecursively() && QDir().mkpath(procRoot.path()));
    GameProcess::setProcRoot(procRoot.path());
}

void TestOrphanedSettings::cleanup()
{
    // The setting is static and would otherwise still point to procRoot after this object is gone.
    GameProcess::setProcRoot(QString());
}

void TestOrphanedSettings::listLeavesLoadedAndGameFiles()
{
    SavedHome home;
    OrphanedSettingsDialog dialog(home.settings, nullptr);
    QVERIFY(waitForList(dialog));
    QCOMPARE(namesOf(dialog.files()), (QStringList{"Also Gone.lua", "Gone.lua"}));
    auto *const list = dialog.findChild<QTreeWidget *>("fileList");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(1)->text(0), QString("Gone.lua"));
    // The size column shows the 11 bytes of "-- Gone.lua", written in the way of the current
    // locale.
    QCOMPARE(list->topLevelItem(1)->text(1), QLocale().formattedDataSize(QByteArray("-- Gone.lua").size()));
}

void TestOrphanedSettings::moveTakesThemAside()
{
    SavedHome home;
    OrphanedSettingsDialog dialog(home.settings, nullptr);
    QVERIFY(waitForList(dialog));
    QSignalSpy moved(&dialog, &OrphanedSettingsDialog::moveEnded);
    // Yes answers the question, Ok closes the report at the end. Both must be ready before the
    // move begins.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    dialog.moveFiles();
    // The files are moved after moveFiles() has returned, so the end has to be waited for.
    QVERIFY(moved.wait(10000));

    QCOMPARE(home.savedFiles(), keptFiles);
    const QStringList stamps = H::entries(home.orphanedRoot());
    QCOMPARE(stamps.size(), 1);
    // The folder is named after the real time, as in 2026-03-04-0506, so only its form can be
    // checked.
    QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}-\\d{4}$").match(stamps.first()).hasMatch(),
             qPrintable(stamps.first()));
    const QString folder = home.orphanedRoot() + '/' + stamps.first();
    QCOMPARE(H::entries(folder), (QStringList{"Also Gone.lua", "Gone.lua"}));
    QCOMPARE(H::readFile(folder + "/Gone.lua"), QByteArray("-- Gone.lua"));
    const QList<MessageBox::Record> &boxes = MessageBox::history();
    QCOMPARE(boxes.size(), 2);
    // The question names the very folder used afterwards, so the time stamp is taken once, before
    // asking.
    QCOMPARE(boxes.at(0).text, "Do you want to move 2 saved-settings file(s) to " + folder + '?');
    QCOMPARE(boxes.at(1).text, "Moved 2 of 2 files to " + folder + '.');
    // The list is looked at again, and is empty now.
    QVERIFY(waitForList(dialog));
    QVERIFY(dialog.files().isEmpty());
}

// The game writes its saved settings when the player logs out: nothing moves while it runs.
void TestOrphanedSettings::moveRefusedWhileGameRuns()
{
    SavedHome home;
    OrphanedSettingsDialog dialog(home.settings, nullptr);
    QVERIFY(waitForList(dialog));
    // A process's arguments are separated by zero bytes, so the length must be given or the text
    // would end after "wine". The 60 are 5 for "wine" with its zero byte and 55 for the path.
    H::writeFile(procRoot.filePath("4242/cmdline"),
                 QByteArray("wine\0C:\\Games\\The Elder Scrolls Online\\game\\client\\eso64.exe\0", 60));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    dialog.moveFiles();

    // The refusal comes before any question, so its box is the only one, and it is there as soon
    // as the call returns.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().icon, QMessageBox::Critical);
    QVERIFY(MessageBox::history().first().text.startsWith(
        "Could not move the saved settings: the game is running"));
    QCOMPARE(home.savedFiles(), everyFile);
    // Not even the target folder may be made when the move is refused.
    QVERIFY(!QFileInfo::exists(home.orphanedRoot()));
}

void TestOrphanedSettings::moveNeverOverwrites()
{
    SavedHome home;
    // A fixed time gives a known folder name, 2026-03-04-0506, where a file can be placed
    // beforehand. Two moves within the same minute meet in one folder like this.
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6));
    const QString folder = OrphanedSavedVariables::targetFolder(home.settings.backupPath, at);
    QCOMPARE(folder, home.orphanedRoot() + "/2026-03-04-0506");
    H::writeFile(folder + "/Gone.lua", "moved earlier");

    const QVector<OrphanedSavedVariables::File> found
        = OrphanedSavedVariables::find(home.savedPath(), home.settings.addonFolderPath);
    const OrphanedSavedVariables::Moved moved
        = OrphanedSavedVariables::moveAside(found, home.settings.backupPath, at);
    // Of the two files found, "Also Gone.lua" moves and Gone.lua is reported. One name that is
    // taken does not stop the rest, and both copies of Gone.lua keep their content.
    QCOMPARE(moved.moved, 1);
    QCOMPARE(moved.failures.size(), 1);
    QVERIFY2(moved.failures.first().startsWith("Not moved: Gone.lua"), qPrintable(moved.failures.first()));
    QCOMPARE(H::readFile(folder + "/Gone.lua"), QByteArray("moved earlier"));
    QCOMPARE(H::readFile(home.savedPath() + "/Gone.lua"), QByteArray("-- Gone.lua"));
    QCOMPARE(H::entries(folder), (QStringList{"Also Gone.lua", "Gone.lua"}));
}

QTEST_MAIN(TestOrphanedSettings)
#include "TestOrphanedSettings.moc"
