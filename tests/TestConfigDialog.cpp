// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FakeHome.h"
#include "ModalAnswerer.h"
#include "SettingsSandbox.h"
#include "delegates/DialogItemDelegate.h"
#include "settings/SettingsMap.h"
#include "settings/SettingsStore.h"
#include "ui/ConfigDialog.h"
#include "ui/FileDialog.h"
#include "ui/GameFolderDialog.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// Looks for a child of type T by object name, at any depth. A missing name or a wrong type ends
// the whole test run through qFatal, so the result is never null and callers use it unchecked.
template <typename T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!widget) {
        qFatal("no widget %s", name);
    }
    return widget;
}

QLineEdit *field(const QWidget &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

// Gives the object name of the first checked button in the order listed, or an empty string when
// none is checked, so tests can compare it with the names in their data rows.
QString checkedRadio(const QWidget &dialog)
{
    for (const char *name : {"doNotUse", "useTar", "useZip"}) {
        if (child<QRadioButton>(dialog, name)->isChecked()) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

// Opens the store anew on each call, so it sees what is stored at that moment, with defaults
// passed in for the rest. The tests that use it create a SettingsSandbox first.
SettingsMap storedSettings()
{
    const SettingsStore settings;
    return readSettings(settings, defaultSettings());
}

// A complete set of twelve keys. The blanks around backupPath and before zipCommand show which
// values get trimmed, zip is chosen instead of the default tar, and the choosers() test relies on
// the three folders not existing.
SettingsMap customSettings()
{
    return {
        {"addonFolderPath", "/games/eso/AddOns"},
        {"backupPath", " /backups/eso "},
        {"useTar", false},
        {"useZip", true},
        {"tarCommand", "tar cjf %1.tbz"},
        {"zipCommand", "  zip -9r %1.zip"},
        {"tarExtractCommand", "tar xjf"},
        {"zipExtractCommand", "unzip -qo"},
        {"savedVarsPath", "/games/eso/SV"},
        {"backupSaved", false},
        {"backupBeforeUpdate", false},
        {"backupHistory", 5},
    };
}

// Each key is also the object name of its line edit, so the same list serves both for changing a
// map and for finding the fields.
const QStringList templateKeys = {"tarCommand", "zipCommand", "tarExtractCommand", "zipExtractCommand"};

// The settings as the dialog stores them: command templates trimmed, everything else as typed.
SettingsMap asStored(SettingsMap settings)
{
    // The map was passed by value, so the caller's copy keeps its blanks. "  zip -9r %1.zip"
    // becomes "zip -9r %1.zip", while " /backups/eso " is not in the list and stays as it is.
    for (const QString &key : templateKeys) {
        settings[key] = settings.value(key).toString().trimmed();
    }
    return settings;
}
} // namespace

// Drives the settings dialog as a user would: load() fills the widgets, the tests click or type in
// them by object name, and values() reads the outcome back. Clicks that open a modal window block
// until it closes, so its answer is arranged beforehand, through the static setters of the dialog
// classes or through a ModalAnswerer. Each test builds its own dialog, so no widget state passes
// from one to the next.
class TestConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void firstOpeningWithDefaults();
    void radioButtons_data();
    void radioButtons();
    void savedVarsField_data();
    void savedVarsField();
    void checkBoxClickEnablesSavedVars();
    void typedAddonFolderKeepsSavedVars();
    void choosers_data();
    void choosers();
    void chooserOpensAtExistingFolder();
    void chooserShowsHiddenFolders();
    void detect_data();
    void detect();
    void valuesHoldEveryKey();
    void templatesStoredTrimmed_data();
    void templatesStoredTrimmed();
    void pagesFollowTheList();
    void cancelLeavesNothing();
    void okAccepts();
    void pageHighlight_data();
    void pageHighlight();
};

void TestConfigDialog::form()
{
    // The dialog is examined before load() and showFirstPage(), so these are the values its
    // constructor leaves.
    const ConfigDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Application Settings"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog.windowIcon().isNull());

    const auto *list = child<QListWidget>(dialog, "listWidget");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString("App Paths"));
    // The comparison is exact: an entry that could also be edited, dragged or dropped on would
    // fail here.
    QCOMPARE(list->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(list->item(1)->text(), QString("Archivers"));
    // No row is current until showFirstPage() picks one, although the stack below already has its
    // first page up.
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(dynamic_cast<DialogItemDelegate *>(list->itemDelegate()));
    QCOMPARE(list->viewMode(), QListView::IconMode);

    const auto *stack = child<QStackedWidget>(dialog, "stackedWidget");
    // The order of the pages has to match the rows of the list: row 0 is "App Paths" with
    // pathsPage, row 1 "Archivers" with archPage.
    QCOMPARE(stack->currentWidget()->objectName(), QString("pathsPage"));
    QCOMPARE(stack->widget(1)->objectName(), QString("archPage"));
}

void TestConfigDialog::firstOpeningWithDefaults()
{
    // The sandbox has to exist before storedSettings() opens the store, and it stays alive to the
    // end because its settings file is checked last.
    SettingsSandbox sandbox;
    ConfigDialog dialog(nullptr);
    dialog.load(storedSettings());
    dialog.showFirstPage();

    const QString home = QDir::homePath();
    QCOMPARE(field(dialog, "addonFolderPath")->text(), home);
    // With no saved-variables folder stored, the field shows a sibling of the addon folder.
    // section() drops the last path part, so a home of "/home/me" gives "/home/SavedVariables".
    QCOMPARE(field(dialog, "savedVarsPath")->text(), home.section('/', 0, -2) + "/SavedVariables");
    QVERIFY(!field(dialog, "savedVarsPath")->isEnabled());
    // The chooser button stays usable although its field is disabled, because the field follows
    // the unchecked backupSaved box and the button does not.
    QVERIFY(child<QToolButton>(dialog, "savedVarsPathButton")->isEnabled());
    QVERIFY(!child<QCheckBox>(dialog, "backupSaved")->isChecked());
    QCOMPARE(field(dialog, "backupPath")->text(), home + "/.orvane/VUDiveded");
    QCOMPARE(checkedRadio(dialog), QString("useTar"));
    QVERIFY(field(dialog, "tarCommand")->isEnabled());
    QVERIFY(!field(dialog, "zipCommand")->isEnabled());
    // The choice of archiver switches the two packing templates, while both extraction templates
    // stay editable.
    QVERIFY(field(dialog, "tarExtractCommand")->isEnabled());
    QVERIFY(field(dialog, "zipExtractCommand")->isEnabled());
    QCOMPARE(field(dialog, "tarCommand")->text(), QString("tar cvzf %1.tgz"));
    QCOMPARE(child<QListWidget>(dialog, "listWidget")->currentRow(), 0);
    QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), 0);
    // Loading and showing the dialog must not write: the settings file is still absent afterwards.
    QVERIFY(!QFile::exists(sandbox.settingsFile()));
}

