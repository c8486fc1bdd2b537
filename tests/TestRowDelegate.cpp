// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "delegates/QvObjectDelegate.h"
#include "model/ItemData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {
constexpr int versionRole = Qt::UserRole + 1;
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

const QColor paper(Qt::white);
const QColor pixmapColour(Qt::blue);
const QColor separatorColour(42, 42, 42);
const QList<QPair<QString, QColor>> counterIcons{
    {QStringLiteral("download"), Qt::magenta},
    {QStringLiteral("view-calendar-month"), Qt::cyan},
    {QStringLiteral("favorite"), Qt::yellow},
};

QStandardItem *addonItem(const QVariant &status, const QString &version, const QString &remote)
{
    auto *item = new QStandardItem(QStringLiteral("Wykkyd Toolbar"));
    item->setData(version, versionRole);
    item->setData(remote, remoteVersionRole);
    item->setData(status, statusRole);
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
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != paper) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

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

struct Fixture
{
    Fixture()
    {
        view.setModel(&model);
        view.setRootIsDecorated(false);
        view.header()->hide();
        view.setItemDelegate(delegate);
        view.resize(820, 300);
    }

    QModelIndex row(int number) const { return model.index(number, 0); }
    void select(int number)
    {
        view.selectionModel()->select(row(number), QItemSelectionModel::ClearAndSelect);
    }

    QStandardItemModel model;
    QTreeView view;
    QvObjectDelegate *delegate = new QvObjectDelegate(&view);
};

QStyleOptionViewItem rowOption(int top)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, top, 800, 80);
    option.font = QApplication::font();
    return option;
}

// The button's top-left for a row of 800 x 80 pixels starting at top, as laid out by hand.
QPoint expectedOrigin(const QSize &button, int top)
{
    return {799 - button.width() - 88, top + 79 - (80 + button.height()) / 2};
}

bool send(QvObjectDelegate *delegate, QAbstractItemModel *model, QEvent::Type type, Qt::MouseButton button,
          const QPoint &pos, const QModelIndex &index, const QStyleOptionViewItem &option)
{
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, button, held, Qt::NoModifier);
    return delegate->editorEvent(&event, model, option, index);
}

QImage paintRow(const QvObjectDelegate &delegate, const QModelIndex &index, QStyle::State state,
                const QSize &size = QSize(800, 80))
{
    QStyleOptionViewItem option = rowOption(0);
    option.state = state;
    option.palette.setColor(QPalette::Highlight, Qt::red);
    option.palette.setColor(QPalette::Midlight, Qt::green);
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}
} // namespace

class TestRowDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonText_data();
    void buttonText();
    void buttonSize();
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

private:
    QTemporaryDir iconTheme;
};

void TestRowDelegate::initTestCase()
{
    ItemData::registerMetaType();
    // A theme of our own, so the counter icons are known colours on every machine.
    QVERIFY(iconTheme.isValid());
    const QString themeDir = iconTheme.path() + "/orvanetest";
    QVERIFY(QDir().mkpath(themeDir + "/16x16"));
    QFile index(themeDir + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=orvanetest\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    index.close();
    for (const auto &icon : counterIcons) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(icon.second);
        QVERIFY(image.save(themeDir + "/16x16/" + icon.first + ".png"));
    }
    QIcon::setThemeSearchPaths({iconTheme.path()});
    QIcon::setThemeName(QStringLiteral("orvanetest"));

    // A style whose sunken button differs from its raised one, whatever the platform default is.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestRowDelegate::buttonText_data()
{
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("expected");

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
    QTest::newRow("no catalogue yet") << QVariant(int(ItemData::Installed)) << "1"
                                      << ""
                                      << "";
}

void TestRowDelegate::buttonText()
{
    QFETCH(QVariant, status);
    QFETCH(QString, version);
    QFETCH(QString, remote);
    QFETCH(QString, expected);

    Fixture fixture;
    fixture.model.appendRow(addonItem(status, version, remote));
    if (QTest::currentDataTag() == QByteArray("not in the catalogue")) {
        fixture.model.item(0)->setData(true, notInCatalogueRole);
    }
    QCOMPARE(fixture.delegate->buttonText(fixture.row(0)), expected);
    QCOMPARE(fixture.delegate->buttonText(QModelIndex()), QString());
    QCOMPARE(fixture.delegate->sizeHint(rowOption(0), fixture.row(0)), QSize(-1, 80));
}

void TestRowDelegate::buttonSize()
{
    const Fixture fixture;
    const QRect text = QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("Update Available"));
    QCOMPARE(fixture.delegate->buttonRectangle(), QRect(0, 0, text.width() + 30, text.height() + 20));
}

