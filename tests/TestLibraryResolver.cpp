// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/AddonManifest.h"
#include "model/CataloguePoolBuilder.h"
#include "model/LibraryResolver.h"

#include <QtTest>

namespace {
// "uid:First,Further,..." for each entry.
QVector<CatalogueEntry> catalogueOf(const QStringList &lines)
{
    // Builds real catalogue entries from short lines. "7:Bundle,LibA,LibB" becomes uid 7 with
    // Bundle as its AddonDir, LibA and LibB as further folders, and the name "Title Bundle".
    CataloguePoolBuilder builder;
    for (const QString &line : lines) {
        // A fresh array for each line leaves the fields not set here as empty strings and carries
        // nothing over from the line before.
        std::array<QString, CataloguePool::FieldCount> texts;
        texts[CataloguePool::Uid] = line.section(':', 0, 0);
        QStringList folders = line.section(':', 1).split(',');
        // takeFirst() also removes the element, so the list handed to append() holds just the
        // further folders. It is safe on a line without folders, since split() then still returns
        // one empty string.
        texts[CataloguePool::AddonDir] = folders.takeFirst();
        texts[CataloguePool::Name] = "Title " + texts[CataloguePool::AddonDir];
        builder.append(texts, folders);
    }
    return builder.finish();
}

// "Name=AddOnVersion" or "Name=AddOnVersion:DependsOn value" for each addon the game loads.
QHash<QString, PresentAddon> presentOf(const QStringList &lines)
{
    QHash<QString, PresentAddon> present;
    for (const QString &line : lines) {
        // Cutting at the first "=" lets the dependency part contain more of them: "LibA=1:LibB>=2"
        // gives the name LibA, version 1 and the dependency text "LibB>=2".
        const QString name = line.section('=', 0, 0);
        const QString rest = line.section('=', 1);
        // The key goes through the resolver's own nameKey(), so the lookup does not hang on how a
        // row spells the name. A second line with the same key would replace the first.
        present.insert(LibraryResolver::nameKey(name),
                       {rest.section(':', 0, 0).toInt(), parseDependencyList(rest.section(':', 1))});
    }
    return present;
}

// Keeps the order of the entries, which makes the comparison in resolve() check the order of the
// plan as well as its content.
QStringList uidsOf(const QVector<CatalogueEntry> &entries)
{
    QStringList uids;
    for (const CatalogueEntry &entry : entries) {
        uids.append(entry.uid());
    }
    return uids;
}
} // namespace

// Checks the resolver on data held in memory: given a catalogue, the addons present and the wanted
// libraries, it must return the entries to fetch and the names no entry provides.
class TestLibraryResolver : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data();
    void resolve();
};

void TestLibraryResolver::resolve_data()
{
    QTest::addColumn<QStringList>("catalogue");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("wanted");
    // Names in this column are passed on as written, without nameKey(), so a row has to give them
    // in key form, as in "liba".
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("notFound");

    const QStringList libs{"1:LibA", "2:LibB"};
    QTest::newRow("found through a second UIDir element")
        << QStringList{"7:Bundle,LibA,LibB"} << QStringList{} << "LibB" << QStringList{} << QStringList{"7"}
        << QStringList{};
    // Entry 7 stands earlier in the catalogue and also contains LibA, but entry 1 has it as its
    // first folder and must be chosen regardless of position.
    QTest::newRow("first UIDir wins over a further one")
        << QStringList{"7:Bundle,LibA", "1:LibA"} << QStringList{} << "LibA" << QStringList{}
        << QStringList{"1"} << QStringList{};
    QTest::newRow("case ignored") << libs << QStringList{} << "liba" << QStringList{} << QStringList{"1"}
                                  << QStringList{};
    QTest::newRow("present and new enough")
        << libs << QStringList{"LibA=3"} << "LibA>=3" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("present but too old is updated")
        << libs << QStringList{"LibA=2"} << "LibA>=3" << QStringList{} << QStringList{"1"} << QStringList{};
    // LibA 1 is older than the wanted 2, so entry 1 is planned. The dependencies of the copy
    // already present are followed as well, and the absent LibB adds entry 2 after it.
    QTest::newRow("a library needing another library")
        << libs << QStringList{"LibA=1:LibB"} << "LibA>=2" << QStringList{} << QStringList{"1", "2"}
        << QStringList{};
    // Each library is too old for the other. Resolving must end although LibB leads back to LibA,
    // and both entries must appear once.
    QTest::newRow("a cycle") << libs << QStringList{"LibA=1:LibB>=2", "LibB=1:LibA>=2"} << "LibA>=2"
                             << QStringList{} << QStringList{"1", "2"} << QStringList{};
    // LibX is wanted twice but reported once, and it does not stop LibA between the two from being
    // resolved.
    QTest::newRow("an unknown name") << libs << QStringList{} << "LibX LibA LibX" << QStringList{}
                                     << QStringList{"1"} << QStringList{"LibX"};
    QTest::newRow("a library needing an unknown name")
        << libs << QStringList{"LibA=1:LibY"} << "LibA>=2" << QStringList{} << QStringList{"1"}
        << QStringList{"LibY"};
    // Both names lead to entry 7, which must be planned a single time, or the same addon would be
    // fetched twice.
    QTest::newRow("two names of one entry")
        << QStringList{"7:Bundle,LibA,LibB"} << QStringList{} << "LibA LibB" << QStringList{}
        << QStringList{"7"} << QStringList{};
    // A skipped library is left out of the plan without being reported as not found, while LibB
    // beside it is planned as usual.
    QTest::newRow("an entry already on its way")
        << libs << QStringList{} << "LibA LibB" << QStringList{"liba"} << QStringList{"2"} << QStringList{};
}

void TestLibraryResolver::resolve()
{
    QFETCH(QStringList, catalogue);
    QFETCH(QStringList, present);
    QFETCH(QString, wanted);
    QFETCH(QStringList, skipped);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, notFound);

    // Held in a named local, so the entries live as long as the resolver built on them.
    const QVector<CatalogueEntry> catalogueEntries = catalogueOf(catalogue);
    const LibraryResolver resolver(catalogueEntries);
    const LibraryPlan plan = resolver.resolve(presentOf(present), parseDependencyList(wanted),
                                              QSet<QString>(skipped.cbegin(), skipped.cend()));

    // Both lists are compared element by element, so a right set in the wrong order fails too.
    QCOMPARE(uidsOf(plan.entries), entries);
    QCOMPARE(plan.notFound, notFound);
}

QTEST_GUILESS_MAIN(TestLibraryResolver)
#include "TestLibraryResolver.moc"
