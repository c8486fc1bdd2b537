// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModalAnswerer.h"
#include "WindowFixture.h"
#include "app/Translations.h"
#include "settings/SettingsStore.h"
#include "ui/ConfigDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The size of the main display. displayFor() also compares with it to tell whether a row needs a
// server of its own.
const QSize smallScreen(1280, 800);
const QStringList addonNames
    = {"LibAddonMenu-2.0", "HarvestMap", "Destinations", "Dustman", "LoreBooks", "SkyShards"};

// The pictures of this screen go beside the end-to-end round's, one folder per language.
QString screenshotPath(const QString &name)
{
    // Any language but German goes to the "en" folder.
    const QString language = QLocale().language() == QLocale::German ? "de" : "en";
    const QString dir = QStringLiteral(ORVANE_SCREENSHOT_DIR "/steam-deck-") + language;
    QDir().mkpath(dir);
    return dir + '/' + name + ".png";
}

bool saveScreen(const QString &name)
{
    // Window 0 is the whole screen, so dialogs above the main window are in the picture too. The
    // result is false when the file can't be written.
    return QGuiApplication::primaryScreen()->grabWindow(0).save(screenshotPath(name));
}

// An X server of its own with a screen of the given size (a Steam Deck's unless told), so that
// the shared display keeps its size.
class SmallDisplay
{
public:
    // Starts Xvfb as a child process and waits until it has told its display number through a
    // pipe. If the pipe, the fork or the server fails, display stays empty, and callers must test
    // for that.
    explicit SmallDisplay(const QSize &size = smallScreen)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // Keeps the server's own messages out of the test output.
            std::freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen
                = std::to_string(size.width()) + "x" + std::to_string(size.height()) + "x24";
            // With -displayfd the server picks a free display number itself and writes it to the
            // pipe, so several servers can run side by side.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   screen.c_str(), static_cast<char *>(nullptr));
            // Reached when Xvfb can't be run. The child is still a copy of the test process here,
            // and _exit() leaves without running the exit handlers or flushing the buffers it
            // copied.
            _exit(127);
        }
        // The parent must give up its write end. Otherwise read() below would never see the end of
        // the pipe if the server died, and would wait forever.
        close(fds[1]);
        std::string number;
        char c = 0;
        // Reads up to the newline that ends the number, so "17\n" becomes ":17". A server that
        // quits early closes the pipe, which ends the loop with no number.
        while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
        }
    }
    ~SmallDisplay()
    {
        // The check matters: kill() with -1 would signal every process the user may signal. The
        // wait reaps the child, so that no zombie stays behind.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    // A copy would stop and reap the same process a second time.
    SmallDisplay(const SmallDisplay &) = delete;
    SmallDisplay &operator=(const SmallDisplay &) = delete;

    // The value for DISPLAY, such as ":17", or empty when no server came up.
    std::string display;

private:
    pid_t pid = -1;
};

// Measures the text as a single line in the widget's own font. Gives an empty string when it fits,
// otherwise a sentence for the test's failure message: a text of 120 px in 100 px "needs 120 px,
// has 100".
QString textWidthFault(const QWidget *widget, const QString &text, int room)
{
    const int needed = widget->fontMetrics().horizontalAdvance(text);
    if (needed <= room) {
        return {};
    }
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4")
        .arg(widget->objectName(), text)
        .arg(needed)
        .arg(room);
}

// Inside its parent's rectangle and on the screen, so that no part of it is drawn outside.
bool insideParent(const QWidget *widget)
{
    // geometry() counts from the parent's corner and the screen's area is global, so the two
    // checks need different coordinates. The widget must have a parent.
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return widget->parentWidget()->rect().contains(widget->geometry())
        && widget->screen()->availableGeometry().contains(onScreen);
}

// Reads [x, y, width, height]. A missing value gives zeros, a null rectangle, which
// QRect::contains() refuses, so a gap in the report fails the checks that use it.
QRect rectOf(const QJsonValue &value)
{
    const QJsonArray numbers = value.toArray();
    return {numbers.at(0).toInt(), numbers.at(1).toInt(), numbers.at(2).toInt(), numbers.at(3).toInt()};
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The first part that leaves the area or overlaps another, as a sentence; empty when none does.
QString layoutFault(const QJsonArray &parts, const QRect &area)
{
    for (int i = 0; i < parts.size(); ++i) {
        const QString name = parts.at(i)["name"].toString();
        const QRect rect = rectOf(parts.at(i)["rect"]);
        if (!area.contains(rect)) {
            return name + ' ' + describe(rect) + " leaves " + describe(area);
        }
        // Starting at i + 1 compares each pair once. Parts that merely touch are fine: one at x 0
        // with width 10 and one at x 10 share no pixel.
        for (int j = i + 1; j < parts.size(); ++j) {
            if (rect.intersects(rectOf(parts.at(j)["rect"]))) {
                return name + " overlaps " + parts.at(j)["name"].toString();
            }
        }
    }
    return {};
}
} // namespace