void TestConfigDialog::radioButtons_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("useTar");
    QTest::addColumn<bool>("useZip");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("tarEnabled");
    QTest::addColumn<bool>("zipEnabled");

    // The outcome must not depend on the button the user had clicked before.
    for (const QString before : {"doNotUse", "useTar", "useZip"}) {
        // The suffix keeps row names apart: three starting buttons times four flag pairs make
        // twelve rows, such as "tar after useZip".
        const QByteArray from = " after " + before.toLatin1();
        QTest::newRow("copy" + from) << before << false << false << "doNotUse" << false << false;
        QTest::newRow("tar" + from) << before << true << false << "useTar" << true << false;
        QTest::newRow("zip" + from) << before << false << true << "useZip" << false << true;
        // Settings can hold both flags at once, but the radio buttons can show one choice, and zip
        // wins.
        QTest::newRow("both" + from) << before << true << true << "useZip" << false << true;
    }
}

void TestConfigDialog::radioButtons()
{
    QFETCH(QString, before);
    QFETCH(bool, useTar);
    QFETCH(bool, useZip);
    QFETCH(QString, checked);
    QFETCH(bool, tarEnabled);
    QFETCH(bool, zipEnabled);

    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());
    // This click brings the dialog into the state to be overridden. The checks after it make sure
    // that the second load() really starts from there.
    child<QRadioButton>(dialog, before.toLatin1().constData())->click();
    QCOMPARE(checkedRadio(dialog), before);
    QCOMPARE(field(dialog, "tarCommand")->isEnabled(), before == "useTar");
    QCOMPARE(field(dialog, "zipCommand")->isEnabled(), before == "useZip");

    // Only the two flags change; the templates stay as in customSettings(), so they can be
    // compared at the end.
    SettingsMap settings = customSettings();
    settings["useTar"] = useTar;
    settings["useZip"] = useZip;
    dialog.load(settings);

    QCOMPARE(checkedRadio(dialog), checked);
    QCOMPARE(field(dialog, "tarCommand")->isEnabled(), tarEnabled);
    QCOMPARE(field(dialog, "zipCommand")->isEnabled(), zipEnabled);
    QVERIFY(field(dialog, "tarExtractCommand")->isEnabled());
    QVERIFY(field(dialog, "zipExtractCommand")->isEnabled());

    const SettingsMap values = dialog.values();
    // The flags come from the checked button, not from the loaded map: after loading both as true,
    // useTar reads back false and useZip true.
    QCOMPARE(values.value("useTar").toBool(), checked == "useTar");
    QCOMPARE(values.value("useZip").toBool(), checked == "useZip");
    // A disabled template field still delivers its text, so switching to another archiver does not
    // lose the command.
    QCOMPARE(values.value("tarCommand").toString(), QString("tar cjf %1.tbz"));
    QCOMPARE(values.value("zipCommand").toString(), QString("zip -9r %1.zip"));
}

