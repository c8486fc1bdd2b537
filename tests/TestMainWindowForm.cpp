// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "WindowFixture.h"
#include "delegates/QvObjectDelegate.h"
#include "model/CatalogueCache.h"
#include "model/QAddonProxyModel.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Separators are written as "|" so that one list comparison covers both the order of the entries
// and where the menu is divided. The Help menu, for example, gives actionAboutQt, |,
// actionAboutApp. An action without an object name adds an empty string rather than being dropped.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions) {
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    }
    return names;
}

// Unlike actionNames, this keeps a separator's own text, which is empty, so the expected lists
// hold a QString() at those places. Texts are compared raw, trailing blanks included.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        texts << action->text();
    }
    return texts;
}

// The objects of that name in the window's own form, leaving out the dialogs it owns.
QList<QObject *> formObjects(const QMainWindow &window, const QString &name)
{
    QList<QObject *> found;
    // The search goes through all descendants, so a widget inside a dialog owned by the window is
    // found here too and has to be filtered out below.
    const auto named = window.findChildren<QObject *>(name);
    for (QObject *object : named) {
        QObject *ancestor = object;
        // The climb starts at the object itself, so a dialog that bears the name is left out as
        // well as anything inside one. It runs past the window to the root of the parent chain.
        while (ancestor && !qobject_cast<QDialog *>(ancestor)) {
            ancestor = ancestor->parent();
        }
        // A null ancestor means the climb reached the top without meeting a dialog.
        if (!ancestor) {
            found << object;
        }
    }
    return found;
}

bool hasPolicy(const QWidget *widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    return widget->sizePolicy().horizontalPolicy() == horizontal
        && widget->sizePolicy().verticalPolicy() == vertical;
}
} // namespace

// Checks the main window's widgets, layouts, actions and texts against literal expected values, so
// an intended change to the form has to be repeated here. Each test gets a new fixture and a new
// window from init, and cleanup destroys both, so nothing a test does to its window reaches the
// next. Tests look widgets up by object name through formObjects or child, which makes those names
// part of what is checked. Tests whose results depend on the window's width call
// showAtDesktopWidth first; the others read the window as init left it.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function, or around
    // each row where there is an objects_data table. The other private slots run as tests, so a
    // helper must not be declared in this section.
    void initTestCase();
    void init();
    void cleanup();
    void objects_data();
    void objects();
    void window();
    void topBar();
    void buttons();
    void listAndPane();
    void initialPane();
    void menus();
    void contextActions();
    void progressBar();

private:
    void showAtDesktopWidth();
    // Gives null when the name is missing, when it occurs more than once, or when the object is
    // not a T. A class derived from T is accepted, so descriptionView can be fetched as a
    // QTextBrowser.
    template <typename T> T *child(const char *name) const
    {
        const QList<QObject *> found = formObjects(*window_, QString::fromLatin1(name));
        return found.size() == 1 ? qobject_cast<T *>(found.first()) : nullptr;
    }

    // Only what the program draws itself: no desktop icon theme is found.
    QTemporaryDir noThemes;
    // Declared before the window, so that even without cleanup the window, as the later member,
    // would be destroyed first.
    std::unique_ptr<WindowFixture> fixture;
    std::unique_ptr<MainWindow> window_;
};

void TestMainWindowForm::initTestCase()
{
    // The theme settings are global to the process, so setting them once, before the first window
    // exists, covers every test. The empty directory replaces the default search paths.
    QIcon::setThemeSearchPaths({noThemes.path()});
    QIcon::setThemeName(QStringLiteral("orvane-absent"));
}

// The addon and the served catalogue entry are put in place before the window is created, so it
// starts with both there. A failed check here keeps the test function from running.
void TestMainWindowForm::init()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->isValid());
    fixture->addons.addAddon("Alpha", "Alpha", "1.0");
    fixture->serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    window_ = fixture->createWindow();
    QVERIFY(window_);
}

