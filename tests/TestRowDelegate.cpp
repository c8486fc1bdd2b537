// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "delegates/QvObjectDelegate.h"
#include "model/ItemData.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

namespace {
// Tests how QvObjectDelegate lays out, paints and handles input for the rows of an addon list. A
// test builds a Fixture, fills its model through addonItem() and then calls the delegate directly,
// or, in clicksThroughTheView(), sends mouse events to the view's viewport. Layout tests read the
// named rectangles from elementRects(), painting tests render one row into an image with
// paintRow() and examine its pixels, and mouse tests compare the result of editorEvent() with the
// number of reinstallButtonClicked signals. Whether the button reacts depends on the selection
// held by the view, so mouse tests set that selection before sending events.
constexpr int versionRole = Qt::UserRole + 1;
// addonItem() and the tests store values under these roles, so the numbers have to agree with the
// ones the delegate looks up. With a mismatch the delegate would see the value as unset.
constexpr int authorRole = Qt::UserRole + 3;
constexpr int downloadTotalRole = Qt::UserRole + 5;
constexpr int downloadMonthlyRole = Qt::UserRole + 6;
constexpr int favoriteTotalRole = Qt::UserRole + 7;
constexpr int remoteVersionRole = Qt::UserRole + 9;
constexpr int statusRole = Qt::UserRole + 10;
constexpr int libraryProblemRole = Qt::UserRole + 13;
constexpr int notInCatalogueRole = Qt::UserRole + 15;
constexpr int hasUpdateRole = Qt::UserRole + 16;
constexpr int holdRole = Qt::UserRole + 18;

// Serves as the fill of each painted image, as the "no ink" colour of inkBox() and as the expected
// colour of a row that is neither selected nor hovered. Comparisons are exact, so it has to differ
// from whatever a test expects to find drawn.
const QColor paper(Qt::white);
// Must stay different from the paper and from the red and green that paintRow() puts in the
// palette, otherwise colourBox() could not single out the icon.
const QColor pixmapColour(Qt::blue);
// Compared exactly against pixels of the row's bottom line, so a change of the separator colour in
// the delegate has to be repeated here.
const QColor separatorColour(42, 42, 42);

// Builds a row's item with no owner; the caller hands it to a model with appendRow(), which takes
// ownership. The status is a QVariant so that a test can pass an int, the enum, a string that is
// no status, or nothing.
QStandardItem *addonItem(const QVariant &status, const QString &version, const QString &remote)
{
    auto *item = new QStandardItem(QStringLiteral("Wykkyd Toolbar"));
    item->setData(version, versionRole);
    item->setData(remote, remoteVersionRole);
    item->setData(status, statusRole);
    // The update flag is computed by ItemData rather than set by hand, so it follows the same
    // version rule as the program. Version and remote version are filled in but the status is not,
    // so the flag says nothing about whether the addon is installed.
    ItemData data;
    data.version = version;
    data.remoteVersion = remote;
    item->setData(data.hasUpdate(), hasUpdateRole);
    item->setData(QStringLiteral("Wykkyd"), authorRole);
    item->setData(QStringLiteral("12345"), downloadTotalRole);
    item->setData(QStringLiteral("678"), downloadMonthlyRole);
    item->setData(QStringLiteral("90"), favoriteTotalRole);
    return item;
}

// The bounding box of the pixels inside area that differ from the background.
QRect inkBox(const QImage &image, const QRect &area)
{
    // Starts null, and uniting a null rectangle with another gives the other, so the first
    // differing pixel sets the box and later ones widen it. An area without ink returns the null
    // box, which callers test with isNull().
    QRect box;
    // bottom() and right() are the last pixels inside a QRect, hence the <= in both loops. The
    // area has to lie within the image: a pixel outside it has an invalid colour, which differs
    // from the paper and would count as ink.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != paper) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Bounds the pixels of exactly this colour over the whole image. Separate patches merge into one
// box, so comparing the result with an element's rectangle also shows that the colour occurs
// nowhere outside it.
QRect colourBox(const QImage &image, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// A model, a view and a delegate wired together. Declaration order matters: the delegate is
// created with the view as parent and so needs it constructed first, and on destruction the view
// goes before the model it displays. The view deletes the delegate as its child, since
// setItemDelegate() takes no ownership.
struct Fixture
{
    Fixture()
    {
        view.setModel(&model);
        // Without the decoration, top-level rows are not indented to make room for expand arrows.
        view.setRootIsDecorated(false);
        view.header()->hide();
        view.setItemDelegate(delegate);
        view.resize(820, 300);
    }

    QModelIndex row(int number) const { return model.index(number, 0); }
    // Makes the row the sole selected one without any mouse event. Tests that send events straight
    // to the delegate need this, because a click on the button of an unselected row is ignored.
    void select(int number)
    {
        view.selectionModel()->select(row(number), QItemSelectionModel::ClearAndSelect);
    }

    QStandardItemModel model;
    QTreeView view;
    QvObjectDelegate *delegate = new QvObjectDelegate(&view);
};

// A row's height as the delegate asks for it in the application font.
int rowHeight()
{
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    // An invalid index will do because the height is taken from the option's font, not from the
    // item. buttonText() compares this value with the size hint of a real row.
    return QvObjectDelegate(nullptr).sizeHint(option, QModelIndex()).height();
}

// Describes a row as a view would, at a chosen vertical position and with the height the delegate
// asks for in that font. The state is left at its default, so the option does not mark the row as
// selected; paintRow() sets a state itself. The default font is read at each call and needs a
// running application.
QStyleOptionViewItem rowOption(int top, int width = 800, const QFont &font = QApplication::font())
{
    QStyleOptionViewItem option;
    option.font = font;
    QvObjectDelegate sizer(nullptr);
    option.rect = QRect(0, top, width, sizer.sizeHint(option, QModelIndex()).height());
    return option;
}

// Gives a null rectangle for a name that is not listed. That is how tests recognise an element the
// delegate left out, such as the button of an up-to-date addon or a counter on a narrow row.
QRect elementRect(const QvObjectDelegate::Elements &elements, const QString &name)
{
    for (const auto &element : elements) {
        if (element.first == name) {
            return element.second;
        }
    }
    return {};
}

// Returns a description of the first fault found, or an empty string when the layout holds.
// QRect::contains() is false for a null rectangle, so an element listed without a place is
// reported as leaving the row; one that is not shown must be missing from the list.
QString overlapFault(const QvObjectDelegate::Elements &elements, const QRect &row)
{
    for (int i = 0; i < elements.size(); ++i) {
        if (!row.contains(elements.at(i).second)) {
            return elements.at(i).first + " leaves the row";
        }
        // Starting after i compares each pair once: four elements give six comparisons.
        for (int j = i + 1; j < elements.size(); ++j) {
            if (elements.at(i).second.intersects(elements.at(j).second)) {
                return elements.at(i).first + " overlaps " + elements.at(j).first;
            }
        }
    }
    return {};
}

// Delivers a mouse event to the delegate without the view in between, so the view cannot change
// the selection first. The result is the delegate's own answer, true when it consumed the event.
bool send(QvObjectDelegate *delegate, QAbstractItemModel *model, QEvent::Type type, Qt::MouseButton button,
          const QPoint &pos, const QModelIndex &index, const QStyleOptionViewItem &option)
{
    // Qt reports the buttons still down after the event, so a release of the only button carries
    // none, while a press or double click includes the button itself.
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, button, held, Qt::NoModifier);
    return delegate->editorEvent(&event, model, option, index);
}

// Renders one row at the image's top left corner and returns the picture. The row is 800 pixels
// wide whatever the size argument; an image larger than the row leaves bare paper around it, where
// anything drawn outside the row's rectangle shows up.
QImage paintRow(const QvObjectDelegate &delegate, const QModelIndex &index, QStyle::State state,
                const QSize &size = QSize(800, rowHeight()))
{
    QStyleOptionViewItem option = rowOption(0);
    option.state = state;
    // Pure red for a selected and pure green for a hovered background let background() tell the
    // two apart whatever the platform palette is.
    option.palette.setColor(QPalette::Highlight, Qt::red);
    option.palette.setColor(QPalette::Midlight, Qt::green);
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; without the fill, unpainted areas could not be
    // compared with the paper.
    image.fill(paper);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test of its own: it fills the table from which the slot of the same name is run, once
// per row.
class TestRowDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonText_data();
    void buttonText();
    void layoutFollowsTheFont_data();
    void layoutFollowsTheFont();
    void versionShowsTheUpdate_data();
    void versionShowsTheUpdate();
    void countersHaveToolTips();
    void elidedTitleHasItsToolTip();
    void hitRectangle_data();
    void hitRectangle();
    void pressAndRelease_data();
    void pressAndRelease();
    void otherEventsPassThrough();
    void clicksThroughTheView();
    void paintsTheWorkedLayout();
    void paintsWithoutPixmap();
    void marksAddonMissingALibrary();
    void marksHeldAddon();
    void background_data();
    void background();
    void pressedButtonIsDrawnSunken();
};

// Qt Test calls this once before the first test function, so the meta type and the style are in
// place when the first Fixture is built.
void TestRowDelegate::initTestCase()
{
    ItemData::registerMetaType();
    // A style whose sunken button differs from its raised one, whatever the platform default is.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// A NotInstalled status gives "Install" whatever the versions say. For other statuses the text
// depends on whether the remote version is present, known to the catalogue and different from the
// installed one.
void TestRowDelegate::buttonText_data()
{
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("expected");

    // The status may be stored as a plain int or as the enum value; the row "as the enum" expects
    // the same text for the second form.
    const QVariant notInstalled(int(ItemData::NotInstalled));
    QTest::newRow("not installed, equal") << notInstalled << "1.2"
                                          << "1.2"
                                          << "Install";
    QTest::newRow("not installed, differing") << notInstalled << "1.0"
                                              << "2.0"
                                              << "Install";
    QTest::newRow("not installed as the enum") << QVariant::fromValue(ItemData::NotInstalled) << "1.0"
                                               << "1.0"
                                               << "Install";
    QTest::newRow("installed, equal") << QVariant(int(ItemData::Installed)) << "1.2"
                                      << "1.2"
                                      << "";
    QTest::newRow("backed up, equal") << QVariant(int(ItemData::BackedUp)) << "1.2"
                                      << "1.2"
                                      << "";
    // Versions are compared as text, not ordered: "1.2.0" and "1.2" differ, and that alone makes
    // an update. The next rows pin the same rule for letter case and for a trailing space.
    QTest::newRow("installed, newer") << QVariant(int(ItemData::Installed)) << "1.2.0"
                                      << "1.2"
                                      << "Update Available";
    QTest::newRow("backed up, case") << QVariant(int(ItemData::BackedUp)) << "v1.2"
                                     << "V1.2"
                                     << "Update Available";
    QTest::newRow("installed, trailing space") << QVariant(int(ItemData::Installed)) << "1.2"
                                               << "1.2 "
                                               << "Update Available";
    QTest::newRow("unknown version") << QVariant(int(ItemData::Installed)) << "[Unknown Version]"
                                     << "3"
                                     << "Update Available";
    // A status that cannot be converted must not be taken for NotInstalled. With equal versions
    // the row gets no button, and with differing ones it is offered the update, just as an
    // installed addon would be.
    QTest::newRow("unconvertible status, equal") << QVariant("none") << "1"
                                                 << "1"
                                                 << "";
    QTest::newRow("unconvertible status, differing") << QVariant("none") << "1"
                                                     << "2"
                                                     << "Update Available";
    QTest::newRow("no status, differing") << QVariant() << "1"
                                          << "2"
                                          << "Update Available";
    // Nothing to update from: the catalogue does not know the addon, or none has come yet.
    QTest::newRow("not in the catalogue") << QVariant(int(ItemData::Installed)) << "1"
                                          << "2"
                                          << "";
    // An empty remote version differs from "1" as text too, but it means that there is nothing to
    // compare with, so no update is offered.
    QTest::newRow("no catalogue yet") << QVariant(int(ItemData::Installed)) << "1"
                                      << ""
                                      << "";
}

// Sets up one row from the table and checks the text for it, together with two results that hold
// for each table row: no text for an invalid index, and a size hint that does not vary with the
// item.
void TestRowDelegate::buttonText()
{
    QFETCH(QVariant, status);
    QFETCH(QString, version);
    QFETCH(QString, remote);
    QFETCH(QString, expected);

    Fixture fixture;
    fixture.model.appendRow(addonItem(status, version, remote));
    // This table row has the same kind of differing versions as the update rows, so its update
    // flag is set. What suppresses the button text is the extra role, which is set here by tag
    // because the table has no column for it.
    if (QTest::currentDataTag() == QByteArray("not in the catalogue")) {
        fixture.model.item(0)->setData(true, notInCatalogueRole);
    }
    QCOMPARE(fixture.delegate->buttonText(fixture.row(0)), expected);
    QCOMPARE(fixture.delegate->buttonText(QModelIndex()), QString());
    // The width of -1 states no preferred width; the height is the part the delegate decides.
    QCOMPARE(fixture.delegate->sizeHint(rowOption(0), fixture.row(0)), QSize(-1, rowHeight()));
}

// Asks for the tool tip at two points of one row. Over a shortened title it shows the full title,
// and over the icon the item's own tool tip.
void TestRowDelegate::elidedTitleHasItsToolTip()
{
    Fixture fixture;
    const QString title = QStringLiteral("Writ Worthy: material costs and crafting helper for master writs");
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", "1"));
    fixture.model.item(0)->setText(title);
    fixture.model.item(0)->setToolTip(QStringLiteral("Installed"));
    // The narrow view forces the title to be elided, which the width check below confirms before
    // the tool tip is tested.
    fixture.view.resize(420, 300);
    fixture.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    QStyleOptionViewItem option;
    // The rectangle comes from the shown view rather than from rowOption(), because the positions
    // are also mapped to the screen through its viewport.
    option.rect = fixture.view.visualRect(fixture.row(0));
    option.font = fixture.view.font();
    const QvObjectDelegate::Elements elements = fixture.delegate->elementRects(option, fixture.row(0));
    const QRect shown = elementRect(elements, "title");
    QVERIFY(shown.width() < QFontMetrics(option.font).horizontalAdvance(title));

    const QPoint onTitle = shown.center();
    // The event needs the position twice, in viewport coordinates to find the element and in
    // global ones to place the tool tip.
    QHelpEvent event(QEvent::ToolTip, onTitle, fixture.view.viewport()->mapToGlobal(onTitle));
    QVERIFY(fixture.delegate->helpEvent(&event, &fixture.view, option, fixture.row(0)));
    // Polled rather than compared once, since showing a tool tip and replacing an earlier one can
    // need the event loop to run.
    QTRY_COMPARE(QToolTip::text(), title);
    QToolTip::hideText();

    // Elsewhere on the row the row's own tool tip stays.
    const QPoint onIcon = elementRect(elements, "icon").center();
    QHelpEvent other(QEvent::ToolTip, onIcon, fixture.view.viewport()->mapToGlobal(onIcon));
    QVERIFY(fixture.delegate->helpEvent(&other, &fixture.view, option, fixture.row(0)));
    QTRY_COMPARE(QToolTip::text(), QString("Installed"));
    QToolTip::hideText();
}

// Combines three font sizes, three widths and two statuses into 18 table rows. Both statuses lead
// to a button, "Update Available" or "Install", because layoutFollowsTheFont() gives its item
// differing versions; the two labels differ in length.
void TestRowDelegate::layoutFollowsTheFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("status");

    for (const int points : {8, 11, 16}) {
        for (const int width : {420, 800, 1400}) {
            for (const int status : {int(ItemData::Installed), int(ItemData::NotInstalled)}) {
                QTest::addRow("%dpt, %d px, status %d", points, width, status) << points << width << status;
            }
        }
    }
}

// Title first and largest, then version and author, all stopping before the button, which stays
// left of the counters; nothing of it overlaps or leaves the row.
void TestRowDelegate::layoutFollowsTheFont()
{
    QFETCH(int, pointSize);
    QFETCH(int, width);
    QFETCH(int, status);

    Fixture fixture;
    QStandardItem *item = addonItem(status, "1.0", "1.1");
    // Repeated four times so that the title has to be elided even in the widest row with the
    // smallest font.
    item->setText(
        QStringLiteral("Combat Metrics and a title far longer than any row has room for ").repeated(4));
    fixture.model.appendRow(item);
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    const QStyleOptionViewItem option = rowOption(0, width, font);
    const QvObjectDelegate::Elements elements = fixture.delegate->elementRects(option, fixture.row(0));

    // Covers all listed elements at once; the checks that follow pin their order and relative
    // size.
    const QString fault = overlapFault(elements, option.rect);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QRect title = elementRect(elements, "title");
    const QRect version = elementRect(elements, "version");
    const QRect author = elementRect(elements, "author");
    const QRect button = elementRect(elements, "button");
    // elementRect() returns a null rectangle for a missing name, and comparing positions of null
    // rectangles would prove nothing, so presence is settled first.
    QVERIFY(!title.isEmpty() && !version.isEmpty() && !author.isEmpty() && !button.isEmpty());
    QVERIFY(title.height() > version.height());
    // bottom() is the last pixel line inside a rectangle, so a strict comparison means that the
    // lines of text share none.
    QVERIFY(title.bottom() < version.top() && version.bottom() < author.top());
    QVERIFY(title.right() < button.left());
    // The long title is elided right before the button's place.
    QVERIFY(fixture.delegate->buttonRectangle(option).left() - title.right()
            <= 2 * QFontMetrics(font).height());
    // A narrow row with a large font leaves the counters out rather than squeeze the title.
    for (const char *name : {"downloads", "month", "favourites"}) {
        const QRect counter = elementRect(elements, name);
        // A counter may be missing just where the row is narrower than 800 pixels, here at 420. At
        // 800 and 1400 it must be present and begin to the right of the button.
        QVERIFY2(counter.isNull() ? width < 800 : counter.left() > button.right(), name);
    }
    // elementRects() and buttonRectangle() have to agree, since one describes what is laid out and
    // the other is what the mouse tests aim at.
    QCOMPARE(button, fixture.delegate->buttonRectangle(option));
    QVERIFY(option.rect.height() >= QFontMetrics(font).height() * 3);
}

// With differing versions the line names both, joined by an arrow; with an equal or an empty
// remote version it names the installed one alone.
void TestRowDelegate::versionShowsTheUpdate_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("shown");

    QTest::newRow("update") << "1.1"
                            << "Version: 1.0 \u2192 1.1";
    QTest::newRow("up to date") << "1.0"
                                << "Version: 1.0";
    QTest::newRow("no catalogue version") << ""
                                          << "Version: 1.0";
}

// elementRects() gives rectangles and no text, so the text is checked through its width: the
// version element must be exactly as wide as the expected string in the row's font. With remote
// "1.1" that is the string with the arrow, which is wider than "Version: 1.0".
void TestRowDelegate::versionShowsTheUpdate()
{
    QFETCH(QString, remote);
    QFETCH(QString, shown);

    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1.0", remote));
    const QStyleOptionViewItem option = rowOption(0);
    const QRect version = elementRect(fixture.delegate->elementRects(option, fixture.row(0)), "version");
    QCOMPARE(version.width(), QFontMetrics(option.font).horizontalAdvance(shown));
}

// Asks for the tool tip at the centre of each counter, using the geometry of a shown view.
void TestRowDelegate::countersHaveToolTips()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", "1"));
    fixture.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    QStyleOptionViewItem option;
    option.rect = fixture.view.visualRect(fixture.row(0));
    option.font = fixture.view.font();
    const QvObjectDelegate::Elements elements = fixture.delegate->elementRects(option, fixture.row(0));
    // Pairs the element's name in the layout with the tool tip text expected over it.
    const QList<QPair<QString, QString>> expected{
        {"downloads", "Downloads"}, {"month", "Downloads this month"}, {"favourites", "Favourites"}};
    for (const auto &[name, tip] : expected) {
        const QPoint pos = elementRect(elements, name).center();
        QHelpEvent event(QEvent::ToolTip, pos, fixture.view.viewport()->mapToGlobal(pos));
        QVERIFY(fixture.delegate->helpEvent(&event, &fixture.view, option, fixture.row(0)));
        QTRY_COMPARE(QToolTip::text(), tip);
        // Hides the tip before the next counter is asked, so that each round starts from a request
        // of its own.
        QToolTip::hideText();
    }
}

