// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "AddonFixture.h"
#include "ScanWait.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QDir>
#include <QStringListModel>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <numeric>

namespace {
// One installed addon: folder, manifest title, installed version and catalogue version.
struct Addon
{
    // Also used as the entry's first argument in the catalogue, which lets folders() identify rows
    // by UidRole.
    QString folder;
    QString title;
    // Left empty in the row about an unknown installed version.
    QString version;
    QString remoteVersion;
};

// The view's stack: a list model scanned from real folders, under the proxy as the window sets it up.
class ProxyStack
{
public:
    // The later addons are in the catalogue only, to be installed by the test.
    explicit ProxyStack(const QList<Addon> &addons, const QList<Addon> &later = {})
    {
        QList<QJsonObject> catalogue;
        for (const Addon &addon : addons) {
            fixture.addAddon(addon.folder, addon.title, addon.version);
        }
        for (const Addon &addon : addons + later) {
            catalogue << AddonFixture::entry(addon.folder, addon.folder, addon.title, addon.remoteVersion);
        }
        proxy = new QAddonProxyModel(&view);
        model = new QAddonListModel(fixture.settings(), &view);
        tester = new QAbstractItemModelTester(proxy, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                              proxy);
        proxy->setSourceModel(model);
        view.setModel(proxy);
        model->appendCatalogue(catalogue);
        model->scanInstalledAddons();
        QVERIFY(waitForScan(model));
    }

    void rescan()
    {
        model->scanInstalledAddons();
        QVERIFY(waitForScan(model));
    }

    QString currentFolder() const { return view.currentIndex().data(QAddonListModel::UidRole).toString(); }

    void makeCurrent(const QString &folder)
    {
        const QModelIndexList found
            = proxy->match(proxy->index(0, 0), QAddonListModel::UidRole, folder, 1, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        view.setCurrentIndex(found.first());
    }

    // The folder names of the visible rows, top to bottom.
    QStringList folders() const { return foldersOf(proxy); }

    static QStringList foldersOf(const QAbstractItemModel *model)
    {
        QStringList result;
        for (int row = 0; row < model->rowCount(); ++row) {
            result << model->index(row, 0).data(QAddonListModel::UidRole).toString();
        }
        return result;
    }

    // The rows the proxy is to show, worked out without it: updates first, then the titles as the
    // interface's language orders them ignoring case, equal ones in the list's order, and of
    // them the titles the wildcard pattern matches anywhere.
    QStringList expectedFolders(const QString &wildcard) const
    {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const auto less = [&](int left, int right) {
            const bool leftUpdate = model->index(left).data(QAddonListModel::HasUpdateRole).toBool();
            const bool rightUpdate = model->index(right).data(QAddonListModel::HasUpdateRole).toBool();
            if (leftUpdate != rightUpdate) {
                return leftUpdate;
            }
            return collator.compare(model->index(left).data().toString(),
                                    model->index(right).data().toString())
                < 0;
        };
        QVector<int> rows(model->rowCount());
        std::iota(rows.begin(), rows.end(), 0);
        if (proxy->sortOrder() == Qt::AscendingOrder) {
            std::stable_sort(rows.begin(), rows.end(), less);
        } else {
            std::stable_sort(rows.begin(), rows.end(),
                             [&](int left, int right) { return less(right, left); });
        }
        const QRegExp pattern(wildcard, Qt::CaseInsensitive, QRegExp::Wildcard);
        QStringList result;
        for (const int row : qAsConst(rows)) {
            if (wildcard.isEmpty() || model->index(row).data().toString().contains(pattern)) {
                result << model->index(row).data(QAddonListModel::UidRole).toString();
            }
        }
        return result;
    }

    // Declared before the view and so destroyed after it: the model, a child of the view, was
    // built with this fixture's settings.
    AddonFixture fixture;
    QTreeView view;
    QAddonProxyModel *proxy;
    QAddonListModel *model;
    QAbstractItemModelTester *tester;
};
} // namespace

// The interface's language for a test's span, the program's own when empty.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QString &name)
    {
        if (!name.isEmpty()) {
            QLocale::setDefault(QLocale(name));
        }
    }
    ~DefaultLocale() { QLocale::setDefault(before); }

private:
    const QLocale before;
};

