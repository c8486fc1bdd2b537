// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/RowMerge.h"

#include <QtTest>

namespace {
// "B*" is row B with other data than "B"; "b" is B in the available list.
ItemData rowOf(const QString &text)
{
    // The first letter in upper case names the folder, and its case sets the status. "B*" gives
    // folder B, Installed, while "b" gives folder B, NotInstalled. The title keeps the whole text
    // so that textsOf can read it back. The text must not be empty, since at(0) needs a character.
    ItemData item;
    item.folderName = text.left(1).toUpper();
    item.status = text.at(0).isLower() ? ItemData::NotInstalled : ItemData::Installed;
    item.title = text;
    return item;
}

QList<ItemData> rowsOf(const QString &texts)
{
    // Skipping empty parts turns "" into an empty list and keeps empty texts away from rowOf.
    QList<ItemData> rows;
    for (const QString &text : texts.split(' ', Qt::SkipEmptyParts)) {
        rows.append(rowOf(text));
    }
    return rows;
}

QString textsOf(const QList<ItemData> &rows)
{
    QStringList texts;
    for (const ItemData &row : rows) {
        texts << row.title;
    }
    return texts.join(' ');
}

// Carries out every step as the model does, and names each as the model's signals would.
QStringList mergeAll(QList<ItemData> &shown, const QString &target, int limit)
{
    RowMerge merge;
    // The merge compares the target with the rows as they stand now, so from here on only its own
    // steps may alter shown.
    merge.start(rowsOf(target).toVector(), shown, nullptr);
    QStringList steps;
    for (;;) {
        const RowMerge::Step step = merge.next(shown, limit);
        // Last is inclusive: first 1 and count 2 cover rows 1 and 2.
        const int last = step.first + step.count - 1;
        switch (step.kind) {
        case RowMerge::Step::Finished:
            return steps;
        case RowMerge::Step::Pending:
            // Nothing to carry out yet, so the loop just asks for the next step.
            break;
        case RowMerge::Step::Change:
            for (int row = step.first; row <= last; ++row) {
                shown[row] = merge.row(row);
            }
            steps << QStringLiteral("changed %1-%2").arg(step.first).arg(last);
            break;
        case RowMerge::Step::Remove:
            // erase takes a half-open range, hence the extra 1.
            shown.erase(shown.begin() + step.first, shown.begin() + last + 1);
            steps << QStringLiteral("removed %1-%2").arg(step.first).arg(last);
            break;
        case RowMerge::Step::Insert:
            // Ascending order matters: each row goes in behind the one before it and lands on its
            // target index.
            for (int row = step.first; row <= last; ++row) {
                shown.insert(row, merge.row(row));
            }
            steps << QStringLiteral("inserted %1-%2").arg(step.first).arg(last);
            break;
        }
        // Ends a merge that keeps naming changes, so that the step lists differ and the test fails
        // instead of looping on.
        if (steps.size() > 100) {
            return steps;
        }
    }
}
} // namespace

class TestRowMerge : public QObject
{
    Q_OBJECT

private slots:
    void reachesTheTarget_data();
    void reachesTheTarget();
};

void TestRowMerge::reachesTheTarget_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("same rows") << "A B C"
                               << "A B C" << 200 << QStringList();
    QTest::newRow("first fill") << ""
                                << "A B C" << 200 << QStringList{"inserted 0-2"};
    QTest::newRow("first fill, in slices") << ""
                                           << "A B C" << 2 << QStringList{"inserted 0-1", "inserted 2-2"};
    QTest::newRow("all gone") << "A B C"
                              << "" << 200 << QStringList{"removed 0-2"};
    // C goes in at 1 (A C B D E), B goes from 2 (A C D E), then D at 2 takes its new data.
    QTest::newRow("one new, one gone, one changed")
        << "A B D E"
        << "A C D* E" << 200 << QStringList{"inserted 1-1", "removed 2-2", "changed 2-2"};
    QTest::newRow("changes in one run") << "A B C"
                                        << "A* B* C" << 200 << QStringList{"changed 0-1"};
    QTest::newRow("changes in slices") << "A B C"
                                       << "A* B* C*" << 2 << QStringList{"changed 0-1", "changed 2-2"};
    // Only C moves: removing row 0 leaves A B, and C goes in again at 2.
    QTest::newRow("out of order") << "C A B"
                                  << "A B C" << 200 << QStringList{"removed 0-0", "inserted 2-2"};
    QTest::newRow("reversed") << "C B A"
                              << "A B C" << 200 << QStringList{"removed 0-1", "inserted 1-2"};
    // Same folders but another status, so the rows are replaced and not changed in place.
    QTest::newRow("available to installed") << "a b"
                                            << "A B" << 200 << QStringList{"inserted 0-1", "removed 2-3"};
    // The shown A serves the first A of the target, and the second one counts as a new row.
    QTest::newRow("one folder twice") << "A"
                                      << "A A* B" << 200 << QStringList{"inserted 1-2"};
}

void TestRowMerge::reachesTheTarget()
{
    QFETCH(QString, shown);
    QFETCH(QString, target);
    QFETCH(int, limit);
    // mergeAll edits this list in place, which is why its steps are compared before the final
    // rows.
    QList<ItemData> rows = rowsOf(shown);
    QTEST(mergeAll(rows, target, limit), "steps");
    QCOMPARE(textsOf(rows), target);
}

QTEST_MAIN(TestRowMerge)
#include "TestRowMerge.moc"