// Probes the pixels on both sides of the button's edges, in the first and in the third row. A hit
// test that forgot the row's vertical offset would pass for the first row and fail for the third.
void TestRowDelegate::hitRectangle_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("inside");

    // corner picks a corner of the button in units of its size; offset moves from there in pixels.
    for (const int top : {0, 2 * rowHeight()}) {
        const QByteArray row = top == 0 ? "first row, " : "third row, ";
        QTest::newRow(row + "top left") << top << QPoint(0, 0) << QPoint(0, 0) << true;
        // One full size from the top left is already the first pixel outside, hence the step back
        // by one. For a button with left 600 and width 100, corner 1 gives x = 700, and the offset
        // of -1 gives 699, the last pixel inside.
        QTest::newRow(row + "bottom right") << top << QPoint(1, 1) << QPoint(-1, -1) << true;
        QTest::newRow(row + "centre") << top << QPoint(0, 0) << QPoint(20, 10) << true;
        QTest::newRow(row + "left of it") << top << QPoint(0, 0) << QPoint(-1, 5) << false;
        QTest::newRow(row + "above it") << top << QPoint(0, 0) << QPoint(5, -1) << false;
        // Here the corner is used without a step back, so the point lies just past the right edge
        // and must miss.
        QTest::newRow(row + "right of it") << top << QPoint(1, 0) << QPoint(0, 5) << false;
        QTest::newRow(row + "below it") << top << QPoint(0, 1) << QPoint(5, 0) << false;
    }
}