void TestRowDelegate::hitRectangle_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("inside");

    // corner picks a corner of the button in units of its size; offset moves from there in pixels.
    for (const int top : {0, 160}) {
        const QByteArray row = top == 0 ? "first row, " : "third row, ";
        QTest::newRow(row + "top left") << top << QPoint(0, 0) << QPoint(0, 0) << true;
        QTest::newRow(row + "bottom right") << top << QPoint(1, 1) << QPoint(-1, -1) << true;
        QTest::newRow(row + "centre") << top << QPoint(0, 0) << QPoint(20, 10) << true;
        QTest::newRow(row + "left of it") << top << QPoint(0, 0) << QPoint(-1, 5) << false;
        QTest::newRow(row + "above it") << top << QPoint(0, 0) << QPoint(5, -1) << false;
        QTest::newRow(row + "right of it") << top << QPoint(1, 0) << QPoint(0, 5) << false;
        QTest::newRow(row + "below it") << top << QPoint(0, 1) << QPoint(5, 0) << false;
    }
}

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
    const int number = top / 80;
    fixture.select(number);
    const QSize size = fixture.delegate->buttonRectangle().size();
    const QStyleOptionViewItem option = rowOption(top);
    QCOMPARE(fixture.delegate->buttonOrigin(option), expectedOrigin(size, top));

    const QPoint pos
        = expectedOrigin(size, top) + QPoint(corner.x() * size.width(), corner.y() * size.height()) + offset;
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
    QTest::newRow("row without a button") << true << "1" << left << true << true << false << false << false;
}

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
    fixture.select(selected ? 0 : 1);
    const QStyleOptionViewItem option = rowOption(0);
    const QPoint onButton = fixture.delegate->buttonOrigin(option) + QPoint(5, 5);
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

void TestRowDelegate::otherEventsPassThrough()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    fixture.select(0);
    const QStyleOptionViewItem option = rowOption(0);
    const QPoint onButton = fixture.delegate->buttonOrigin(option) + QPoint(5, 5);
    QSignalSpy clicked(fixture.delegate, &QvObjectDelegate::reinstallButtonClicked);

    QMouseEvent move(QEvent::MouseMove, onButton, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!fixture.delegate->editorEvent(&move, &fixture.model, option, fixture.row(0)));
    QVERIFY(!send(fixture.delegate, &fixture.model, QEvent::MouseButtonDblClick, Qt::LeftButton, onButton,
                  fixture.row(0), option));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QVERIFY(!fixture.delegate->editorEvent(&key, &fixture.model, option, fixture.row(0)));
    QCOMPARE(clicked.count(), 0);
}

