// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// What keeps an instance from starting: another one that runs with the same settings, nothing
// else. The guard is taken in this process; TestInstanceGuard starts real instances.
class TestInstanceGuardScope : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void guardGoesBySettingsAlone_data();
    void guardGoesBySettingsAlone();

private:
    QTemporaryDir settings;
    QTemporaryDir tmp;
};

void TestInstanceGuardScope::initTestCase()
{
    QVERIFY(settings.isValid() && tmp.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Keys of System V objects are made from files in the temporary folder: this one's alone.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
}

void TestInstanceGuardScope::guardGoesBySettingsAlone_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("starts");

    QTest::newRow("nothing else") << "" << true;
    QTest::newRow("an instance with the same settings") << "guard" << false;
    QTest::newRow("the lock of an instance that was killed") << "ended lock" << true;
    // System V keys take 16 bits of a file's inode, so a segment of another program, or of an
    // instance with other settings, can carry any key.
    QTest::newRow("a shared-memory segment under the program's name") << "segment" << true;
}

void TestInstanceGuardScope::guardGoesBySettingsAlone()
{
    QFETCH(QString, other);
    QFETCH(bool, starts);
    const QString lockPath = settings.filePath("orvane/instance.lock");
    QVERIFY(QDir().mkpath(settings.filePath("orvane")));
    std::unique_ptr<InstanceGuard> running;
    QSharedMemory segment(QStringLiteral("orvane_shared_mem"));
    if (other == "guard") {
        running = std::make_unique<InstanceGuard>();
        QVERIFY(running->acquire());
    } else if (other == "ended lock") {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write("99999999\norvane\n\n") > 0);
    } else if (other == "segment") {
        // Another program's segment may hold the key already; that is the case to show too.
        QVERIFY2(segment.create(1) || segment.attach(), qPrintable(segment.errorString()));
    }

    InstanceGuard guard;
    QCOMPARE(guard.acquire(), starts);
}

QTEST_GUILESS_MAIN(TestInstanceGuardScope)
#include "TestInstanceGuardScope.moc"