// Sends a press and a release at the same point and expects both to be consumed, with one signal,
// exactly when the point lies on the button.
void TestRowDelegate::hitRectangle()
{
    QFETCH(int, top);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, offset);
    QFETCH(bool, inside);

    Fixture fixture;
    for (int i = 0; i < 3; ++i) {
        fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    }
    // Turns the vertical position back into a row number: 0 gives row 0, and twice the row height
    // gives row 2, the last of the three rows added above.
    const int number = top / rowHeight();
    // Without the selection even a hit on the button would be refused, and the rows marked as
    // inside would fail.
    fixture.select(number);
    const QStyleOptionViewItem option = rowOption(top);
    const QRect button = fixture.delegate->buttonRectangle(option);
    QVERIFY(option.rect.contains(button));

    const QPoint pos
        = button.topLeft() + QPoint(corner.x() * button.width(), corner.y() * button.height()) + offset;
    QSignalSpy clicked(fixture.delegate, &QvObjectDelegate::reinstallButtonClicked);
    const QModelIndex index = fixture.row(number);
    QCOMPARE(
        send(fixture.delegate, &fixture.model, QEvent::MouseButtonPress, Qt::LeftButton, pos, index, option),
        inside);
    QCOMPARE(send(fixture.delegate, &fixture.model, QEvent::MouseButtonRelease, Qt::LeftButton, pos, index,
                  option),
             inside);
    QCOMPARE(clicked.count(), inside ? 1 : 0);
}