// The tests work in two ways. Most measure a window that init() opens in this process on the small
// display. fitsTheScreen() instead starts a probe program per table row and judges the JSON it
// prints, because Qt takes scale and font DPI from the environment when an application starts.
class TestWindowFit : public QObject
{
    Q_OBJECT

public:
    // Takes the display's state from main(), so that a missing Xvfb shows up as a failed test with
    // a message.
    explicit TestWindowFit(bool started)
        : started(started)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowOpensOnScreen();
    void topBarNotCut();
    void paneKeepsItsWidth();
    void settingsPagesNotCut();
    void firstStartFindsTheGame();
    void fitsTheScreen_data();
    void fitsTheScreen();

private:
    std::string displayFor(const QSize &screen);

    // Searches all levels below parent and gives null when no child has that type and name.
    template <typename T> T *child(QObject *parent, const char *name) const
    {
        return parent->findChild<T *>(QString::fromLatin1(name));
    }

    bool started;
    // The X servers of the other screen sizes, started when a row needs one.
    std::map<int, std::unique_ptr<SmallDisplay>> otherDisplays;
    // Declared before window, so that the window is destroyed first, in the same order as in
    // cleanup().
    std::unique_ptr<WindowFixture> fixture;
    std::unique_ptr<MainWindow> window;
};

void TestWindowFit::initTestCase()
{
    // A failure in initTestCase() keeps Qt Test from running the other test functions, which would
    // measure on the wrong screen.
    QVERIFY2(started, "Xvfb did not start; scripts/test installs it");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), smallScreen);
    if (QLocale().language() == QLocale::German) {
        // Without the translation the German run would measure English texts and pass for nothing.
        QVERIFY2(QCoreApplication::translate("MainWindow", "Find More") != QLatin1String("Find More"),
                 "The German translation did not load: scripts/test makes the locale in build/locale");
    }
}

void TestWindowFit::init()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->isValid());
    QList<QJsonObject> entries;
    for (const QString &name : addonNames) {
        fixture->addons.addAddon(name, name, "3.1");
        // The ids count from "1" to "6", since the size is taken before the entry is appended.
        // Installed and offered versions are both 3.1.
        entries.append(AddonFixture::entry(QString::number(entries.size() + 1), name, name, "3.1"));
    }
    fixture->serveCatalogue(entries);
    const QString function = QTest::currentTestFunction();
    // These two need no window from here: the first must prepare its folders and settings before
    // one is created, the second measures a window in another process.
    if (function == "firstStartFindsTheGame" || function == "fitsTheScreen") {
        return;
    }
    window = fixture->createWindow();
    QVERIFY(window);
    window->show();
    // Positions and pictures mean little until the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowFit::cleanup()
{
    // The window goes before the fixture it was created from.
    window.reset();
    fixture.reset();
}

void TestWindowFit::windowOpensOnScreen()
{
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("frame %1x%2 at %3,%4")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())));
    // A window with a larger minimum could not be made to fit, wherever it is placed.
    QVERIFY(window->minimumSizeHint().width() <= available.width());
    QVERIFY(saveScreen("window"));
}