void TestConfigDialog::savedVarsField_data()
{
    QTest::addColumn<QString>("addonFolder");
    QTest::addColumn<QVariant>("savedVars");
    QTest::addColumn<QVariant>("backupSaved");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("enabled");

    // An invalid QVariant stands for a missing key. The last part of the addon folder is swapped,
    // so "/a/b/c" gives "/a/b/SavedVariables".
    QTest::newRow("unset, derived") << "/a/b/c" << QVariant() << QVariant(false) << "/a/b/SavedVariables"
                                    << false;
    // An empty stored value counts as missing too. After the trailing slash the last part is
    // empty, so just that is cut and the result lies inside "c": "/a/b/c/SavedVariables".
    QTest::newRow("empty, derived, trailing separator")
        << "/a/b/c/" << QVariant("") << QVariant(true) << "/a/b/c/SavedVariables" << true;
    // Without an addon folder there is nothing to derive from, and the field stays empty instead
    // of showing "/SavedVariables".
    QTest::newRow("no addon folder") << "" << QVariant() << QVariant(false) << "" << false;
    // A stored folder wins over the derived one. The flag is given as text here and in the next
    // row, and "false" must count as false although it is a non-empty string.
    QTest::newRow("stored folder kept")
        << "/a/b/c" << QVariant("/elsewhere/SV") << QVariant("true") << "/elsewhere/SV" << true;
    QTest::newRow("stored bool text false")
        << "/a/b/c" << QVariant("/elsewhere/SV") << QVariant("false") << "/elsewhere/SV" << false;
}

void TestConfigDialog::savedVarsField()
{
    QFETCH(QString, addonFolder);
    QFETCH(QVariant, savedVars);
    QFETCH(QVariant, backupSaved);
    QFETCH(QString, expected);
    QFETCH(bool, enabled);

    ConfigDialog dialog(nullptr);
    SettingsMap settings = customSettings();
    settings["addonFolderPath"] = addonFolder;
    settings["savedVarsPath"] = savedVars;
    settings["backupSaved"] = backupSaved;
    dialog.load(settings);

    QCOMPARE(field(dialog, "savedVarsPath")->text(), expected);
    QCOMPARE(field(dialog, "savedVarsPath")->isEnabled(), enabled);
    // The box and the field's enabled state have to agree, so one column serves for both.
    QCOMPARE(child<QCheckBox>(dialog, "backupSaved")->isChecked(), enabled);
    // values() returns the folder even while the field is disabled, and a derived folder is
    // returned just like a stored one.
    QCOMPARE(dialog.values().value("savedVarsPath").toString(), expected);
}