// Needed to keep the list in a data column. It specialises a Qt template and so cannot stand
// inside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Addon>)

class TestProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void filter_data();
    void filter();
    void searchMatchesWildcard_data();
    void searchMatchesWildcard();
    void searchThenClearKeepsOrder_data();
    void searchThenClearKeepsOrder();
    void changedRowsResorted();
    void sourceChangesDuringSearch_data();
    void sourceChangesDuringSearch();
    void currentRowFollowsItsAddon();
    void removedCurrentRowGivesWayToNextRow();
    void otherSourceFollowsItsChanges();
};

void TestProxyModel::order_data()
{
    QTest::addColumn<QList<Addon>>("addons");
    QTest::addColumn<QStringList>("ascending");
    QTest::addColumn<QStringList>("descending");
    QTest::addColumn<QString>("locale");

    QTest::newRow("case ignored") << QList<Addon>{{"a", "apple", "1", "1"}, {"z", "Zebra", "1", "1"}}
                                  << QStringList{"a", "z"} << QStringList{"z", "a"} << QString();
    QTest::newRow("umlaut beside its base letter in German")
        << QList<Addon>{{"z", "Zulu", "1", "1"}, {"e", "\u00c4pfel", "1", "1"}, {"f", "Bogen", "1", "1"}}
        << QStringList{"e", "f", "z"} << QStringList{"z", "f", "e"} << "de_DE";
    QTest::newRow("lower-case title among updates")
        << QList<Addon>{{"b", "beta", "1", "2"}, {"a", "Alpha", "1", "2"}, {"c", "Combat", "1", "1"}}
        << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"} << QString();
    QTest::newRow("update first, whatever the title")
        << QList<Addon>{{"a", "Alpha", "1", "1"}, {"b", "Beta", "1", "1"}, {"z", "Zulu", "1.2.0", "1.2"}}
        << QStringList{"z", "a", "b"} << QStringList{"b", "a", "z"} << QString();
    QTest::newRow("unknown version counts as an update")
        << QList<Addon>{{"a", "Alpha", "1", "1"}, {"z", "Zulu", "", "1"}} << QStringList{"z", "a"}
        << QStringList{"a", "z"} << QString();
    QTest::newRow("two updates by title")
        << QList<Addon>{{"m", "Mid", "1", "2"}, {"b", "Beta", "1", "2"}, {"a", "Alpha", "2", "2"}}
        << QStringList{"b", "m", "a"} << QStringList{"a", "m", "b"} << QString();
    QTest::newRow("same title keeps source order")
        << QList<Addon>{{"s1", "Same", "1", "1"}, {"s2", "Same", "1", "1"}, {"a", "Alpha", "1", "1"}}
        << QStringList{"a", "s1", "s2"} << QStringList{"s1", "s2", "a"} << QString();
}

void TestProxyModel::order()
{
    QFETCH(QList<Addon>, addons);
    QFETCH(QString, locale);
    // The titles are compared in the interface's language, which the proxy takes when made.
    const QLocale before;
    QLocale::setDefault(locale.isEmpty() ? before : QLocale(locale));
    ProxyStack stack(addons);
    QLocale::setDefault(before);

    stack.proxy->sort(0, Qt::AscendingOrder);
    QTEST(stack.folders(), "ascending");
    stack.proxy->sort(0, Qt::DescendingOrder);
    QTEST(stack.folders(), "descending");
}

void TestProxyModel::filter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("visible");

    QTest::newRow("empty shows all") << QString() << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("map anywhere, any case") << "map" << QStringList{"1", "2", "3", "4"};
    // Order matters: "minimap" has no "lib" before its "map" and drops out. The pattern may match
    // anywhere in the title.
    QTest::newRow("lib then map") << "lib*map" << QStringList{"3", "4"};
    QTest::newRow("one character") << "m?p" << QStringList{"1", "2", "3", "4"};
    // The set is matched without regard to case like the rest.
    QTest::newRow("character set") << "[LZ]ib" << QStringList{"3", "4"};
    QTest::newRow("no match") << "quest" << QStringList{};
}