// The release decides whether the signal is sent: a press elsewhere followed by a release on the
// button emits, the reverse does not. Press and release are consumed independently, each according
// to its own position. Other mouse buttons, an unselected row and a row without a button are
// refused throughout.
void TestRowDelegate::pressAndRelease_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("pressInside");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("pressConsumed");
    QTest::addColumn<bool>("releaseConsumed");
    QTest::addColumn<bool>("emitted");

    const int left = Qt::LeftButton;
    QTest::newRow("click on the button") << true << "2" << left << true << true << true << true << true;
    QTest::newRow("press elsewhere, release on it")
        << true << "2" << left << false << true << false << true << true;
    QTest::newRow("press on it, release elsewhere")
        << true << "2" << left << true << false << true << false << false;
    QTest::newRow("right button") << true << "2" << int(Qt::RightButton) << true << true << false << false
                                  << false;
    QTest::newRow("middle button") << true << "2" << int(Qt::MiddleButton) << true << true << false << false
                                   << false;
    QTest::newRow("unselected row") << false << "2" << left << true << true << false << false << false;
    // The remote version equals the installed "1", so the addon is up to date and shows no button,
    // although the point is where one would be.
    QTest::newRow("row without a button") << true << "1" << left << true << true << false << false << false;
}

// Plays one press and one release against row 0 and checks the answer to each, then the number of
// signals.
void TestRowDelegate::pressAndRelease()
{
    QFETCH(bool, selected);
    QFETCH(QString, remote);
    QFETCH(int, button);
    QFETCH(bool, pressInside);
    QFETCH(bool, releaseInside);
    QFETCH(bool, pressConsumed);
    QFETCH(bool, releaseConsumed);
    QFETCH(bool, emitted);

    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", remote));
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", remote));
    // The second item exists so that "not selected" means that another row is selected, rather
    // than that nothing is.
    fixture.select(selected ? 0 : 1);
    const QStyleOptionViewItem option = rowOption(0);
    const QPoint onButton = fixture.delegate->buttonRectangle(option).topLeft() + QPoint(5, 5);
    // A point towards the left of the row, away from the button.
    const QPoint offButton(30, 40);
    const auto mouse = Qt::MouseButton(button);

    QSignalSpy clicked(fixture.delegate, &QvObjectDelegate::reinstallButtonClicked);
    QCOMPARE(send(fixture.delegate, &fixture.model, QEvent::MouseButtonPress, mouse,
                  pressInside ? onButton : offButton, fixture.row(0), option),
             pressConsumed);
    QCOMPARE(send(fixture.delegate, &fixture.model, QEvent::MouseButtonRelease, mouse,
                  releaseInside ? onButton : offButton, fixture.row(0), option),
             releaseConsumed);
    QCOMPARE(clicked.count(), emitted ? 1 : 0);
}