void TestConfigDialog::checkBoxClickEnablesSavedVars()
{
    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());
    auto *check = child<QCheckBox>(dialog, "backupSaved");

    // customSettings() has backupSaved off, so the first click checks the box and the second
    // clears it again.
    check->click();
    QVERIFY(field(dialog, "savedVarsPath")->isEnabled());
    QCOMPARE(dialog.values().value("backupSaved"), QVariant(true));
    check->click();
    QVERIFY(!field(dialog, "savedVarsPath")->isEnabled());
    QCOMPARE(dialog.values().value("backupSaved"), QVariant(false));
}

void TestConfigDialog::typedAddonFolderKeepsSavedVars()
{
    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());
    QLineEdit *addon = field(dialog, "addonFolderPath");
    // Clearing and then typing key by key changes the text many times. Had any of those changes
    // derived the saved-variables folder anew, "/games/eso/SV" would be gone; that derivation
    // belongs to the chooser button.
    addon->clear();
    QTest::keyClicks(addon, "/typed/AddOns");

    QCOMPARE(addon->text(), QString("/typed/AddOns"));
    QCOMPARE(field(dialog, "savedVarsPath")->text(), QString("/games/eso/SV"));
}

void TestConfigDialog::choosers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("addonFolder");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("savedVars");

    // "@" stands for the temporary folder; an empty choice is a cancelled dialog.
    QTest::newRow("addon folder, also derives saved vars") << "addonFolderPathButton"
                                                           << "@/Live/AddOns"
                                                           << "@/Live/AddOns"
                                                           << " /backups/eso "
                                                           << "@/Live/SavedVariables";
    // A cancelled chooser changes neither the addon folder nor the folder that a choice would have
    // derived from it.
    QTest::newRow("addon folder cancelled") << "addonFolderPathButton"
                                            << ""
                                            << "/games/eso/AddOns"
                                            << " /backups/eso "
                                            << "/games/eso/SV";
    QTest::newRow("backup folder") << "backupPathButton"
                                   << "@/Backups"
                                   << "/games/eso/AddOns"
                                   << "@/Backups"
                                   << "/games/eso/SV";
    QTest::newRow("backup folder cancelled") << "backupPathButton"
                                             << ""
                                             << "/games/eso/AddOns"
                                             << " /backups/eso "
                                             << "/games/eso/SV";
    // The chosen folder goes into the field although it is disabled, and the addon folder is left
    // alone.
    QTest::newRow("saved vars into the disabled field") << "savedVarsPathButton"
                                                        << "@/Vars"
                                                        << "/games/eso/AddOns"
                                                        << " /backups/eso "
                                                        << "@/Vars";
    QTest::newRow("saved vars cancelled") << "savedVarsPathButton"
                                          << ""
                                          << "/games/eso/AddOns"
                                          << " /backups/eso "
                                          << "/games/eso/SV";
}

void TestConfigDialog::choosers()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, addonFolder);
    QFETCH(QString, backup);
    QFETCH(QString, savedVars);

    const QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The path is taken by value because replace() changes the string in place. Text without "@",
    // including an empty choice, comes back unchanged.
    const auto inTemp = [&temp](QString path) {
        return path.replace('@', temp.path());
    };
    // A chosen folder is created for real. For a cancelled dialog there is no folder to make.
    if (!chosen.isEmpty()) {
        QVERIFY(QDir().mkpath(inTemp(chosen)));
    }

    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());
    QVERIFY(!field(dialog, "savedVarsPath")->isEnabled());
    // A button is named after its field plus "Button", so cutting six characters turns
    // "backupPathButton" into "backupPath".
    const QString fieldName = button.chopped(int(qstrlen("Button")));
    // The text is read before the click, since a successful choice replaces it and the start
    // folder could no longer be checked.
    const QString start = dialog.findChild<QLineEdit *>(fieldName)->text();

    // The answer must be set before the click, because the chooser runs and returns inside
    // click().
    FileDialog::setNextDirectory(inTemp(chosen));
    child<QToolButton>(dialog, button.toLatin1().constData())->click();

    // None of the folders in the fields exists, so the chooser opens at home.
    QVERIFY(!QFileInfo(start).exists());
    QCOMPARE(FileDialog::lastStartFolder(), QDir::homePath());
    QCOMPARE(field(dialog, "addonFolderPath")->text(), inTemp(addonFolder));
    QCOMPARE(field(dialog, "backupPath")->text(), inTemp(backup));
    QCOMPARE(field(dialog, "savedVarsPath")->text(), inTemp(savedVars));
    // Choosing a folder does not switch its backup on: the field remains disabled even when it has
    // just received a new path.
    QVERIFY(!field(dialog, "savedVarsPath")->isEnabled());
}