void TestProxyModel::filter()
{
    QFETCH(QString, search);
    ProxyStack stack({
        {"1", "Map Pins", "1", "1"},
        {"2", "minimap", "1", "1"},
        {"3", "LibMAP", "1", "1"},
        {"4", "Lib of the Map", "1", "1"},
        {"5", "Combat Metrics", "1", "1"},
    });
    stack.proxy->sort(0, Qt::AscendingOrder);

    stack.proxy->setSearchText(search);
    QStringList folders = stack.folders();
    folders.sort();
    QTEST(folders, "visible");
}

void TestProxyModel::searchMatchesWildcard_data()
{
    QTest::addColumn<QString>("search");

    for (const char *search : {"map",    "MAP",  "lib*map", "map*lib", "l*B*m*P",
                               "*map",   "lib*", "**",      "*",       "m?p",
                               "[LZ]ib", "i",    "I",       "ss",      "\u03c3\u03b1\u03c2",
                               ".",      "+",    "\\",      "(x)",     "]",
                               "a b",    "^lib", "map$",    "\u00e4"}) {
        QTest::newRow(search) << QString::fromUtf8(search);
    }
}

// The search box's own matching gives the rows a wildcard pattern matches, for
// plain ASCII, wildcards, the regular expressions' own characters and letters beyond ASCII.
void TestProxyModel::searchMatchesWildcard()
{
    QFETCH(QString, search);
    ProxyStack stack({
        {"1", "Map Pins", "1", "1"},
        {"2", "LibMAP", "1", "1"},
        {"3", "Lib of the Map", "1", "1"},
        {"4", "\u00c4rger \u00fcber Maps", "1", "1"},
        {"5", "\u0130stanbul Guide", "1", "1"},
        {"6", "Stra\u00dfe", "1", "1"},
        {"7", "\u03a3\u0391\u03a3 Tools", "1", "1"},
        {"8", "A+B (x) back\\slash [tag]", "1", "1"},
        {"9", "dot.name ^lib map$", "1", "1"},
        {"10", "STRASSE", "1", "1"},
    });
    stack.proxy->sort(0, Qt::AscendingOrder);

    stack.proxy->setSearchText(search);
    QCOMPARE(stack.folders(), stack.expectedFolders(search));
}

void TestProxyModel::searchThenClearKeepsOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("order");

    QTest::newRow("no locale") << QString() << int(Qt::AscendingOrder);
    QTest::newRow("no locale, descending") << QString() << int(Qt::DescendingOrder);
    QTest::newRow("German") << "de_DE" << int(Qt::AscendingOrder);
}

// Typing into the search box and clearing it leaves the rows in the order a sort gives: updates
// first, titles as the language orders them, equal titles in the list's order.
void TestProxyModel::searchThenClearKeepsOrder()
{
    QFETCH(QString, locale);
    QFETCH(int, order);
    // The proxy takes the language when made, the expected order when worked out.
    const DefaultLocale language(locale);
    ProxyStack stack({
        {"a", "apple Map", "1", "1"},
        {"z", "Zebra map", "1", "2"},
        {"e", "\u00c4pfel Map", "1", "1"},
        {"b", "Bogen", "1", "1"},
        {"s1", "Same", "1", "1"},
        {"s2", "same", "1", "1"},
        {"m", "minimap", "1", "2"},
        {"u", "\u00fcber Map", "1", "1"},
    });
    stack.proxy->sort(0, static_cast<Qt::SortOrder>(order));

    for (const char *search : {"m", "ma", "map", "lib*map", "b", ""}) {
        stack.proxy->setSearchText(search);
        QCOMPARE(stack.folders(), stack.expectedFolders(search));
    }
    QCOMPARE(stack.folders().size(), 8);
}