// Row and position are set up so that a left click would count, which leaves the event type as the
// reason for the refusal.
void TestRowDelegate::otherEventsPassThrough()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    fixture.select(0);
    const QStyleOptionViewItem option = rowOption(0);
    const QPoint onButton = fixture.delegate->buttonRectangle(option).topLeft() + QPoint(5, 5);
    QSignalSpy clicked(fixture.delegate, &QvObjectDelegate::reinstallButtonClicked);

    // A move reports no button of its own, but the left one is held, as in a drag across the
    // button.
    QMouseEvent move(QEvent::MouseMove, onButton, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!fixture.delegate->editorEvent(&move, &fixture.model, option, fixture.row(0)));
    // The delegate leaves a double click alone, so the second press of a fast pair neither gets
    // consumed nor emits.
    QVERIFY(!send(fixture.delegate, &fixture.model, QEvent::MouseButtonDblClick, Qt::LeftButton, onButton,
                  fixture.row(0), option));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QVERIFY(!fixture.delegate->editorEvent(&key, &fixture.model, option, fixture.row(0)));
    QCOMPARE(clicked.count(), 0);
}

// Goes through the real event path, in which the view offers a press to the delegate and then
// deals with the selection itself. The steps build on each other: the signal count runs on from
// one click to the next.
void TestRowDelegate::clicksThroughTheView()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", "2"));
    fixture.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    // Puts the selection on the other row first, so that the press below meets an unselected row.
    fixture.view.setCurrentIndex(fixture.row(1));
    QSignalSpy clicked(fixture.delegate, &QvObjectDelegate::reinstallButtonClicked);

    QStyleOptionViewItem option;
    option.rect = fixture.view.visualRect(fixture.row(0));
    option.font = fixture.view.font();
    // Confirms that the view gave the row the height the delegate asked for; the button's
    // rectangle is computed from this geometry.
    QCOMPARE(option.rect.height(), fixture.delegate->sizeHint(option, fixture.row(0)).height());
    const QPoint onButton = fixture.delegate->buttonRectangle(option).topLeft() + QPoint(5, 5);
    // An item view receives mouse events on its viewport, and visualRect() is in viewport
    // coordinates as well, so events sent here need no conversion.
    QWidget *viewport = fixture.view.viewport();

    // The press on an unselected row's button selects the row; its release then counts.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(fixture.view.selectionModel()->selectedIndexes(), QModelIndexList{fixture.row(0)});
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(clicked.count(), 1);

    // The row is selected by now, so the mouse button is what keeps the count at 1.
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, onButton);
    QCOMPARE(clicked.count(), 1);

    // A consumed press leaves the selection alone even with a modifier that would toggle it.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, onButton);
    QCOMPARE(fixture.view.selectionModel()->selectedIndexes(), QModelIndexList{fixture.row(0)});
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, onButton);
    // The second counted click: Control does not keep the button from working.
    QCOMPARE(clicked.count(), 2);
}