void TestConfigDialog::chooserOpensAtExistingFolder()
{
    const QTemporaryDir temp;
    SettingsMap settings = customSettings();
    settings["addonFolderPath"] = temp.path();
    ConfigDialog dialog(nullptr);
    dialog.load(settings);

    // An empty answer cancels the chooser; what counts here is the folder it was asked to open at.
    FileDialog::setNextDirectory(QString());
    child<QToolButton>(dialog, "addonFolderPathButton")->click();

    QCOMPARE(FileDialog::lastStartFolder(), temp.path());
}

void TestConfigDialog::chooserShowsHiddenFolders()
{
    const QTemporaryDir temp;
    // A leading dot makes a folder hidden on Linux, and game folders can lie below such folders.
    QVERIFY(QDir().mkpath(temp.filePath(".steam")));
    SettingsMap settings = customSettings();
    settings["addonFolderPath"] = temp.path();
    ConfigDialog dialog(nullptr);
    dialog.load(settings);

    // The callback writes to these two by reference. That works because it runs while click()
    // below is still blocking, so they are in scope.
    bool hidden = false;
    QString shownFolder;
    // No folder is preset here, so a real chooser opens. The answerer must exist before the click,
    // which does not return until the window is closed.
    ModalAnswerer cancel([&](QWidget *modal) {
        // If the modal window is not a QFileDialog, it is closed all the same. The flag then stays
        // false and the test fails instead of hanging.
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        if (chooser) {
            hidden = chooser->filter().testFlag(QDir::Hidden);
            shownFolder = chooser->directory().path();
        }
        modal->close();
    });
    child<QToolButton>(dialog, "addonFolderPathButton")->click();

    QVERIFY(cancel.answered());
    QVERIFY(hidden);
    QCOMPARE(shownFolder, temp.path());
    QCOMPARE(field(dialog, "addonFolderPath")->text(), temp.path());
}

void TestConfigDialog::detect_data()
{
    // The meaning of "choice" depends on the number of servers: a message box button for one, an
    // index in the folder dialog for several. "chosen" is the index of the server whose folders
    // should end up in the fields, -1 if they stay. "box" is the expected message text, empty if
    // no message box may appear.
    QTest::addColumn<QStringList>("servers");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("box");

    // Here "@" stands for the game's folder inside the fake home, not for a temporary folder as in
    // the chooser rows.
    const QString offer = "Found the game's addon folder: @/live/AddOns (live, WINE). Use it?";
    QTest::newRow("one found, Yes") << QStringList{"live"} << int(QMessageBox::Yes) << 0 << offer;
    QTest::newRow("one found, No") << QStringList{"live"} << int(QMessageBox::No) << -1 << offer;
    // The 1 picks the second entry, so a dialog that always took the first folder would fail this
    // row.
    QTest::newRow("several, second chosen") << QStringList{"live", "pts"} << 1 << 1 << QString();
    QTest::newRow("several, Cancel") << QStringList{"live", "pts"} << -1 << -1 << QString();
    QTest::newRow("none found")
        << QStringList() << -1 << -1
        << "The game's addon folder was not found where Steam, Lutris, Bottles, Heroic or "
           "WINE keep it. Choose it with the \"...\" button.";
}

