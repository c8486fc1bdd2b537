// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "DesktopUser.h"
#include "OperationsHarness.h"
#include "WindowFixture.h"
#include "app/Translations.h"
#include "delegates/QvObjectDelegate.h"
#include "model/ItemData.h"
#include "model/QAddonListModel.h"
#include "settings/SettingsStore.h"
#include "ui/ConfigDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <clocale>
#include <memory>

// One player's round through the real window on a real X display: every click and key press
// goes through the X server, every box is answered on screen, and each state is saved as a
// picture. The functions run in order and each goes on from where the one before left off.
class TestEndToEnd : public QObject
{
    Q_OBJECT

public:
    explicit TestEndToEnd(bool haveDisplay);

private slots:
    void initTestCase();
    void firstStartChoosesTheAddonFolder();
    void installFromFindMore();
    void updateFromTheRowButton();
    void backupInstalled();
    void restoreFromTheContextMenu();
    void uninstallFromTheContextMenu();
    void updateAllFromTheTopBar();
    void cancelAStalledInstall();
    void cleanupTestCase();

private:
    // Looks up the text the window itself should show, so that the checks hold in both languages.
    // Context and source must match the program's to the letter; a text without a translation
    // comes back as it went in.
    static QString text(const char *context, const char *source);
    QTreeView *view() const;
    QAddonListModel *model() const;
    QModelIndex rowTitled(const QString &title) const;
    QString currentTitle() const;
    QWidget *topButton(const char *name) const;
    bool idle() const;
    // A click on the row's title, where a person selects it.
    void selectRow(const QString &title, Qt::MouseButton button = Qt::LeftButton);
    void clickRowButton(const QString &title);
    void writeCatalogue();
    bool serveArchive(const QString &uid, const QString &folder, const QString &version);

    const bool haveDisplay;
    // Declared before the window so that the window is destroyed first, while its server and
    // folders still exist.
    WindowFixture fixture;
    QTemporaryDir emptyAddons;
    QTemporaryDir archives;
    std::unique_ptr<MainWindow> window;
    // Collects the steps of a test and plays them in run(). Its record of boxes covers the last
    // run, which is why the tests can count from zero.
    std::unique_ptr<DesktopUser> user;
    QString language;
};

namespace {
using H = OperationsHarness;

const QString installedVersion = QStringLiteral("1");
// Loopback downloads and local archivers: any step takes well under this.
constexpr int stepTimeoutMs = 20000;

int status(const QModelIndex &index)
{
    return index.data(QAddonListModel::StatusRole).toInt();
}

QFileDialog *folderChooser()
{
    // Null while another dialog, or none, is the active modal one. The settings dialog becomes
    // active again when the chooser closes, so null also serves as the sign that it is gone.
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
}
} // namespace

TestEndToEnd::TestEndToEnd(bool haveDisplay)
    : haveDisplay(haveDisplay)
{
}