// Rows whose update state changes while a search is applied move to their new places.
void TestProxyModel::changedRowsResorted()
{
    ProxyStack stack({
        {"a", "Alpha", "1", "1"},
        {"b", "Beta", "1", "1"},
        {"c", "Combat", "1", "1"},
        {"d", "Delta", "1", "1"},
    });
    stack.proxy->sort(0, Qt::AscendingOrder);
    stack.proxy->setSearchText("a");
    QCOMPARE(stack.folders(), (QStringList{"a", "b", "c", "d"}));

    // Older manifests: the catalogue now has updates for them.
    stack.fixture.addAddon("c", "Combat", "0.9");
    stack.fixture.addAddon("d", "Delta", "0.9");
    stack.model->scanInstalledAddons();
    QVERIFY(waitForScan(stack.model));
    QCOMPARE(stack.folders(), (QStringList{"c", "d", "a", "b"}));
    stack.proxy->setSearchText(QString());
    QCOMPARE(stack.folders(), (QStringList{"c", "d", "a", "b"}));
    QCOMPARE(stack.folders(), stack.expectedFolders(QString()));
}

void TestProxyModel::sourceChangesDuringSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("locale");

    QTest::newRow("no search") << QString() << int(Qt::AscendingOrder) << QString();
    QTest::newRow("search") << "map" << int(Qt::AscendingOrder) << QString();
    QTest::newRow("search, descending") << "map" << int(Qt::DescendingOrder) << QString();
    QTest::newRow("search, German") << "map" << int(Qt::AscendingOrder) << "de_DE";
    QTest::newRow("search that hides all") << "zzz" << int(Qt::AscendingOrder) << QString();
}

// Addons installed, removed, renamed and given an update while a search is applied take their
// places among the rows, shown or not: the search's rows and, once it is cleared, the whole list
// are in the order a sort gives.
void TestProxyModel::sourceChangesDuringSearch()
{
    QFETCH(QString, search);
    QFETCH(int, order);
    QFETCH(QString, locale);
    const DefaultLocale language(locale);
    ProxyStack stack(
        {
            {"a", "apple Map", "1", "1"},
            {"b", "Bogen", "1", "1"},
            {"e", "\u00c4pfel Map", "1", "1"},
            {"m", "minimap", "1", "2"},
            {"q", "Quest", "1", "1"},
            {"s1", "Same Map", "1", "1"},
            {"s2", "same map", "1", "1"},
            {"u", "\u00fcber Map", "1", "1"},
            {"z", "Zebra map", "1", "2"},
        },
        {{"n1", "New Map", "1", "1"}, {"n2", "Quest Log", "1", "1"}, {"n3", "Same MAP", "1", "1"}});
    stack.proxy->sort(0, static_cast<Qt::SortOrder>(order));
    stack.proxy->setSearchText(search);
    QCOMPARE(stack.folders(), stack.expectedFolders(search));

    stack.fixture.addAddon("n1", "New Map", "1");
    stack.fixture.addAddon("n2", "Quest Log", "1");
    stack.fixture.addAddon("n3", "Same MAP", "1");
    QVERIFY(QDir(stack.fixture.addonsPath() + "/b").removeRecursively());
    QVERIFY(QDir(stack.fixture.addonsPath() + "/e").removeRecursively());
    stack.fixture.addAddon("a", "Apple", "1");
    stack.fixture.addAddon("q", "Quest Map", "1");
    stack.fixture.addAddon("u", "\u00fcber Map", "0.9");
    stack.rescan();
    QCOMPARE(stack.folders(), stack.expectedFolders(search));

    stack.proxy->setSearchText(QString());
    QCOMPARE(stack.folders(), stack.expectedFolders(QString()));
    QCOMPARE(stack.folders().size(), 10);
}