void TestConfigDialog::detect()
{
    QFETCH(QStringList, servers);
    QFETCH(int, choice);
    QFETCH(int, chosen);
    QFETCH(QString, box);

    // The fake home and its games are set up before the dialog is built and the button clicked, so
    // the search finds them in place.
    FakeHome home;
    const QString game = "home/.wine/drive_c/users/steamuser/Documents/Elder Scrolls Online";
    for (int i = 0; i < servers.size(); ++i) {
        home.addGame("home/.wine", servers.at(i));
        // Each later server gets an earlier day: 20 for i = 0 and 19 for i = 1. The folders thus
        // differ in age, and the list index used as the choice refers to the same order.
        home.touch(game + "/" + servers.at(i) + "/AddOns", QStringLiteral("2024-01-%1").arg(20 - i));
    }
    // History and preset answers are static and outlive a row, so leftovers from an earlier one
    // would falsify the list of boxes or answer the wrong question.
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
    // One answer is prepared for the window this number of servers leads to: a Yes/No question for
    // one, the folder dialog for several, a plain notice for none.
    if (servers.size() == 1) {
        MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(choice));
    } else if (servers.size() > 1) {
        GameFolderDialog::setNextChoice(choice);
    } else {
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }
    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());

    child<QPushButton>(dialog, "detectButton")->click();

    QStringList boxes;
    for (const MessageBox::Record &record : MessageBox::history()) {
        boxes << record.text;
    }
    // The whole list is compared, so an extra message box fails as well. With several servers it
    // must be empty, since the choice happens in the folder dialog.
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box.replace('@', home.path(game))});
    // The test for a negative index comes first because servers.at(-1) would be out of range.
    const QString server = chosen < 0 ? QString() : home.path(game + "/" + servers.at(chosen));
    QCOMPARE(field(dialog, "addonFolderPath")->text(), chosen < 0 ? "/games/eso/AddOns" : server + "/AddOns");
    // Accepting a folder sets both fields: the saved variables go next to AddOns, in the same
    // server folder. Declining leaves both as loaded.
    QCOMPARE(field(dialog, "savedVarsPath")->text(),
             chosen < 0 ? "/games/eso/SV" : server + "/SavedVariables");
}

void TestConfigDialog::valuesHoldEveryKey()
{
    ConfigDialog dialog(nullptr);
    const SettingsMap loaded = customSettings();
    dialog.load(loaded);
    const SettingsMap values = dialog.values();

    // The count catches keys that values() might add; the loop below catches missing or changed
    // ones.
    QCOMPARE(values.size(), 12);
    const SettingsMap stored = asStored(loaded);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QVERIFY2(values.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(values.value(it.key()), it.value());
        // QVariant equality can convert, so a bool true equals an int 1. The type is therefore
        // compared separately: bool and int values must keep their type, and the others have to be
        // strings.
        const int type = it.value().userType() == QMetaType::Bool || it.value().userType() == QMetaType::Int
            ? it.value().userType()
            : QMetaType::QString;
        QCOMPARE(values.value(it.key()).userType(), type);
    }
}

void TestConfigDialog::templatesStoredTrimmed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("trailing blank") << "tar xvf "
                                    << "tar xvf";
    // Blanks inside the template survive here; they are dealt with when the command is split for
    // running.
    QTest::newRow("leading blanks, inner run kept") << "  tar   xvf"
                                                    << "tar   xvf";
    QTest::newRow("tabs") << "\tunzip -o\t"
                          << "unzip -o";
    QTest::newRow("template with %1") << " tar cvzf %1.tgz  "
                                      << "tar cvzf %1.tgz";
}

void TestConfigDialog::templatesStoredTrimmed()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());

    // Every template field gets the same text in turn, so a field left out of the trimming is
    // found under its own key.
    for (const QString &key : templateKeys) {
        field(dialog, key.toLatin1().constData())->setText(typed);
        QCOMPARE(dialog.values().value(key).toString(), stored);
    }
    // A folder name may begin or end with a blank, so paths are not trimmed.
    QCOMPARE(dialog.values().value("backupPath").toString(), QString(" /backups/eso "));
}

void TestConfigDialog::pagesFollowTheList()
{
    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());
    dialog.showFirstPage();
    auto *list = child<QListWidget>(dialog, "listWidget");
    const auto *stack = child<QStackedWidget>(dialog, "stackedWidget");

    // One edit is made on each page, to show at the end that changing pages discards neither.
    field(dialog, "addonFolderPath")->setText("/edited");
    list->setCurrentRow(1);
    QCOMPARE(stack->currentWidget()->objectName(), QString("archPage"));
    field(dialog, "zipExtractCommand")->setText("7z x");
    list->setCurrentRow(0);
    QCOMPARE(stack->currentWidget()->objectName(), QString("pathsPage"));

    // Leaving the first page again gives showFirstPage() something to do. It must bring back list
    // and stack together without reloading the fields.
    list->setCurrentRow(1);
    dialog.showFirstPage();
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(dialog.values().value("addonFolderPath").toString(), QString("/edited"));
    QCOMPARE(dialog.values().value("zipExtractCommand").toString(), QString("7z x"));
}

