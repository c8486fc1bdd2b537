// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModalAnswerer.h"
#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QScreen>
#include <QtTest>

namespace {
using H = OperationsHarness;

const QString addon = QStringLiteral("ExampleAddon");

QJsonObject catalogueEntry()
{
    return AddonFixture::entry("1", addon, "Example Addon", "2");
}

void installAddon(H &harness)
{
    harness.fixture.addAddon(addon, "Example Addon", "1");
    H::writeFile(harness.addonDir(addon) + "/main.lua", "current");
    harness.scan({catalogueEntry()});
}

// A plain copy in the backup folder, an hour old.
void addBackup(H &harness)
{
    H::writeFile(harness.backupEntry(addon + '/' + addon + ".txt"),
                 AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(harness.backupEntry(addon + "/main.lua"), "backed");
}
} // namespace

class TestQuestionDefaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enterKeepsWhatCannotBeUndone_data();
    void enterKeepsWhatCannotBeUndone();
};

void TestQuestionDefaults::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestQuestionDefaults::enterKeepsWhatCannotBeUndone_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("defaultButton");

    QTest::newRow("uninstall") << "uninstall" << int(QMessageBox::No);
    QTest::newRow("restore") << "restore" << int(QMessageBox::No);
    QTest::newRow("restore over saved settings") << "restore saved" << int(QMessageBox::No);
    QTest::newRow("move a folder aside") << "move aside" << int(QMessageBox::No);
    // Undone by the next step, or backed up first: the style's default, Yes.
    QTest::newRow("backup") << "backup" << int(QMessageBox::NoButton);
    QTest::newRow("update") << "update" << int(QMessageBox::NoButton);
}

// The real box: Enter on a question that deletes or replaces files with nothing behind them
// answers No, and the files stay as they were.
void TestQuestionDefaults::enterKeepsWhatCannotBeUndone()
{
    QFETCH(QString, question);
    QFETCH(int, defaultButton);
    H harness;
    void (QAddonListModel::*clicked)(const QModelIndex &) = &QAddonListModel::restoreAddonClicked;
    if (question == "move aside") {
        H::writeFile(harness.addonDir(addon) + "/thesis.odt", "years of work");
        harness.listAvailable({catalogueEntry()});
        QVERIFY(harness.selectRow(0));
        clicked = &QAddonListModel::reinstallAddonClicked;
    } else {
        if (question == "restore saved") {
            harness.setSetting("backupSaved", true);
            H::writeFile(harness.backupEntry("SavedVariables/" + addon + ".lua"), "backed");
            H::writeFile(harness.savedVarsPath() + '/' + addon + ".lua", "current");
        }
        installAddon(harness);
        addBackup(harness);
        QVERIFY(harness.select(addon));
        if (question == "uninstall") {
            clicked = &QAddonListModel::uninstallAddonClicked;
        } else if (question == "backup") {
            clicked = &QAddonListModel::backupAddonClicked;
        } else if (question == "update") {
            clicked = &QAddonListModel::reinstallAddonClicked;
        }
    }
    const QStringList before = H::tree(harness.fixture.addonsPath());
    QString optionShown;
    int optionWidth = 0;
    // Enter only where it keeps the files; elsewhere it would start the job, so Escape.
    const Qt::Key key = defaultButton == QMessageBox::No ? Qt::Key_Return : Qt::Key_Escape;
    ModalAnswerer answerer([&](QWidget *box) {
        if (const QCheckBox *check = static_cast<QMessageBox *>(box)->checkBox()) {
            optionShown = check->text();
            optionWidth = check->sizeHint().width();
        }
        QTest::keyClick(box, key);
    });

    (harness.model->*clicked)(harness.selected());
    QVERIFY(harness.waitForOperations());

    QVERIFY(answerer.answered());
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(int(MessageBox::history().first().defaultButton), defaultButton);
    QCOMPARE(MessageBox::history().first().answer, QMessageBox::No);
    QCOMPARE(H::tree(harness.fixture.addonsPath()), before);
    if (question == "restore saved") {
        // The tick box's long text is broken into lines that fit the screen, whole.
        QVERIFY(optionShown.contains('\n'));
        QCOMPARE(QString(optionShown).replace('\n', ' '), MessageBox::history().first().option);
        QVERIFY(optionWidth < QGuiApplication::primaryScreen()->availableGeometry().width() / 2);
        QCOMPARE(H::tree(harness.savedVarsPath()), QStringList{addon + ".lua=current"});
    }
}

QTEST_MAIN(TestQuestionDefaults)
#include "TestQuestionDefaults.moc"