// The current row stays on its addon while the search shows it, and is given up once it hides it.
void TestProxyModel::currentRowFollowsItsAddon()
{
    ProxyStack stack({
        {"a", "Alpha", "1", "1"},
        {"c", "Combat Map", "1", "1"},
        {"m", "minimap", "1", "1"},
        {"p", "Map Pins", "1", "2"},
        {"z", "Zone", "1", "1"},
    });
    stack.proxy->sort(0, Qt::AscendingOrder);
    stack.makeCurrent("m");
    stack.view.selectionModel()->select(stack.view.currentIndex(), QItemSelectionModel::Select);

    for (const char *search : {"m", "mini", "map", ""}) {
        stack.proxy->setSearchText(search);
        QCOMPARE(stack.currentFolder(), QString("m"));
        const QModelIndexList selected = stack.view.selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first(), stack.view.currentIndex());
    }
    stack.proxy->setSearchText("combat");
    QVERIFY(!stack.view.currentIndex().isValid());
    QVERIFY(stack.view.selectionModel()->selectedIndexes().isEmpty());
}

// An addon that goes while it is the current row hands that over to the next row, as a view does
// for any row removed from its model.
void TestProxyModel::removedCurrentRowGivesWayToNextRow()
{
    ProxyStack stack({
        {"a", "Alpha", "1", "1"},
        {"b", "Beta", "1", "1"},
        {"c", "Combat", "1", "1"},
        {"d", "Delta", "1", "1"},
    });
    stack.proxy->sort(0, Qt::AscendingOrder);
    stack.proxy->setSearchText("a");
    stack.makeCurrent("c");

    QVERIFY(QDir(stack.fixture.addonsPath() + "/c").removeRecursively());
    stack.rescan();
    QCOMPARE(stack.folders(), (QStringList{"a", "b", "d"}));
    QCOMPARE(stack.currentFolder(), QString("d"));
}

namespace {
// The titles a proxy over a plain list of titles shows: sorted as the language orders them
// ignoring case, equal ones in the list's order, and of them those the pattern matches.
QStringList sortedMatches(const QStringList &titles, const QString &wildcard)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList sorted = titles;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString &left, const QString &right) {
        return collator.compare(left, right) < 0;
    });
    const QRegExp pattern(wildcard, Qt::CaseInsensitive, QRegExp::Wildcard);
    return sorted.filter(pattern);
}

QStringList titlesOf(const QAbstractItemModel *model)
{
    QStringList titles;
    for (int row = 0; row < model->rowCount(); ++row) {
        titles << model->index(row, 0).data().toString();
    }
    return titles;
}
} // namespace

// Over a source other than the list, sorted by its texts, the proxy follows every kind of
// change that source makes while a search is applied: rows changed, inserted, removed, moved,
// sorted by the source itself and all replaced, and the source going.
void TestProxyModel::otherSourceFollowsItsChanges()
{
    auto *source = new QStringListModel({"Map Pins", "Bank", "minimap", "Alpha Map", "Zone"});
    QAddonProxyModel proxy(nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source);
    proxy.sort(0, Qt::AscendingOrder);
    proxy.setSearchText("map");
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), "map"));

    QVERIFY(source->setData(source->index(1), "Bank Map"));
    QVERIFY(source->setData(source->index(2), "Mini"));
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), "map"));
    QVERIFY(source->insertRows(1, 2));
    QVERIFY(source->setData(source->index(1), "Cave Map"));
    QVERIFY(source->setData(source->index(2), "Dungeon"));
    QVERIFY(source->removeRows(4, 1));
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), "map"));
    QVERIFY(source->moveRows(QModelIndex(), 0, 2, QModelIndex(), 5));
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), "map"));
    source->sort(0, Qt::DescendingOrder);
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), "map"));
    source->setStringList({"World Map", "Atlas", "Area Map"});
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), "map"));
    proxy.setSearchText(QString());
    QCOMPARE(titlesOf(&proxy), sortedMatches(source->stringList(), QString()));

    delete source;
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.sourceModel());
}

// The stack holds a QTreeView, which needs a full QApplication.
QTEST_MAIN(TestProxyModel)
#include "TestProxyModel.moc"