void TestWindowFit::topBarNotCut()
{
    auto *frame = child<QFrame>(window.get(), "TopFrame");
    QVERIFY(insideParent(frame));
    for (const char *name : {"backupButton", "refreshButton", "findMoreButton", "setupButton"}) {
        auto *button = child<QToolButton>(frame, name);
        QVERIFY2(button->isVisible(), name);
        QVERIFY2(insideParent(button), name);
        // The size hint counts the icon and the padding as well, while the check after it is about
        // the text alone and names the one that is cut.
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
        const QString fault = textWidthFault(button, button->text(), button->width());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    auto *search = child<QLineEdit>(frame, "searchEdit");
    QVERIFY(insideParent(search));
    // The placeholder is the text to measure, as the field is still empty.
    const QString fault = textWidthFault(search, search->placeholderText(), search->width());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestWindowFit::paneKeepsItsWidth()
{
    auto *splitter = child<QSplitter>(window.get(), "splitter");
    auto *pane = child<QTextBrowser>(window.get(), "descriptionView");
    QVERIFY(insideParent(splitter));
    QVERIFY(pane->width() >= pane->minimumWidth());
    // With a minimum of 0 the width checks around this one would pass even for a pane that has
    // vanished.
    QVERIFY(pane->minimumWidth() > 0);

    // Dragged all the way, the handle stops at the pane's minimum.
    splitter->setSizes({splitter->width(), 0});
    QVERIFY(pane->width() >= pane->minimumWidth());
    QVERIFY(insideParent(pane));
}

void TestWindowFit::settingsPagesNotCut()
{
    // The dialog is built the first time the player opens it.
    const std::unique_ptr<ModalAnswerer> cancel(ModalAnswerer::clickDialogButton(QDialogButtonBox::Cancel));
    // The answerer has to be in place by now: trigger() runs the connected slots before it
    // returns, and a modal dialog would hold it there.
    window->findChild<QAction *>("actionSettings")->trigger();
    QVERIFY(cancel->answered());
    auto *dialog = window->findChild<ConfigDialog *>();
    QVERIFY(dialog);
    dialog->showFirstPage();
    // Shown again with show(), which returns at once, so the test can measure while the dialog is
    // open.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(window->screen()->availableGeometry().contains(dialog->frameGeometry()));

    auto *list = child<QListWidget>(dialog, "listWidget");
    // Item views keep the focus margin plus one pixel free on both sides of the text. With a
    // margin of 2 that makes 2 * (2 + 1) = 6 px.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < list->count(); ++row) {
        const QRect entry = list->visualItemRect(list->item(row));
        // An entry outside the viewport could be reached by scrolling alone.
        QVERIFY(list->viewport()->rect().contains(entry));
        const QString fault = textWidthFault(list, list->item(row)->text(), entry.width() - margins);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    auto *stack = child<QStackedWidget>(dialog, "stackedWidget");
    for (int page = 0; page < stack->count(); ++page) {
        // Changes the page through the list, as a player would, and so also checks that rows and
        // pages have the same order.
        list->setCurrentRow(page);
        QCOMPARE(stack->currentIndex(), page);
        QWidget *shown = stack->currentWidget();
        // Looks through nested widgets too. As the text is measured as one line, a label that
        // wraps a longer text would be reported.
        for (const QLabel *label : shown->findChildren<QLabel *>()) {
            const QString fault = textWidthFault(label, label->text(), label->contentsRect().width());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Check boxes and radio buttons need room for their mark besides the text, so the size
        // hint is the measure here.
        for (const QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
        }
        for (const QGroupBox *box : shown->findChildren<QGroupBox *>()) {
            const QString fault = textWidthFault(box, box->title(), box->width());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        QVERIFY(saveScreen(QStringLiteral("settings-page-%1").arg(page + 1)));
    }
    dialog->hide();
}

// A new player with the game under Steam: one question, and the list is filled.
void TestWindowFit::firstStartFindsTheGame()
{
    // The question must name this path: the answerer below looks for the 306130 in it.
    const QString addons
        = fixture->home.addGame("home/.local/share/Steam/steamapps/compatdata/306130/pfx", "live");
    for (const QString &name : addonNames) {
        fixture->home.writeFile(addons + '/' + name + '/' + name + ".txt",
                                AddonFixture::manifest(name, "3.1"));
    }
    SettingsStore settings;
    settings.setValue("addonFolderPath", QDir::homePath());
    // Written out before the window is created, as it is the state the first start begins with.
    settings.sync();
    bool offered = false;
    // Agrees only if the message box names the game's folder. Another box gets a No and leaves
    // offered false, and any other dialog is closed, so a wrong question ends in a failed check
    // and not in a hanging test.
    ModalAnswerer answerer([&offered](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box) {
            widget->close();
            return;
        }
        offered = box->text().contains(QLatin1String("306130"));
        // Gives the box time to be painted before the picture is taken.
        QTest::qWait(300);
        saveScreen("first-start-found");
        box->button(offered ? QMessageBox::Yes : QMessageBox::No)->click();
    });

    window = fixture->createWindow();
    QVERIFY(window);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 15000);
    QVERIFY(offered);
    // One row for each of the six manifests written above. The macro keeps the event loop running
    // while it waits.
    QTRY_COMPARE_WITH_TIMEOUT(WindowFixture::treeView(*window)->model()->rowCount(), addonNames.size(),
                              10000);
    QTest::qWait(200);
    QVERIFY(saveScreen("first-start-list"));
}

// Gives the DISPLAY value for a screen size. The small screen is the one main() started; another
// size gets its own server, which later rows share. The result is empty if that server did not
// start.
std::string TestWindowFit::displayFor(const QSize &screen)
{
    if (screen == smallScreen) {
        return qgetenv("DISPLAY").toStdString();
    }
    // The map's key is the width alone, so the table must not pair one width with two heights. A
    // new key gives a null pointer, which is filled in place through the reference.
    std::unique_ptr<SmallDisplay> &display = otherDisplays[screen.width()];
    if (!display) {
        display = std::make_unique<SmallDisplay>(screen);
    }
    return display->display;
}

void TestWindowFit::fitsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("fontDpi");
    QTest::addColumn<QString>("language");

    // Two values in each of four columns make 16 rows, named like "1280x800-scale1.5-dpi96-de".
    // The name is also the folder for the row's pictures.
    for (const QSize &screen : {smallScreen, QSize(1920, 1080)}) {
        for (const char *scale : {"1.0", "1.5"}) {
            for (const char *dpi : {"96", "120"}) {
                for (const char *language : {"en", "de"}) {
                    QTest::addRow("%dx%d-scale%s-dpi%s-%s", screen.width(), screen.height(), scale, dpi,
                                  language)
                        << screen << scale << dpi << language;
                }
            }
        }
    }
}

// The whole window on the screen, and no two parts of the top bar or of a row over each other,
// with the scale and the font DPI a handheld or a big-font desktop has.
void TestWindowFit::fitsTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QFETCH(QString, fontDpi);
    QFETCH(QString, language);
    // Otherwise the same 16 rows would be played twice.
    if (QLocale().language() == QLocale::German) {
        QSKIP("The table sets each row's language itself; the English run plays it.");
    }
    const std::string display = displayFor(screen);
    QVERIFY2(!display.empty(), "Xvfb did not start");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_SCALE_FACTOR", scale);
    environment.insert("QT_FONT_DPI", fontDpi);
    const QString locale = language == "de" ? "de_DE.UTF-8" : "C.UTF-8";
    environment.insert("LANG", locale);
    environment.insert("LC_ALL", locale);
    // A LANGUAGE taken over from the caller could outrank LC_ALL in the choice of the interface
    // language.
    environment.insert("LANGUAGE", QString());
    // Where the C library looks for de_DE.UTF-8, so the system need not have it installed.
    environment.insert("LOCPATH", ORVANE_BUILD_DIR "/locale");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // Standard output stays free for the report, while the probe's messages still reach the test
    // log.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString folder = QStringLiteral(ORVANE_SCREENSHOT_DIR "/window-fit/") + QTest::currentDataTag();
    probe.start(ORVANE_WINDOW_PROBE, {folder});
    QVERIFY(probe.waitForFinished(120000));
    // Checked first because the exit code means nothing after a crash.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    const QJsonObject report = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    // Output that is no valid JSON gives an empty object and fails here.
    QVERIFY(report["screenshot"].toBool());

    // In logical pixels: at scale 1.5 the 1280x800 screen is only about 853 wide.
    const QRect logicalScreen = rectOf(report["screen"]);
    const QRect window = rectOf(report["window"]);
    QVERIFY2(logicalScreen.contains(window), qPrintable(describe(window) + " on " + describe(logicalScreen)));
    QVERIFY2(window.contains(rectOf(report["statusBar"])), qPrintable(describe(rectOf(report["statusBar"]))));
    QString fault = layoutFault(report["topBar"].toArray(), window);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(report["searchWidth"].toInt() >= 200);
    // Of the table's screens only 1280 at scale 1.5 is narrow, with about 853; 1920 at 1.5 still
    // has 1280. There the pane must lie under the list, and on the others it must not.
    const bool narrow = logicalScreen.width() < 1000;
    QCOMPARE(report["paneUnderList"].toBool(), narrow);
    // A button without its text has to tell it in the tool tip.
    if (report["iconsOnly"].toBool()) {
        QCOMPARE(report["setupToolTip"].toString(), report["setupText"].toString());
    }

    const QJsonArray rows = report["rows"].toArray();
    // Without rows the loop below would pass with nothing checked.
    QVERIFY(rows.size() >= 2);
    for (const QJsonValue &row : rows) {
        fault = layoutFault(row["parts"].toArray(), rectOf(row["rect"]));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    const QRect settings = rectOf(report["settings"]);
    QVERIFY2(logicalScreen.contains(settings), qPrintable(describe(settings)));
    for (const QJsonValue &page : report["settingsPages"].toArray()) {
        QVERIFY2(page["visible"].toBool(), qPrintable(page["text"].toString()));
        // The probe has measured the texts itself; this compares what a text needs with the room
        // it has.
        QVERIFY2(page["needed"].toInt() <= page["room"].toInt(), qPrintable(page["text"].toString()));
    }
}

int main(int argc, char **argv)
{
    // Declared first and so destroyed last: the X server must outlive the application connected to
    // it.
    const SmallDisplay display;
    if (!display.display.empty()) {
        qputenv("DISPLAY", display.display.c_str());
    }
    // Both variables must be set before QApplication is created, which connects to the display.
    // This one overrides a platform chosen by the caller.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const Translations translations;
    // The test object is made even when Xvfb failed, so that initTestCase() can report it.
    TestWindowFit test(!display.display.empty());
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowFit.moc"
