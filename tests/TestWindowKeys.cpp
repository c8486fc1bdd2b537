// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "WindowFixture.h"
#include "model/QAddonListModel.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Drives a shown MainWindow with simulated keys and clicks, then checks the list, the search field
// and the log of message boxes. QtTest runs init() and cleanup() around each test function and
// each data row, so every run has its own fixture and window. The counts in the tests rest on what
// init() sets up: three installed addons and a catalogue of four, which gives three rows in the
// first view and one in Find More. The message box log and the queued answers are static and
// outlive a window, so they are cleared between runs.
QStringList titles(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row, 0).data().toString();
    }
    return result;
}
} // namespace

// The keys and the view buttons on a shown, active window.
class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsWithUpdatesThenByTitle();
    void ctrlFFocusesTheSearch();
    void escapeClearsTheSearch();
    void enterRunsTheRowButton_data();
    void enterRunsTheRowButton();
    void deleteAsksToUninstall();
    void viewButtonsShowTheView();

private:
    // Finds a widget by its object name and class. findChild() gives null when either does not
    // match, and callers use the result at once, so a renamed widget has to be renamed here too.
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QTreeView *view() const { return WindowFixture::treeView(*window); }
    void showFindMore();

    // Declared before the window, so that the window is also destroyed first when the members go
    // in reverse order.
    std::unique_ptr<WindowFixture> fixture;
    std::unique_ptr<MainWindow> window;
};

void TestWindowKeys::init()
{
    // Later checks expect a history of exactly one box, which would fail with boxes left from an
    // earlier test.
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->isValid());
    // Zulu has an update; Gamma is only in the catalogue.
    fixture->addons.addAddon("Beta", "Beta", "1.0");
    // The lower-case title makes the sort order visible: by character code "Beta" would come
    // before "alpha".
    fixture->addons.addAddon("alpha", "alpha", "1.0");
    fixture->addons.addAddon("Zulu", "Zulu", "1.0");
    fixture->serveCatalogue(
        {AddonFixture::entry("1", "Beta", "Beta", "1.0"), AddonFixture::entry("2", "alpha", "alpha", "1.0"),
         AddonFixture::entry("3", "Zulu", "Zulu", "2.0"), AddonFixture::entry("4", "Gamma", "Gamma", "1.0")});
    window = fixture->createWindow();
    QVERIFY(window);
    window->show();
    window->activateWindow();
    // Activation arrives from the window system some time after the request, and hasFocus() is
    // true only within the active window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    view()->setFocus();
}

void TestWindowKeys::cleanup()
{
    // The reverse of the order in init(): the window goes before the fixture that created it.
    window.reset();
    fixture.reset();
    MessageBox::clearNextAnswers();
}

void TestWindowKeys::showFindMore()
{
    // The comparison below polls until the list has changed. It expects 1 because three of the
    // four catalogue entries are installed, which leaves Gamma.
    child<QToolButton>("findMoreButton")->click();
    // Find More lists what is not installed.
    QTRY_COMPARE(view()->model()->rowCount(), 1);
    view()->setFocus();
}

void TestWindowKeys::startsWithUpdatesThenByTitle()
{
    QCOMPARE(view()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // Zulu leads an ascending list because its update, 1.0 to 2.0, counts before the title. The
    // other two follow by title, regardless of case.
    QCOMPARE(titles(*view()->model()), QStringList({"Zulu", "alpha", "Beta"}));
    // The first row is current from the start, without a key or a click.
    QCOMPARE(view()->currentIndex().data().toString(), QString("Zulu"));
}

void TestWindowKeys::ctrlFFocusesTheSearch()
{
    // Without this check the test could pass with the focus already in the search field.
    QVERIFY(view()->hasFocus());
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(child<QLineEdit>("searchEdit")->hasFocus());
    // Not the list's type-ahead: the current row stays.
    QCOMPARE(view()->currentIndex().data().toString(), QString("Zulu"));
}

void TestWindowKeys::escapeClearsTheSearch()
{
    auto *search = child<QLineEdit>("searchEdit");
    // setText() leaves the focus in the list, so the Escape below is pressed outside the search
    // field. "be" matches Beta alone, hence one row.
    search->setText("be");
    QCOMPARE(view()->model()->rowCount(), 1);
    QTest::keyClick(view(), Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(view()->model()->rowCount(), 3);

    // The second half presses Escape inside the search field itself, after typing there.
    search->setFocus();
    QTest::keyClicks(search, "zu");
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
}

void TestWindowKeys::enterRunsTheRowButton_data()
{
    QTest::addColumn<bool>("findMore");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("question");

    // An addon with an update and one without get the same question; the one not installed gets
    // another.
    QTest::newRow("update") << false << "Zulu" << int(Qt::Key_Return)
                            << "Do you really want to update or reinstall this addon: Zulu?";
    QTest::newRow("reinstall") << false << "Beta" << int(Qt::Key_Return)
                               << "Do you really want to update or reinstall this addon: Beta?";
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so each needs a row.
    QTest::newRow("install, keypad Enter")
        << true << "Gamma" << int(Qt::Key_Enter) << "Do you really want to install this addon: Gamma?";
}

void TestWindowKeys::enterRunsTheRowButton()
{
    QFETCH(bool, findMore);
    QFETCH(QString, title);
    QFETCH(int, key);
    QFETCH(QString, question);
    if (findMore) {
        showFindMore();
    }
    QVERIFY(WindowFixture::selectTitle(*window, title));
    // Queued before the key press, as the question is asked while keyClick() runs and the history
    // is read right after it.
    MessageBox::setNextAnswer(QMessageBox::No);

    QTest::keyClick(view(), Qt::Key(key));

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text, question);
}

void TestWindowKeys::deleteAsksToUninstall()
{
    QVERIFY(WindowFixture::selectTitle(*window, "Beta"));
    MessageBox::setNextAnswer(QMessageBox::No);
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().text, QString("Do you really want to delete this addon: Beta?"));
    QCOMPARE(MessageBox::history().first().defaultButton, QMessageBox::No);
    // Answering No must leave the addon's folder on the disk.
    QVERIFY(QFileInfo::exists(fixture->addons.addonsPath() + "/Beta"));

    // What is not installed has nothing to uninstall.
    showFindMore();
    QVERIFY(WindowFixture::selectTitle(*window, "Gamma"));
    QTest::keyClick(view(), Qt::Key_Delete);
    // The one box is still the question about Beta; the key press on Gamma added none.
    QCOMPARE(MessageBox::history().size(), 1);
}

void TestWindowKeys::viewButtonsShowTheView()
{
    auto *installed = child<QToolButton>("refreshButton");
    auto *findMore = child<QToolButton>("findMoreButton");
    QVERIFY(installed->isChecked());
    QVERIFY(!findMore->isChecked());

    showFindMore();
    QVERIFY(findMore->isChecked());
    QVERIFY(!installed->isChecked());

    installed->click();
    // All three installed addons are back. The wait lets the list change before the buttons are
    // checked.
    QTRY_COMPARE(view()->model()->rowCount(), 3);
    QVERIFY(installed->isChecked());
    QVERIFY(!findMore->isChecked());
    // Pressed again, the active one stays pressed.
    installed->click();
    QVERIFY(installed->isChecked());
}

QTEST_MAIN(TestWindowKeys)
#include "TestWindowKeys.moc"