void TestConfigDialog::cancelLeavesNothing()
{
    SettingsSandbox sandbox;
    ConfigDialog dialog(nullptr);
    dialog.load(storedSettings());
    dialog.showFirstPage();

    // exec() blocks, so the answerer is created first and does its work while the dialog is open:
    // it changes a text and a radio button, then presses Cancel.
    ModalAnswerer answerer([](QWidget *modal) {
        auto *addon = modal->findChild<QLineEdit *>("addonFolderPath");
        addon->setText("/typed/before/cancel");
        modal->findChild<QRadioButton *>("doNotUse")->click();
        modal->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(answerer.answered());
    // The edits must not have reached the disk, not even in part.
    QVERIFY(!QFile::exists(sandbox.settingsFile()));

    // The same dialog object is loaded again, as for a second opening. The typed path and the
    // clicked button have to give way to the defaults: the home folder and tar.
    dialog.load(storedSettings());
    QCOMPARE(field(dialog, "addonFolderPath")->text(), QDir::homePath());
    QCOMPARE(checkedRadio(dialog), QString("useTar"));
}

void TestConfigDialog::okAccepts()
{
    ConfigDialog dialog(nullptr);
    dialog.load(customSettings());
    // The answerer is created before exec() for the same reason as in the cancel test. It is still
    // read afterwards, for the title of the window it met.
    ModalAnswerer *answerer = ModalAnswerer::clickDialogButton(QDialogButtonBox::Ok, this);

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(answerer->answered());
    QCOMPARE(answerer->title, QString("Application Settings"));
    // With nothing edited, OK gives back the loaded map except for the trimmed templates.
    QCOMPARE(dialog.values(), asStored(customSettings()));
}

void TestConfigDialog::pageHighlight_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("selected") << int(QStyle::State_Selected) << QColor(Qt::red);
    // Selection takes precedence: with both flags set the cell is red, not the green of hovering.
    QTest::newRow("selected and hovered")
        << int(QStyle::State_Selected | QStyle::State_MouseOver) << QColor(Qt::red);
    QTest::newRow("hovered") << int(QStyle::State_MouseOver) << QColor(Qt::green);
    // White is the colour the image was filled with, so this row expects no fill from the
    // delegate.
    QTest::newRow("neither") << int(QStyle::State_None) << QColor(Qt::white);
}

void TestConfigDialog::pageHighlight()
{
    QFETCH(int, state);
    QFETCH(QColor, expected);

    QListWidget list;
    const DialogItemDelegate delegate(&list);
    QStandardItemModel model;
    model.appendRow(new QStandardItem("Archivers"));

    QStyleOptionViewItem option;
    // The cell covers the whole image, so its corners are the image's corners.
    option.rect = QRect(0, 0, 110, 72);
    option.state = QStyle::State_Enabled | QStyle::StateFlag(state);
    // Two clearly different colours tell the palette roles apart: red can come from Highlight and
    // green from Midlight, whatever the desktop theme.
    option.palette.setColor(QPalette::Highlight, Qt::red);
    option.palette.setColor(QPalette::Midlight, Qt::green);
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(110, 72));

    QImage image(110, 72, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it needs a known colour before the delegate draws on
    // it.
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    // Painting is finished before the pixels are read, so that all drawing is in the image.
    painter.end();

    // The corners lie outside the text and icon, so they show the cell's own fill.
    QCOMPARE(image.pixelColor(1, 1), expected);
    // The last pixel of a 110 by 72 image is (109, 71), so this point lies one pixel in from the
    // lower right corner, as (1, 1) does from the upper left. Checking both shows that the fill
    // spans the cell.
    QCOMPARE(image.pixelColor(108, 70), expected);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestConfigDialog)
#include "TestConfigDialog.moc"