// What is drawn lies in the element's own rectangle, and nothing outside the row.
void TestRowDelegate::paintsTheWorkedLayout()
{
    Fixture fixture;
    // A solid colour lets colourBox() recover the icon's exact place from the painted row.
    QPixmap pixmap(48, 48);
    pixmap.fill(pixmapColour);
    QStandardItem *item = addonItem(int(ItemData::Installed), "1", "2");
    item->setData(pixmap, Qt::DecorationRole);
    // Twenty digits, meant to be too long for the counter's place, so that the drawing has to stay
    // within its limits.
    item->setData(QStringLiteral("99999999999999999999"), downloadTotalRole);
    fixture.model.appendRow(item);
    const int height = rowHeight();

    // The image is 100 pixels wider and 40 taller than the 800 pixel row, which leaves margins
    // where a leak would be visible.
    const QImage image
        = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None, QSize(900, height + 40));
    // Uses the same option geometry as paintRow(), so these rectangles describe the picture just
    // taken.
    const QvObjectDelegate::Elements elements = fixture.delegate->elementRects(rowOption(0), fixture.row(0));

    // Equality demands more than overlap: the pixmap must fill the icon's rectangle to its edges
    // and appear nowhere else.
    QCOMPARE(colourBox(image, pixmapColour), elementRect(elements, "icon"));
    QCOMPARE(image.pixelColor(0, height - 1), separatorColour);
    QCOMPARE(image.pixelColor(799, height - 1), separatorColour);
    // Nothing of the row leaks past its rectangle, not even the overlong counter.
    QVERIFY(inkBox(image, QRect(800, 0, 100, height + 40)).isNull());
    QVERIFY(inkBox(image, QRect(0, height, 900, 40)).isNull());

    QRect all;
    for (const auto &element : elements) {
        // Each listed element must have left some ink, so a rectangle cannot be reported for
        // something that is not drawn.
        const QRect ink = inkBox(image, element.second);
        QVERIFY2(!ink.isNull(), qPrintable(element.first));
        all |= element.second;
    }
    // Between the elements the row is bare: a drawn part always has a rectangle of its own.
    QImage outside = image.copy(0, 0, 800, height - 1);
    QPainter blank(&outside);
    for (const auto &element : elements) {
        // Erases each element with a margin of one pixel, which tolerates edges that spill
        // slightly over. What is left must be bare paper.
        blank.fillRect(element.second.adjusted(-1, -1, 1, 1), paper);
    }
    // Ends the painting before the image is read.
    blank.end();
    QVERIFY(inkBox(outside, outside.rect()).isNull());
    QVERIFY(all.right() < 800);
}