// The form as a desktop shows it: the offscreen screen is a small one, where the window puts the
// pane under the list and shows the buttons' icons only.
void TestMainWindowForm::showAtDesktopWidth()
{
    // Resizing before showing lets the first layout work with the desktop width. The wait then
    // runs the event loop, so the show and resize events have been handled when the caller reads
    // the widgets.
    window_->resize(1851, 711);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestMainWindowForm::cleanup()
{
    // The reverse of init: the window goes while the fixture that created it is still alive.
    window_.reset();
    fixture.reset();
}

void TestMainWindowForm::objects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");

    // The third column is the QObject parent, not the place where the object appears:
    // actionSettings is listed in menuSettings but belongs to MainWindow.
    const QList<QStringList> rows{
        {"actionAboutQt", "QAction", "MainWindow"},
        {"actionSettings", "QAction", "MainWindow"},
        {"actionAboutApp", "QAction", "MainWindow"},
        {"showTerminalAction", "QAction", "MainWindow"},
        {"centralwidget", "QWidget", "MainWindow"},
        {"verticalLayout", "QVBoxLayout", "centralwidget"},
        {"TopFrame", "QFrame", "centralwidget"},
        {"horizontalLayout", "QHBoxLayout", "TopFrame"},
        {"backupButton", "QToolButton", "TopFrame"},
        {"searchEdit", "QLineEdit", "TopFrame"},
        {"refreshButton", "QToolButton", "TopFrame"},
        {"findMoreButton", "QToolButton", "TopFrame"},
        {"setupButton", "QToolButton", "TopFrame"},
        {"splitter", "QSplitter", "centralwidget"},
        {"addonTreeView", "QTreeView", "splitter"},
        {"descriptionView", "ResourceFreeTextBrowser", "splitter"},
        {"menubar", "QMenuBar", "MainWindow"},
        {"menuSettings", "QMenu", "menubar"},
        {"menuHelp", "QMenu", "menubar"},
        {"statusbar", "QStatusBar", "MainWindow"},
    };
    // The object's name doubles as the row's tag, so a failure report says which object is wrong.
    for (const QStringList &row : rows) {
        QTest::newRow(qPrintable(row.at(0))) << row.at(0) << row.at(1) << row.at(2);
    }
}

void TestMainWindowForm::objects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);

    // A missing and a duplicated name both fail on the count, which also has to pass before
    // first() may be called on the list.
    const QList<QObject *> found = formObjects(*window_, name);
    QCOMPARE(found.size(), 1);
    // The class must match exactly here, while child also takes derived classes.
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
    QCOMPARE(found.first()->parent()->objectName(), parentName);
}

// Reads the window without calling showAtDesktopWidth, so the size is limited by the test screen,
// each dimension on its own: 1024 x 768 available would give 1024 x 711.
void TestMainWindowForm::window()
{
    QCOMPARE(window_->objectName(), QString("MainWindow"));
    // The form's size, as far as the screen has room for it.
    QCOMPARE(window_->size(), QSize(1851, 711).boundedTo(window_->screen()->availableGeometry().size()));
    QVERIFY(hasPolicy(window_.get(), QSizePolicy::Fixed, QSizePolicy::Preferred));
    QCOMPARE(window_->windowTitle(), QString("Orvane Addon Manager"));
    QVERIFY(!window_->windowIcon().isNull());
    QVERIFY(!window_->parent());

    auto *central = child<QWidget>("centralwidget");
    QCOMPARE(window_->centralWidget(), central);
    QVERIFY(hasPolicy(central, QSizePolicy::Expanding, QSizePolicy::Expanding));
    // Compared character by character, double blanks and line breaks included. The #TopFrame rule
    // finds its frame by object name, so renaming the frame would lose its background.
    QCOMPARE(
        central->styleSheet(),
        QString(
            "QToolButton { border: 1px solid; border-radius: 10px; border-color:  rgb(49, 54, 59); "
            "padding: 5px; background-color: rgb(49, 54, 59)}\n"
            "QToolButton:hover {  background-color: rgb(89, 94, 99); }\n"
            "QToolButton:checked { background-color: rgb(41, 128, 185); border-color: rgb(93, 173, 226); }\n"
            "#TopFrame { background-color: rgb(25, 25, 25); }"));

    auto *layout = child<QVBoxLayout>("verticalLayout");
    QCOMPARE(central->layout(), layout);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(layout->count(), 2);
    QCOMPARE(layout->itemAt(0)->widget(), child<QFrame>("TopFrame"));
    QCOMPARE(layout->itemAt(1)->widget(), child<QSplitter>("splitter"));
}