void TestRowDelegate::clicksThroughTheView()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", "2"));
    fixture.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    fixture.view.setCurrentIndex(fixture.row(1));
    QSignalSpy clicked(fixture.delegate, &QvObjectDelegate::reinstallButtonClicked);

    QStyleOptionViewItem option;
    option.rect = fixture.view.visualRect(fixture.row(0));
    QCOMPARE(option.rect.height(), 80);
    const QPoint onButton = fixture.delegate->buttonOrigin(option) + QPoint(5, 5);
    QWidget *viewport = fixture.view.viewport();

    // The press on an unselected row's button selects the row; its release then counts.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(fixture.view.selectionModel()->selectedIndexes(), QModelIndexList{fixture.row(0)});
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(clicked.count(), 1);

    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, onButton);
    QCOMPARE(clicked.count(), 1);

    // A consumed press leaves the selection alone even with a modifier that would toggle it.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, onButton);
    QCOMPARE(fixture.view.selectionModel()->selectedIndexes(), QModelIndexList{fixture.row(0)});
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, onButton);
    QCOMPARE(clicked.count(), 2);
}

void TestRowDelegate::paintsTheWorkedLayout()
{
    Fixture fixture;
    QPixmap pixmap(48, 48);
    pixmap.fill(pixmapColour);
    QStandardItem *item = addonItem(int(ItemData::Installed), "1", "2");
    item->setData(pixmap, Qt::DecorationRole);
    item->setData(QStringLiteral("99999999999999999999"), downloadTotalRole);
    fixture.model.appendRow(item);

    const QImage image = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None, QSize(900, 120));

    QCOMPARE(colourBox(image, pixmapColour), QRect(16, 16, 48, 48));
    QCOMPARE(image.pixelColor(0, 79), separatorColour);
    QCOMPARE(image.pixelColor(799, 79), separatorColour);
    QCOMPARE(image.pixelColor(400, 78), paper);
    // Nothing of the row leaks past its rectangle, not even the overlong counter.
    QVERIFY(inkBox(image, QRect(800, 0, 100, 120)).isNull());
    QVERIFY(inkBox(image, QRect(0, 80, 900, 40)).isNull());

    const QRect title = inkBox(image, QRect(64, 0, 250, 30));
    QVERIFY2(title.left() >= 80 && title.left() <= 83, qPrintable(QString::number(title.left())));
    QVERIFY2(title.top() >= 19 && title.top() <= 24, qPrintable(QString::number(title.top())));

    const QSize size = fixture.delegate->buttonRectangle().size();
    const QRect button(expectedOrigin(size, 0), size);
    const QRect buttonInk = inkBox(image, button.adjusted(-6, -6, 6, 6));
    QVERIFY(button.contains(buttonInk));
    QVERIFY(buttonInk.width() >= size.width() - 4);

    QFont counterFont = QApplication::font();
    counterFont.setStyle(QFont::StyleItalic);
    counterFont.setPixelSize(12);
    const int step = QFontMetrics(counterFont).boundingRect(QStringLiteral("678")).height() + 4;
    for (int i = 0; i < counterIcons.size(); ++i) {
        QCOMPARE(colourBox(image, counterIcons.at(i).second), QRect(728, 10 + i * step, 14, 14));
    }
    const QRect counters = inkBox(image, QRect(742, 0, 58, 79));
    QVERIFY2(counters.left() >= 744 && counters.left() <= 746, qPrintable(QString::number(counters.left())));
    QVERIFY2(counters.top() >= 10 && counters.top() <= 14, qPrintable(QString::number(counters.top())));
    QCOMPARE(counters.right(), 799);
}

void TestRowDelegate::paintsWithoutPixmap()
{
    Fixture fixture;
    QStandardItem *item = addonItem(int(ItemData::Installed), "1", "1");
    item->setData(QStringLiteral("not a pixmap"), Qt::DecorationRole);
    fixture.model.appendRow(item);

    const QImage image = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None);

    const QRect title = inkBox(image, QRect(0, 30, 300, 30));
    QVERIFY2(title.left() >= 32 && title.left() <= 35, qPrintable(QString::number(title.left())));
    QVERIFY2(title.top() >= 40 && title.top() <= 45, qPrintable(QString::number(title.top())));
    // Equal versions: no button is drawn.
    const QSize size = fixture.delegate->buttonRectangle().size();
    QVERIFY(inkBox(image, QRect(expectedOrigin(size, 0), size)).isNull());
}