// A decoration of the wrong type leaves the icon's place empty while the rest of the row is still
// painted.
void TestRowDelegate::paintsWithoutPixmap()
{
    Fixture fixture;
    QStandardItem *item = addonItem(int(ItemData::Installed), "1", "1");
    item->setData(QStringLiteral("not a pixmap"), Qt::DecorationRole);
    fixture.model.appendRow(item);

    const QImage image = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None);
    const QvObjectDelegate::Elements elements = fixture.delegate->elementRects(rowOption(0), fixture.row(0));

    QVERIFY(inkBox(image, elementRect(elements, "icon")).isNull());
    QVERIFY(!inkBox(image, elementRect(elements, "title")).isNull());
    // Equal versions: no button is drawn.
    QVERIFY(elementRect(elements, "button").isNull());
    // buttonRectangle() gives the button's place whether or not the row has one, so it can be used
    // to check that the place stays blank.
    QVERIFY(inkBox(image, fixture.delegate->buttonRectangle(rowOption(0))).isNull());
}

// A small mark beside the status icon, wherever the row's layout puts it; the tooltip says why.
void TestRowDelegate::marksHeldAddon()
{
    Fixture fixture;
    QPixmap pixmap(48, 48);
    pixmap.fill(pixmapColour);
    // The two rows differ in the hold text alone, so pixels that differ between their pictures
    // belong to the mark.
    for (const QString &hold : {QString(), QStringLiteral("Held: a working copy")}) {
        QStandardItem *item = addonItem(int(ItemData::Installed), "1", "1");
        item->setData(pixmap, Qt::DecorationRole);
        item->setData(hold, holdRole);
        fixture.model.appendRow(item);
    }

    const QImage plain = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None);
    const QImage marked = paintRow(*fixture.delegate, fixture.row(1), QStyle::State_None);

    QRect changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixelColor(x, y) != marked.pixelColor(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!changed.isNull());
    // Bounds the mark's size and keeps it near the icon without fixing its position, so that the
    // layout may move it.
    QVERIFY(changed.width() <= 24 && changed.height() <= 24);
    QVERIFY(changed.intersects(colourBox(plain, pixmapColour).adjusted(-24, -24, 24, 24)));
    // Held is a choice, not an error: the mark is in no warning colour (red, as a stop sign is).
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        for (int x = changed.left(); x <= changed.right(); ++x) {
            const QColor colour = marked.pixelColor(x, y);
            // A pixel passes if it is greyish, with saturation below 128 of 255, or if its hue
            // lies strictly between 30 and 330. Pure red has hue 0 and full saturation and fails.
            // The box also takes in paper and icon pixels: white passes with saturation 0, blue
            // with hue 240.
            QVERIFY2(colour.hsvSaturation() < 128 || (colour.hsvHue() > 30 && colour.hsvHue() < 330),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(colour.name()).arg(x).arg(y)));
        }
    }
}

