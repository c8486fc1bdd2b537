// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueBodies.h"
#include "TreeCatalogue.h"
#include "model/CatalogueCopy.h"

#include <QtTest>

class TestCatalogueReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheTreeDid_data();
    void readsAsTheTreeDid();
    void generatedCatalogueIsReadWhole();
};

void TestCatalogueReader::readsAsTheTreeDid_data()
{
    QTest::addColumn<QByteArray>("body");
    for (const CatalogueBodies::Body &body : CatalogueBodies::all()) {
        QTest::newRow(body.name.constData()) << body.bytes;
    }
}

// Field by field, null and empty apart, and the same documents refused.
void TestCatalogueReader::readsAsTheTreeDid()
{
    QFETCH(QByteArray, body);
    const CatalogueCopy expected = TreeCatalogue::fromJson(body);
    const CatalogueCopy read = CatalogueCopy::fromJson(body);
    const QString difference = TreeCatalogue::firstDifference(expected, read);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The comparison above holds for a reader that refuses everything; this one must not.
void TestCatalogueReader::generatedCatalogueIsReadWhole()
{
    const CatalogueCopy read = CatalogueCopy::fromJson(CatalogueBodies::realistic(200));
    QVERIFY(read.valid);
    QCOMPARE(read.entries.size(), 200);
    QCOMPARE(read.entries.last().uid(), QString("1199"));
    QCOMPARE(read.entries.last().addonDir(), QString("Addon199"));
}

QTEST_GUILESS_MAIN(TestCatalogueReader)
#include "TestCatalogueReader.moc"