void TestMainWindowForm::topBar()
{
    auto *frame = child<QFrame>("TopFrame");
    QVERIFY(hasPolicy(frame, QSizePolicy::Expanding, QSizePolicy::Fixed));
    QCOMPARE(frame->frameShape(), QFrame::Panel);
    QCOMPARE(frame->frameShadow(), QFrame::Raised);
    QCOMPARE(frame->lineWidth(), 2);

    QLayout *layout = frame->layout();
    QCOMPARE(layout, child<QHBoxLayout>("horizontalLayout"));
    // Eight widgets, the spacer and serverBox make ten. Checking the count first keeps the itemAt
    // calls below in range.
    QCOMPARE(layout->count(), 10);
    QStringList order;
    // Stops before item 8, the spacer, whose widget() is null. Widgets hidden at the moment still
    // count, because a layout keeps its hidden items.
    for (int i = 0; i < 8; ++i) {
        order << layout->itemAt(i)->widget()->objectName();
    }
    // The sort box shows only in Find More, the server selector only with several game folders.
    QCOMPARE(order,
             QStringList({"backupButton", "updateAllButton", "fixLibrariesButton", "searchEdit", "sortBox",
                          "refreshButton", "findMoreButton", "setupButton"}));
    QCOMPARE(layout->itemAt(9)->widget()->objectName(), QString("serverBox"));
    QSpacerItem *spacer = layout->itemAt(8)->spacerItem();
    QVERIFY(spacer);
    QCOMPARE(spacer->sizeHint(), QSize(664, 17));
    // The expanding spacer takes up spare width, which keeps serverBox at the far end of the bar.
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);

    auto *search = child<QLineEdit>("searchEdit");
    QCOMPARE(search->minimumSize(), QSize(200, 0));
    // 16777215 is Qt's largest widget dimension, so only the width is limited.
    QCOMPARE(search->maximumSize(), QSize(670, 16777215));
    QVERIFY(search->isClearButtonEnabled());
    QCOMPARE(search->placeholderText(), QString("Search For Addons"));
}

