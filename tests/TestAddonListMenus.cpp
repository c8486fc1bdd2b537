// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileTools.h"
#include "LibraryArchives.h"
#include "WindowFixture.h"
#include "model/QAddonListModel.h"
#include "ui/AddonListActions.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {
using H = FileTools;

// Finds the action by its object name, so the names used in the tests must match those the window
// sets.
QAction *menuAction(const MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// Chooses the file, triggers the menu entry and waits for the worker's part and its box.
bool runAction(const MainWindow &window, const char *action, const QString &file,
               void (AddonListActions::*ended)())
{
    // wait() counts only signals that arrive while it runs, so this relies on the action ending
    // after trigger() has returned, from the event loop. It gives false after 10 seconds.
    QSignalSpy done(window.findChild<AddonListActions *>(), ended);
    FileDialog::setNextFile(file);
    menuAction(window, action)->trigger();
    return done.wait(10000);
}
} // namespace

// Runs the menu entries in a real main window over a temporary setup. Answers to message boxes are
// queued before an action starts, and the boxes that were shown are read from the history
// afterwards.
class TestAddonListMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void exportWritesTheInstalledList();
    void importAsksOnceAndInstallsWhatIsMissing();
    void importOfDamagedFile();
};

// Qt Test calls this before each test. The answers and the history belong to the MessageBox class
// and not to a window, so they would otherwise carry over from one test to the next.
void TestAddonListMenus::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestAddonListMenus::exportWritesTheInstalledList()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.serveCatalogue({AddonFixture::entry("5", "Alpha", "Alpha", "1")});
    fixture.addons.addAddon("Alpha", "Alpha", "1");
    // Only Alpha is in the catalogue, so Mine has to be written without a UID.
    fixture.addons.addAddon("Mine", "My Own", "0.1");
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    const QString file = fixture.addons.backupPath() + "/list.json";

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(runAction(*window, "exportListAction", file, &AddonListActions::exportEnded));
    const QJsonArray addons = QJsonDocument::fromJson(H::readFile(file)).object().value("addons").toArray();
    QCOMPARE(addons.size(), 2);
    QCOMPARE(addons.at(0).toObject().value("uid").toString(), QString("5"));
    // toString() gives an empty string for a missing key too, so this holds whether the UID is
    // left out or written empty.
    QCOMPARE(addons.at(1).toObject().value("uid").toString(), QString());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text, "Wrote 2 addon(s) to " + file + '.');
}

// One question names what comes and what the catalogue lacks; the summary comes at the end, with
// the library the new archive needs; what is in place stays as it is.
void TestAddonListMenus::importAsksOnceAndInstallsWhatIsMissing()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    // LibB is in the catalogue but not in the list below, so it can only be installed because
    // Alpha needs it.
    fixture.serveCatalogue(
        LibraryArchives::serveAll(fixture.server, {"1|Alpha||LibB|2", "2|LibB|||", "3|Beta|||4"}));
    fixture.addons.addAddon("Beta", "Old Beta", "0.5");
    // Marks the old copy of Beta: if the import replaced the folder, this content would be gone.
    H::writeFile(fixture.addons.addonsPath() + "/Beta/main.lua", "old Beta");
    const QString file = fixture.addons.backupPath() + "/list.json";
    // One entry for each case: UID 1 is missing here and gets installed as Alpha despite the
    // folder "Elsewhere", 3 is already in place as Beta, and 99 is not in the catalogue.
    H::writeFile(file,
                 R"({"format":1,"server":"live","addons":[{"uid":"1","folder":"Elsewhere"},)"
                 R"({"uid":"3"},{"uid":"99","title":"Private"}]})");
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    QAddonListModel *const model = WindowFixture::model(*window);
    QSignalSpy ended(model, &QAddonListModel::operationsEnded);

    // Queued in the order the boxes appear: Yes to the question, then Ok to the summary.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(runAction(*window, "importListAction", file, &AddonListActions::importEnded));
    // importEnded comes before the installation is through, so the folders and the summary can
    // only be checked after the model reports the end of its operations.
    QVERIFY(ended.wait(30000));
    QCOMPARE(H::entries(fixture.addons.addonsPath()), (QStringList{"Alpha", "Beta", "LibB"}));
    QCOMPARE(H::readFile(fixture.addons.addonsPath() + "/Beta/main.lua"), QByteArray("old Beta"));
    const QList<MessageBox::Record> &boxes = MessageBox::history();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    // The last sentence compares the server named in the list with the name of the folder that
    // holds the AddOns folder, which is why that name is filled in from the fixture.
    QCOMPARE(boxes.at(0).text,
             QString("Do you want to install 1 addon(s) of the list, with the libraries they need?\n"
                     "Title Alpha\n\n"
                     "Already here, left as they are: 1 addon(s).\n"
                     "Not in the catalogue, not installed: Private.\n"
                     "The list was made for the server live; this folder is for %1.")
                 .arg(QFileInfo(fixture.addons.addonsPath()).dir().dirName()));
    QCOMPARE(boxes.at(1).icon, QMessageBox::Information);
    // The count covers the addons asked for, 1 of 1; the library is named apart and not counted.
    QCOMPARE(boxes.at(1).text, QString("Installed 1 of 1 addons.\nLibraries that came along: Title LibB."));
}

void TestAddonListMenus::importOfDamagedFile()
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.serveCatalogue({AddonFixture::entry("5", "Alpha", "Alpha", "1")});
    const QString file = fixture.addons.backupPath() + "/list.json";
    // The array is never closed, so the file can't be parsed.
    H::writeFile(file, "{\"addons\": [");
    fixture.addons.addAddon("Alpha", "Alpha", "1");
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(runAction(*window, "importListAction", file, &AddonListActions::importEnded));
    // A single box means that the error came at once, without the install question before it.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().icon, QMessageBox::Critical);
    QCOMPARE(MessageBox::history().first().text,
             "Could not import " + file + ": the file is damaged or is no addon list.");
    // The installed addon is untouched and nothing was added.
    QCOMPARE(H::entries(fixture.addons.addonsPath()), QStringList{"Alpha"});
}

QTEST_MAIN(TestAddonListMenus)
#include "TestAddonListMenus.moc"