// A small mark beside the status icon, wherever the row's layout puts it; the tooltip says why.
void TestRowDelegate::marksHeldAddon()
{
    Fixture fixture;
    QPixmap pixmap(48, 48);
    pixmap.fill(pixmapColour);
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
    QVERIFY(changed.width() <= 24 && changed.height() <= 24);
    QVERIFY(changed.intersects(colourBox(plain, pixmapColour).adjusted(-24, -24, 24, 24)));
}

void TestRowDelegate::marksAddonMissingALibrary()
{
    Fixture fixture;
    QPixmap pixmap(48, 48);
    pixmap.fill(pixmapColour);
    for (const bool blocked : {false, true}) {
        QStandardItem *item = addonItem(int(ItemData::Installed), "1", "1");
        item->setData(pixmap, Qt::DecorationRole);
        item->setData(blocked, libraryProblemRole);
        fixture.model.appendRow(item);
    }

    const QImage plain = paintRow(*fixture.delegate, fixture.row(0), QStyle::State_None);
    const QImage marked = paintRow(*fixture.delegate, fixture.row(1), QStyle::State_None);

    // The mark covers the status icon's lower right corner and reaches past it, and nothing else changes.
    QCOMPARE(colourBox(plain, pixmapColour), QRect(16, 16, 48, 48));
    QRect changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixelColor(x, y) != marked.pixelColor(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!changed.isNull());
    QVERIFY2(QRect(50, 50, 20, 20).contains(changed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())));
    QVERIFY(changed.right() > 63);
}

void TestRowDelegate::background_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("selected") << int(QStyle::State_Selected) << QColor(Qt::red);
    QTest::newRow("selected and hovered")
        << int(QStyle::State_Selected | QStyle::State_MouseOver) << QColor(Qt::red);
    QTest::newRow("hovered") << int(QStyle::State_MouseOver) << QColor(Qt::green);
    QTest::newRow("neither") << int(QStyle::State_None) << paper;
}

void TestRowDelegate::background()
{
    QFETCH(int, state);
    QFETCH(QColor, expected);

    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::Installed), "1", "1"));
    const QImage image = paintRow(*fixture.delegate, fixture.row(0), QStyle::StateFlag(state));
    QCOMPARE(image.pixelColor(4, 2), expected);
    QCOMPARE(image.pixelColor(500, 77), expected);
    QCOMPARE(image.pixelColor(500, 79), separatorColour);
}

void TestRowDelegate::pressedButtonIsDrawnSunken()
{
    Fixture fixture;
    fixture.model.appendRow(addonItem(int(ItemData::NotInstalled), "1", "1"));
    fixture.select(0);
    const QStyleOptionViewItem option = rowOption(0);
    const QPoint onButton = fixture.delegate->buttonOrigin(option) + QPoint(5, 5);
    const QModelIndex index = fixture.row(0);

    const QImage raised = paintRow(*fixture.delegate, index, QStyle::State_Selected);
    QVERIFY(send(fixture.delegate, &fixture.model, QEvent::MouseButtonPress, Qt::LeftButton, onButton, index,
                 option));
    const QImage sunken = paintRow(*fixture.delegate, index, QStyle::State_Selected);
    QVERIFY(send(fixture.delegate, &fixture.model, QEvent::MouseButtonRelease, Qt::LeftButton, onButton,
                 index, option));
    const QImage released = paintRow(*fixture.delegate, index, QStyle::State_Selected);

    QVERIFY(sunken != raised);
    QCOMPARE(released, raised);

    // An unselected row's button has the disabled look.
    fixture.view.selectionModel()->clearSelection();
    const QImage unselected = paintRow(*fixture.delegate, index, QStyle::State_Selected);
    QVERIFY(unselected != raised);
}

QTEST_MAIN(TestRowDelegate)
#include "TestRowDelegate.moc"