void TestMainWindowForm::buttons()
{
    // On the narrow test screen the buttons would show icons only, and the text-beside-icon check
    // below would fail.
    showAtDesktopWidth();
    auto *backup = child<QToolButton>("backupButton");
    auto *refresh = child<QToolButton>("refreshButton");
    auto *findMore = child<QToolButton>("findMoreButton");
    auto *setup = child<QToolButton>("setupButton");

    QCOMPARE(backup->text(), QString("Backup Installed"));
    QCOMPARE(backup->toolTip(), QString("Backup All Installed Addons"));
    QVERIFY(hasPolicy(backup, QSizePolicy::Fixed, QSizePolicy::Fixed));
    QCOMPARE(backup->styleSheet(), QString());
    QCOMPARE(backup->iconSize(), QSize(16, 16));
    QVERIFY(!backup->autoRaise());
    QVERIFY(!backup->isHidden());

    QCOMPARE(refresh->text(), QString("Installed"));
    QCOMPARE(refresh->toolTip(), QString("Installed Addon List"));
    QVERIFY(refresh->isCheckable());
    // The window starts on the installed list, so of the two checkable buttons only this one is
    // checked.
    QVERIFY(refresh->isChecked());
    QVERIFY(findMore->isCheckable());
    QVERIFY(!findMore->isChecked());

    QCOMPARE(findMore->text(), QString("Find More"));
    QCOMPARE(findMore->toolTip(), QString("Find More Addons To Install"));
    QCOMPARE(setup->text(), QString("Settings"));
    QCOMPARE(setup->toolTip(), QString("Settings"));

    for (const QToolButton *button : {backup, refresh, findMore, setup}) {
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    // Without an icon theme every button takes the style's icon, so that it shows one without its text.
    for (const QToolButton *button : {backup, refresh, findMore, setup}) {
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    }
}

void TestMainWindowForm::listAndPane()
{
    // Needed for the horizontal orientation checked below, since a narrow window puts the pane
    // under the list.
    showAtDesktopWidth();
    auto *splitter = child<QSplitter>("splitter");
    auto *view = child<QTreeView>("addonTreeView");
    auto *pane = child<QTextBrowser>("descriptionView");
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0), view);
    QCOMPARE(splitter->widget(1), pane);
    // Neither side can be dragged shut, so the minimum widths of 400 and 300 hold while the two
    // lie side by side.
    QVERIFY(!splitter->childrenCollapsible());

    QVERIFY(hasPolicy(view, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QCOMPARE(view->minimumWidth(), 400);
    QCOMPARE(view->maximumSize(), QSize(16777215, 16777215));
    QCOMPARE(view->frameShape(), QFrame::NoFrame);
    QCOMPARE(view->frameShadow(), QFrame::Raised);
    QCOMPARE(view->lineWidth(), 2);
    QCOMPARE(view->midLineWidth(), 0);
    QCOMPARE(view->indentation(), 10);
    // With uniform heights the view measures one row and uses the result for all, so the delegate
    // must not give rows different heights.
    QVERIFY(view->uniformRowHeights());
    QVERIFY(view->isSortingEnabled());
    QVERIFY(!view->isAnimated());
    QVERIFY(!view->expandsOnDoubleClick());
    QVERIFY(view->header()->isSortIndicatorShown());
    // Without tracking, the view would get mouse moves only while a button is held down.
    QVERIFY(view->hasMouseTracking());
    QVERIFY(qobject_cast<QAddonProxyModel *>(view->model()));
    QVERIFY(qobject_cast<QvObjectDelegate *>(view->itemDelegate()));

    QVERIFY(hasPolicy(pane, QSizePolicy::Fixed, QSizePolicy::Expanding));
    QCOMPARE(pane->minimumWidth(), 300);
    QCOMPARE(pane->maximumSize(), QSize(16777215, 16777215));
    QCOMPARE(pane->styleSheet(), QString("#descriptionView pre {\n\twhite-space: normal;\n}"));
    QCOMPARE(pane->frameShape(), QFrame::NoFrame);
    QCOMPARE(pane->frameShadow(), QFrame::Raised);
    QCOMPARE(pane->lineWidth(), 1);
    // The window opens catalogue links itself, after checking their scheme.
    QVERIFY(!pane->openExternalLinks());
    // Both switches must be off. With only external links off, the browser would still try to load
    // a clicked link as its own document.
    QVERIFY(!pane->openLinks());
}

// Removing the file fails the test if none exists, so a cache file must already have been written
// when this runs.
void TestMainWindowForm::initialPane()
{
    // Before the first scan has listed anything the pane holds the form's empty document; the
    // cached catalogue would list the addons at once.
    QVERIFY(QFile::remove(CatalogueCache::filePath()));
    // A second window, made only after the cache is gone, because the one from init was built with
    // it. child searches window_, hence the direct findChild below.
    const MainWindow fresh;
    const auto *pane = fresh.findChild<QTextBrowser *>("descriptionView");
    // An empty text document still has one block, so 1 is the lowest possible count.
    QCOMPARE(pane->document()->blockCount(), 1);
    QCOMPARE(pane->toPlainText(), QString());
    // With no text there is no fragment to ask, so the font is read from the block's character
    // format. QFont reports the requested family, so the font need not be installed.
    const QFont font = pane->document()->firstBlock().charFormat().font();
    QCOMPARE(font.family(), QString("Droid Sans Fallback"));
    QCOMPARE(font.pointSize(), 13);
}

void TestMainWindowForm::menus()
{
    auto *menubar = child<QMenuBar>("menubar");
    auto *settingsMenu = child<QMenu>("menuSettings");
    auto *helpMenu = child<QMenu>("menuHelp");
    QCOMPARE(window_->menuBar(), menubar);
    // A menu bar lists each menu by its menuAction, which is what has to be compared.
    QCOMPARE(menubar->actions(), QList<QAction *>({settingsMenu->menuAction(), helpMenu->menuAction()}));
    QCOMPARE(settingsMenu->title(), QString("Settings"));
    QCOMPARE(helpMenu->title(), QString("Help"));
    QCOMPARE(actionNames(settingsMenu->actions()),
             QStringList({"actionSettings", "|", "exportListAction", "importListAction",
                          "orphanedSettingsAction", "|", "showTerminalAction"}));
    QCOMPARE(actionNames(helpMenu->actions()), QStringList({"actionAboutQt", "|", "actionAboutApp"}));
    QCOMPARE(
        actionTexts(settingsMenu->actions()),
        QStringList({"Application Settings", QString(), "Export Addon List\u2026", "Import Addon List\u2026",
                     "Saved Settings Without an Addon\u2026", QString(), "Show Terminal Output"}));
    QCOMPARE(actionTexts(helpMenu->actions()),
             QStringList({"About Qt", QString(), "About this application"}));
}

void TestMainWindowForm::contextActions()
{
    auto *view = child<QTreeView>("addonTreeView");
    // Under this policy the view builds its context menu from its own actions, so the order
    // checked next is the order the user sees.
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction *> actions = view->actions();
    QCOMPARE(actionTexts(actions),
             QStringList({"Backup", "Restore", "Reinstall Or Update", "Roll Back to ", "Hold at This Version",
                          "Allow Updates", "Install Missing Libraries", "Visit Web site", "Uninstall"}));

    // Their parent is a menu under the list that is never shown itself.
    auto *menu = qobject_cast<QMenu *>(actions.first()->parent());
    QVERIFY(menu);
    QCOMPARE(menu->parent(), view);
    QVERIFY(menu->isHidden());
    QStringList created;
    // Children come in order of creation, which differs from the order shown: Uninstall is created
    // fourth but listed last. The menu's own menuAction is a child too and is skipped, as are
    // children that are not actions.
    for (const QObject *object : menu->children()) {
        const auto *action = qobject_cast<const QAction *>(object);
        if (action && action != menu->menuAction()) {
            created << action->text();
        }
    }
    QCOMPARE(
        created,
        QStringList({"Backup", "Restore", "Reinstall Or Update", "Uninstall", "Visit Web site",
                     "Install Missing Libraries", "Roll Back to ", "Hold at This Version", "Allow Updates"}));

    // Index 1 is Restore. Icons cannot be compared directly, so both are rendered at 16 pixels.
    // The disabled state is checked on its own because Qt would otherwise derive a greyed picture
    // from the normal one.
    const QIcon restore = actions.at(1)->icon();
    QCOMPARE(restore.pixmap(16, QIcon::Normal).toImage(),
             QIcon(":/images/restore_back.png").pixmap(16).toImage());
    QCOMPARE(restore.pixmap(16, QIcon::Disabled).toImage(),
             QIcon(":/images/restore_back_disabled.png").pixmap(16).toImage());
}

void TestMainWindowForm::progressBar()
{
    auto *statusBar = child<QStatusBar>("statusbar");
    QProgressBar *bar = WindowFixture::progressBar(*window_);
    QVERIFY(bar);
    QCOMPARE(bar->parent(), statusBar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(hasPolicy(bar, QSizePolicy::Expanding, QSizePolicy::Fixed));
    // Qt replaces %p with the percentage done; in the range 0 to 100 a value of 40 reads
    // "Processing: 40%".
    QCOMPARE(bar->format(), QString("Processing: %p%"));
    QVERIFY(bar->isTextVisible());
    // isHidden reads the bar's own state, whereas isVisible would also be false merely because the
    // window is not shown.
    QVERIFY(bar->isHidden());
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestMainWindowForm)
#include "TestMainWindowForm.moc"