QString TestEndToEnd::text(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

void TestEndToEnd::initTestCase()
{
    if (!haveDisplay) {
        // A skip in initTestCase() skips the test functions too, which need what is set up below.
        QSKIP("No X display: scripts/test starts one for these tests");
    }
    QVERIFY2(DesktopUser::xdotoolAvailable(), "xdotool is needed; scripts/test installs it");
    QVERIFY(fixture.isValid() && emptyAddons.isValid() && archives.isValid());

    language = QLocale().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
    if (language == QLatin1String("de")) {
        // QLocale can report German from the environment while the C library stays with another
        // locale because de_DE is not installed. Passing a null pointer asks for the locale in
        // force without changing it.
        const QByteArray inForce = std::setlocale(LC_ALL, nullptr);
        QVERIFY2(inForce.startsWith("de_DE"),
                 "The de_DE.UTF-8 locale is missing: scripts/test makes it in build/locale");
        // An untranslated text comes back unchanged, so a result equal to the source means that no
        // translation was loaded.
        QVERIFY2(text("MainWindow", "Find More") != QLatin1String("Find More"),
                 "The German translation did not load");
    }
    user = std::make_unique<DesktopUser>(QStringLiteral(ORVANE_SCREENSHOT_DIR "/") + language);

    // Each addon also gets a Lua file reading "-- Beacon" and the like. The archives carry "--
    // Beacon 2" in the same place, which lets later tests see from the file's content whether an
    // install really replaced it.
    for (const char *name : {"Aardvark", "Beacon", "Compass", "Dolmen"}) {
        fixture.addons.addAddon(name, name, installedVersion);
        H::writeFile(fixture.addons.addonsPath() + '/' + name + '/' + name + ".lua",
                     QByteArray("-- ") + name);
    }
    writeCatalogue();
    QVERIFY(serveArchive("1002", "Beacon", "2"));
    QVERIFY(serveArchive("1005", "Explorer", "3"));
    QVERIFY(serveArchive("1001", "Aardvark", "2"));
    QVERIFY(serveArchive("1004", "Dolmen", "2"));
    // Fjord's archive never comes: its install waits until it is cancelled.
    fixture.server.serveStall("/downloads/dl1006/Fjord.zip", CatalogueServer::StallAfterHeaders);

    // A first start: the settings point at an addon folder that holds nothing yet.
    SettingsStore settings;
    settings.setValue(QStringLiteral("addonFolderPath"), emptyAddons.path());
    settings.sync();
}

void TestEndToEnd::writeCatalogue()
{
    // Nine entries against four installed folders: Find More has Explorer to Inkwell to offer, the
    // 5 rows that installFromFindMore() waits for.
    const QList<QPair<QString, QString>> folders{
        {"1001", "Aardvark"}, {"1002", "Beacon"},   {"1003", "Compass"},
        {"1004", "Dolmen"},   {"1005", "Explorer"}, {"1006", "Fjord"},
        {"1007", "Glyph"},    {"1008", "Harbor"},   {"1009", "Inkwell"}};
    QList<QJsonObject> entries;
    for (const auto &[uid, folder] : folders) {
        // Aardvark and Dolmen wait for Update All.
        const bool newer = folder == QLatin1String("Beacon") || folder == QLatin1String("Aardvark")
            || folder == QLatin1String("Dolmen");
        // Beacon, Aardvark and Dolmen are offered at 2 over an installed 1. Explorer comes at 3,
        // matching its archive. The rest stay at 1, so Compass, which is installed, has no update
        // waiting.
        const QString version = newer             ? QStringLiteral("2")
            : folder == QLatin1String("Explorer") ? QStringLiteral("3")
                                                  : installedVersion;
        QJsonObject entry = AddonFixture::entry(uid, folder, folder, version);
        entry.insert("UIFileInfoURL",
                     fixture.server.baseUrl() + "/downloads/info" + uid + '-' + folder + ".html");
        entries.append(entry);
        // installFromFindMore() waits for the start of this text in the pane, so the two have to
        // be changed together.
        fixture.serveDetails(uid, "All about " + folder + ", as the catalogue tells it.");
    }
    fixture.serveCatalogue(entries);
}

// The addon's zip as the catalogue service hands it out, made with the real zip command.
bool TestEndToEnd::serveArchive(const QString &uid, const QString &folder, const QString &version)
{
    const QString source = archives.filePath("source-" + uid);
    H::writeFile(source + '/' + folder + '/' + folder + ".txt", AddonFixture::manifest(folder, version));
    H::writeFile(source + '/' + folder + '/' + folder + ".lua",
                 "-- " + folder.toUtf8() + " " + version.toUtf8());
    const QString zip = archives.filePath(folder + ".zip");
    // Run inside the source folder so that the names in the zip start with the addon's folder, as
    // in Beacon/Beacon.txt, and not with a path of this machine.
    if (!H::run(source, QStringLiteral("zip"), {"-q", "-r", zip, folder})) {
        return false;
    }
    fixture.server.serveFile("/downloads/dl" + uid + '/' + folder + ".zip", zip);
    return true;
}

QTreeView *TestEndToEnd::view() const
{
    return WindowFixture::treeView(*window);
}

QAddonListModel *TestEndToEnd::model() const
{
    return WindowFixture::model(*window);
}

QModelIndex TestEndToEnd::rowTitled(const QString &title) const
{
    // Searches the view's own model, because visualRect() and the delegate need an index that
    // belongs to it. The list can be rebuilt between steps, so callers look the row up anew each
    // time instead of keeping the index.
    const QModelIndexList found
        = view()->model()->match(view()->model()->index(0, 0), Qt::DisplayRole, title, 1, Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.first();
}

QString TestEndToEnd::currentTitle() const
{
    return view()->currentIndex().data(Qt::DisplayRole).toString();
}

QWidget *TestEndToEnd::topButton(const char *name) const
{
    return window->findChild<QToolButton *>(QLatin1String(name));
}

// The top-bar buttons come back once a long step has reported its end, and the queue of
// operations is empty.
bool TestEndToEnd::idle() const
{
    // An open box counts as busy as well: a click meant for the window behind it would not arrive
    // while it waits for its answer.
    return topButton("refreshButton")->isEnabled() && model()->operationCount() == 0
        && !QApplication::activeModalWidget();
}

void TestEndToEnd::selectRow(const QString &title, Qt::MouseButton button)
{
    // Worked out at the moment of the click, since rows can move between queuing the step and
    // playing it. 120 pixels in from the left edge falls on the title.
    const auto place = [this, title] {
        const QRect row = view()->visualRect(rowTitled(title));
        return QPoint(row.left() + 120, row.center().y());
    };
    user->step(
        "a click on the row " + title,
        [this, title] {
            // visualRect() gives an empty rectangle for a title that is not listed, and contains()
            // is false for it. The step therefore waits for a row that is missing as well as for
            // one that is scrolled out of view or cut off at the edge.
            return idle() && view()->viewport()->rect().contains(view()->visualRect(rowTitled(title)));
        },
        [this, place, button] { return DesktopUser::click(view()->viewport(), place(), button); });
    if (button == Qt::LeftButton) {
        user->waitUntil("the row " + title + " current", [this, title] { return currentTitle() == title; });
    }
}

void TestEndToEnd::clickRowButton(const QString &title)
{
    // The button is painted by the delegate and is no widget that could be looked up by name. Its
    // place comes from the delegate itself, given the row's rectangle and the view's font.
    const auto place = [this, title] {
        auto *delegate = qobject_cast<QvObjectDelegate *>(view()->itemDelegate());
        QStyleOptionViewItem option;
        option.rect = view()->visualRect(rowTitled(title));
        option.font = view()->font();
        return delegate->buttonRectangle(option).center();
    };
    user->step(
        "a click on the button of " + title,
        [this, title] {
            // The button text is empty when the row offers no action, as Beacon's is after its
            // update, so the click waits until there is a button to hit. Requiring the row to be
            // current means that selectRow() has to come first.
            auto *delegate = qobject_cast<QvObjectDelegate *>(view()->itemDelegate());
            return idle() && currentTitle() == title && !delegate->buttonText(rowTitled(title)).isEmpty();
        },
        [this, place] { return DesktopUser::click(view()->viewport(), place()); });
}

void TestEndToEnd::firstStartChoosesTheAddonFolder()
{
    // The window looks for the game as soon as it is up, so the steps are there before it is.
    user->step(
        "start Orvane", [] { return true; },
        [this] {
            window = std::make_unique<MainWindow>();
            window->show();
            return true;
        });
    const QString chosen = fixture.addons.addonsPath();
    user->answerMessageBox("first-start-question", QMessageBox::Yes);
    user->waitUntil("the settings dialog",
                    [] { return qobject_cast<ConfigDialog *>(QApplication::activeModalWidget()); });
    user->screenshot("settings-dialog");
    // The widget is handed over as a function, because neither dialog nor button exists while the
    // steps are being listed. A null result means not there yet and keeps the step waiting.
    user->clickOn("the addon folder's choose button", [this] {
        auto *dialog = qobject_cast<ConfigDialog *>(QApplication::activeModalWidget());
        return dialog ? dialog->findChild<QToolButton *>(QStringLiteral("addonFolderPathButton")) : nullptr;
    });
    // fileNameEdit is the object name inside Qt's own file dialog. A native chooser of the desktop
    // would not have it, and the step would not find its box.
    user->clickOn("the folder chooser's name box", [] {
        QFileDialog *chooser = folderChooser();
        return chooser ? chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    });
    // Ctrl+A selects what the box already holds, so the typed path replaces it instead of being
    // added to it.
    user->step(
        "type the addon folder", [] { return true; },
        [chosen] { return DesktopUser::pressKeys("ctrl+a") && DesktopUser::typeText(chosen); });
    user->screenshot("folder-chooser");
    // The name box's completion list, when it opens, takes the first Return for itself.
    user->step("Return until the folder chooser closes", [lastPress = QElapsedTimer()]() mutable {
        // This function is called again and again until it returns true. The timer is invalid on
        // the first call, which presses Return at once; later presses come more than 500 ms apart.
        // That leaves the chooser time to close, so that a spare Return does not reach the
        // settings dialog below it, and the lambda is mutable to keep the timer between calls.
        if (!folderChooser()) {
            return true;
        }
        if (!lastPress.isValid() || lastPress.elapsed() > 500) {
            lastPress.start();
            DesktopUser::pressKeys("Return");
        }
        return false;
    });
    user->waitUntil("the chosen folder in the settings", [chosen] {
        auto *dialog = qobject_cast<ConfigDialog *>(QApplication::activeModalWidget());
        auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("addonFolderPath")) : nullptr;
        // Compared as QDir, so a trailing slash or another spelling of the same folder makes no
        // difference.
        return edit && QDir(edit->text()) == QDir(chosen);
    });
    user->screenshot("settings-folder-chosen");
    user->clickOn("the settings' OK button", [] {
        auto *dialog = qobject_cast<ConfigDialog *>(QApplication::activeModalWidget());
        auto *box = dialog ? dialog->findChild<QDialogButtonBox *>() : nullptr;
        return box ? box->button(QDialogButtonBox::Ok) : nullptr;
    });
    user->waitUntil("the installed list filled",
                    [this] { return idle() && view()->model()->rowCount() == 4; });
    user->screenshot("installed-list");
    // Up to here the steps were only queued; run() plays them, the window's start included. Its
    // result is stored first so that failure() is read after the run has ended.
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QCOMPARE(user->boxes().size(), 1);
    QCOMPARE(user->boxes().first().title, text("MainWindow", "Information"));
    if (language == QLatin1String("de")) {
        // Qt's own texts follow the locale too, not only the program's.
        QCOMPARE(user->boxes().first().answer, text("QPlatformTheme", "&Yes"));
        // text() would give "&Yes" back if Qt's German texts were missing, and the comparison
        // above could pass in that case. This line rules it out.
        QVERIFY(user->boxes().first().answer != QLatin1String("&Yes"));
    }
    SettingsStore settings;
    QCOMPARE(QDir(settings.value("addonFolderPath").toString()), QDir(chosen));
    for (const char *title : {"Aardvark", "Beacon", "Compass", "Dolmen"}) {
        QVERIFY2(rowTitled(title).isValid(), title);
    }
}

void TestEndToEnd::installFromFindMore()
{
    user->clickOn("Find More", [this] { return topButton("findMoreButton"); });
    user->waitUntil("the catalogue's addons that are not installed", [this] {
        return idle() && view()->model()->rowCount() == 5 && rowTitled("Explorer").isValid();
    });
    user->screenshot("find-more");
    selectRow("Explorer");
    const QString description = QStringLiteral("All about Explorer");
    user->waitUntil("the remote description", [this, description] {
        return window->findChild<QTextBrowser *>(QStringLiteral("descriptionView"))
            ->toPlainText()
            .contains(description);
    });
    user->screenshot("find-more-row-selected");
    clickRowButton("Explorer");
    user->answerMessageBox("install-question", QMessageBox::Yes);
    // The installed addon stays in the list here, so the row count says nothing. The header's
    // title tells that the list is still the catalogue's, and the status that the install went
    // through.
    user->waitUntil("still in Find More, the new addon current and shown installed", [this] {
        return idle()
            && model()->headerData(0, Qt::Horizontal).toString() == text("MainWindow", "Addons available")
            && currentTitle() == QLatin1String("Explorer")
            && status(rowTitled("Explorer")) == int(ItemData::Installed);
    });
    user->screenshot("installed-in-find-more");
    user->waitUntil("no hold offered in Find More, where the list is the catalogue's", [this] {
        const QAction *hold
            = WindowFixture::contextAction(*window, text("MainWindow", "Hold at This Version"));
        return hold && !hold->isVisible();
    });
    user->clickOn("Installed", [this] { return topButton("refreshButton"); });
    user->waitUntil("the installed list with the new addon", [this] {
        return idle() && view()->model()->rowCount() == 5 && rowTitled("Explorer").isValid();
    });
    user->screenshot("installed-new-addon");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QCOMPARE(user->boxes().size(), 1);
    const QString verb = text("QAddonListModel", "install");
    QCOMPARE(user->boxes().first().text,
             text("QAddonListModel", "Do you really want to %1 this addon: %2?").arg(verb, "Explorer"));
    QCOMPARE(H::readFile(fixture.addons.addonsPath() + "/Explorer/Explorer.lua"),
             QByteArray("-- Explorer 3"));
    QCOMPARE(status(rowTitled("Explorer")), int(ItemData::Installed));
}

void TestEndToEnd::updateFromTheRowButton()
{
    selectRow("Beacon");
    user->screenshot("update-available");
    clickRowButton("Beacon");
    user->answerMessageBox("update-question", QMessageBox::Yes);
    user->waitUntil("Beacon at the catalogue's version", [this] {
        return idle()
            && rowTitled("Beacon").data(QAddonListModel::VersionRole).toString() == QLatin1String("2");
    });
    user->screenshot("updated");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QCOMPARE(H::readFile(fixture.addons.addonsPath() + "/Beacon/Beacon.lua"), QByteArray("-- Beacon 2"));
    auto *delegate = qobject_cast<QvObjectDelegate *>(view()->itemDelegate());
    QVERIFY(delegate->buttonText(rowTitled("Beacon")).isEmpty());
    QCOMPARE(view()->model()->rowCount(), 5);
}

void TestEndToEnd::backupInstalled()
{
    user->clickOn("Backup Installed", [this] { return topButton("backupButton"); });
    // Two boxes come one after the other, the question and then the summary; they are answered in
    // the order in which they are queued.
    user->answerMessageBox("backup-question", QMessageBox::Yes);
    user->answerMessageBox("backup-summary", QMessageBox::Ok);
    user->waitUntil("every addon backed up", [this] {
        if (!idle()) {
            return false;
        }
        for (int row = 0; row < view()->model()->rowCount(); ++row) {
            if (status(view()->model()->index(row, 0)) != ItemData::BackedUp) {
                return false;
            }
        }
        return true;
    });
    user->screenshot("backed-up");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QCOMPARE(user->boxes().first().text,
             text("QAddonListModel", "Do you want to make a backup of all installed addons?"));
    QCOMPARE(user->boxes().at(1).text,
             QCoreApplication::translate("QAddonListModel", "Backed up %n of %1 addons.", nullptr, 5).arg(5));
    const QStringList backups = QDir(fixture.addons.backupPath()).entryList(QDir::Files);
    for (const char *name : {"Aardvark", "Beacon", "Compass", "Dolmen", "Explorer"}) {
        QVERIFY2(backups.contains(QLatin1String(name) + ".tgz"), qPrintable(backups.join(", ")));
    }
}

void TestEndToEnd::restoreFromTheContextMenu()
{
    const QString folder = fixture.addons.addonsPath() + "/Dolmen";
    // Taken before the damage below, which is written straight away while the steps are still to
    // be played. Comparing whole trees means that the restore must also remove stray.lua, not just
    // bring back the old Dolmen.lua.
    const QStringList backedUp = H::tree(folder);
    H::writeFile(folder + "/Dolmen.lua", "-- a setting the player regrets");
    H::writeFile(folder + "/stray.lua", "-- left by a broken update");

    selectRow("Dolmen");
    selectRow("Dolmen", Qt::RightButton);
    user->waitUntil("the context menu", [] { return QApplication::activePopupWidget(); });
    user->screenshot("context-menu");
    user->chooseFromMenu(
        "Restore", [this] { return WindowFixture::contextAction(*window, text("MainWindow", "Restore")); });
    user->answerMessageBox("restore-question", QMessageBox::Yes);
    user->waitUntil("Dolmen as it was backed up",
                    [this, folder, backedUp] { return idle() && H::tree(folder) == backedUp; });
    user->screenshot("restored");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    const QString backup = fixture.addons.backupPath() + "/Dolmen.tgz";
    const QString date = QFileInfo(backup).lastModified().toString("yyyy-MM-dd HH:mm");
    QCOMPARE(user->boxes().first().text,
             text("QAddonListModel", "Restore %1 from %2 (%3)?").arg("Dolmen", "Dolmen.tgz", date));
}

void TestEndToEnd::uninstallFromTheContextMenu()
{
    const QString folder = fixture.addons.addonsPath() + "/Compass";
    selectRow("Compass");
    selectRow("Compass", Qt::RightButton);
    user->waitUntil("the context menu", [] { return QApplication::activePopupWidget(); });
    user->chooseFromMenu("Uninstall", [this] {
        return WindowFixture::contextAction(*window, text("MainWindow", "Uninstall"));
    });
    user->answerMessageBox("uninstall-question", QMessageBox::Yes);
    user->waitUntil("Compass gone from the list", [this] {
        return idle() && view()->model()->rowCount() == 4 && !rowTitled("Compass").isValid();
    });
    user->screenshot("uninstalled");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QVERIFY(!QFileInfo::exists(folder));
    // This backup was made by backupInstalled(), so that test has to run first.
    QVERIFY2(QFileInfo::exists(fixture.addons.backupPath() + "/Compass.tgz"),
             "uninstalling keeps the backup");
}

void TestEndToEnd::updateAllFromTheTopBar()
{
    // Returning null while the button is hidden or disabled makes the click wait until there is
    // something to update.
    user->clickOn("Update All", [this] {
        QWidget *button = topButton("updateAllButton");
        return button && button->isVisible() && button->isEnabled() ? button : nullptr;
    });
    user->answerMessageBox("update-all-question", QMessageBox::Yes);
    user->answerMessageBox("update-all-summary", QMessageBox::Ok);
    user->waitUntil("Aardvark and Dolmen at the catalogue's version", [this] {
        return idle()
            && rowTitled("Aardvark").data(QAddonListModel::VersionRole).toString() == QLatin1String("2")
            && rowTitled("Dolmen").data(QAddonListModel::VersionRole).toString() == QLatin1String("2");
    });
    user->waitUntil("Update All disabled", [this] { return !topButton("updateAllButton")->isEnabled(); });
    user->screenshot("updated-all");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QCOMPARE(user->boxes().size(), 2);
    // Two updates are left: Beacon went to 2 in its own test, Explorer is at the catalogue's 3,
    // and Compass is gone. Dolmen was restored from a backup taken at version 1 and so still
    // counts.
    QCOMPARE(user->boxes().first().text,
             QCoreApplication::translate("QAddonListModel", "Do you want to update %n addon(s)?", nullptr, 2)
                 + QString::fromUtf8("\nAardvark 1 → 2\nDolmen 1 → 2"));
    QCOMPARE(user->boxes().at(1).text,
             QCoreApplication::translate("QAddonListModel", "Updated %n of %1 addons.", nullptr, 2).arg(2));
    QCOMPARE(H::readFile(fixture.addons.addonsPath() + "/Dolmen/Dolmen.lua"), QByteArray("-- Dolmen 2"));
}

void TestEndToEnd::cancelAStalledInstall()
{
    user->clickOn("Find More", [this] { return topButton("findMoreButton"); });
    user->waitUntil("Fjord in the catalogue's list",
                    [this] { return idle() && rowTitled("Fjord").isValid(); });
    selectRow("Fjord");
    clickRowButton("Fjord");
    user->answerMessageBox("install-fjord-question", QMessageBox::Yes);
    // idle() cannot be used here: the stalled download keeps its operation in the queue, and that
    // one operation is the sign that there is something to cancel.
    user->waitUntil("the download under way", [this] { return model()->operationCount() == 1; });
    user->screenshot("install-under-way");
    user->clickOn("Cancel", [this] {
        auto *button = window->findChild<QPushButton *>(QStringLiteral("cancelButton"));
        return button && button->isVisible() && button->isEnabled() ? button : nullptr;
    });
    user->waitUntil("the install cancelled", [this] {
        return idle() && window->statusBar()->currentMessage() == text("MainWindow", "Cancelled");
    });
    user->screenshot("cancelled");
    const bool played = user->run(stepTimeoutMs);
    QVERIFY2(played, qPrintable(user->failure()));

    QCOMPARE(user->boxes().size(), 1);
    // A cancelled install must leave no folder behind, not even a partly filled one.
    QVERIFY(!QFileInfo::exists(fixture.addons.addonsPath() + "/Fjord"));
    QVERIFY(window->findChild<QPushButton *>(QStringLiteral("cancelButton"))->isHidden());
}

void TestEndToEnd::cleanupTestCase()
{
    // Both pointers are still null if the run was skipped or ended before they were set. Otherwise
    // the window is closed and destroyed here, before the members it works with.
    if (window) {
        window->close();
        window.reset();
    }
    if (user) {
        qInfo("Screenshots in %s", qPrintable(QFileInfo(user->screenshots().value(0)).absolutePath()));
    }
}

int main(int argc, char **argv)
{
    // An empty DISPLAY counts as none. This has to be settled before QApplication is built, which
    // picks its platform then; offscreen lets it start without an X server, so the tests can be
    // skipped instead of the program aborting.
    const bool haveDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!haveDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const Translations translations;
    // Declared after the application and the translations, so it is destroyed before them: its
    // window needs both.
    TestEndToEnd test(haveDisplay);
    return QTest::qExec(&test, argc, argv);
}

#include "TestEndToEnd.moc"