void TestRowDelegate::marksAddonMissingALibrary()
{
    Fixture fixture;
    QPixmap pixmap(48, 48);
    pixmap.fill(pixmapColour);
    // Row 0 is the plain one and row 1 the one with the library problem; nothing else differs, so
    // comparing their pictures isolates the mark.
    for (const bool blocked : {false, true}) {
        QStandardItem *item = addonItem(int(ItemData::Installed), "1", "1");
        item->setData(pixmap, Qt::DecorationRole);
        item->setData(blocked, libraryProblemRole);
        fixture.model.appendRow(item);
    }

    const QImage plain = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None);
    const QImage marked = paintRow(*fixture.delegate, fixture.row(1), QStyle::State_None);
    const QRect icon = elementRect(fixture.delegate->elementRects(rowOption(0), fixture.row(0)), "icon");

    // The mark covers the status icon's lower right corner and reaches past it, and nothing else changes.
    QCOMPARE(colourBox(plain, pixmapColour), icon);
    QRect changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixelColor(x, y) != marked.pixelColor(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!changed.isNull());
    // Allows a square of 20 pixels that starts 13 before the icon's last pixel and ends 6 past it.
    // With icon.right() at 57 it spans 44 to 63.
    const QRect corner(icon.right() - 13, icon.bottom() - 13, 20, 20);
    QVERIFY2(corner.contains(changed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())));
    // A mark kept wholly inside the icon would satisfy the square above, so reaching past the
    // right edge is checked separately.
    QVERIFY(changed.right() > icon.right());
}

// Selection wins over hovering when both are set. The states are stored as int and cast back in
// background().
void TestRowDelegate::background_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("selected") << int(QStyle::State_Selected) << QColor(Qt::red);
    QTest::newRow("selected and hovered")
        << int(QStyle::State_Selected | QStyle::State_MouseOver) << QColor(Qt::red);
    QTest::newRow("hovered") << int(QStyle::State_MouseOver) << QColor(Qt::green);
    // With neither state the row paints no background, so the image's own fill shows through.
    QTest::newRow("neither") << int(QStyle::State_None) << paper;
}

void TestRowDelegate::background()
{
    QFETCH(int, state);
    QFETCH(QColor, expected);

    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", "1"));
    const QImage image = paintRow(*fixture.delegate, fixture.row(0), QStyle::StateFlag(state));
    // Samples near the top left corner and near the bottom, at points no element covers, to show
    // that the background spans the row. The last line is the separator in each state.
    QCOMPARE(image.pixelColor(4, 2), expected);
    QCOMPARE(image.pixelColor(500, rowHeight() - 3), expected);
    QCOMPARE(image.pixelColor(500, rowHeight() - 1), separatorColour);
}

// Compares pictures of the same row before a press, between press and release, and after the
// release. The delegate itself remembers the press, since nothing in the option passed to
// paintRow() changes.
void TestRowDelegate::pressedButtonIsDrawnSunken()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    fixture.select(0);
    const QStyleOptionViewItem option = rowOption(0);
    const QPoint onButton = fixture.delegate->buttonRectangle(option).topLeft() + QPoint(5, 5);
    const QModelIndex index = fixture.row(0);

    const QImage raised = paintRow(*fixture.delegate, index, QStyle::State_Selected);
    QVERIFY(send(fixture.delegate, &fixture.model, QEvent::MouseButtonPress, Qt::LeftButton, onButton, index,
                 option));
    const QImage sunken = paintRow(*fixture.delegate, index, QStyle::State_Selected);
    QVERIFY(send(fixture.delegate, &fixture.model, QEvent::MouseButtonRelease, Qt::LeftButton, onButton,
                 index, option));
    const QImage released = paintRow(*fixture.delegate, index, QStyle::State_Selected);

    QVERIFY(sunken != raised);
    // Demands identical pictures, so no trace of the pressed state may survive the release.
    QCOMPARE(released, raised);

    // An unselected row's button has the disabled look.
    fixture.view.selectionModel()->clearSelection();
    // The option still says State_Selected, as for the raised picture. The difference therefore
    // comes from the view's selection, which is what the button's look follows.
    const QImage unselected = paintRow(*fixture.delegate, index, QStyle::State_Selected);
    QVERIFY(unselected != raised);
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for the Q_OBJECT class, which is defined in a source file rather than in a
// header.
QTEST_MAIN(TestRowDelegate)
#include "TestRowDelegate.moc"
