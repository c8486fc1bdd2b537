#include "ModalAnswerer.h"
#include "OperationsHarness.h"
#include "model/QAddonListModel.h"
#include "ui/MessageBox.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using H = OperationsHarness;

const QString addon = QStringLiteral("ExampleAddon");

void installAddon(H &harness)
{
    harness.fixture.addAddon(addon, "Example Addon", "1");
    H::writeFile(harness.addonDir(addon) + "/.hidden", "h");
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});
}

void uninstallSelected(H &harness)
{
    QVERIFY(harness.select(addon));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    harness.model->uninstallAddonClicked();
}
} // namespace

class TestUninstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void onlyYesDeletes_data();
    void onlyYesDeletes();
    void missingFolderIsNoError();
    void removesOnlyTheAddonFolder();
    void linkedFolderLosesOnlyTheLink();
};

void TestUninstall::init()
{
    MessageBox::clearNextAnswers();
    MessageBox::clearHistory();
}

void TestUninstall::onlyYesDeletes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    // The real box, closed with the Escape key.
    QTest::newRow("Escape") << int(QMessageBox::Escape) << false;
}

void TestUninstall::onlyYesDeletes()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    H harness;
    installAddon(harness);
    QVERIFY(harness.select(addon));
    ModalAnswerer escape([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
    if (answer != QMessageBox::Escape) {
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    }

    harness.model->uninstallAddonClicked();

    QCOMPARE(escape.answered(), answer == QMessageBox::Escape);
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().first().title, QString("Info"));
    QCOMPARE(MessageBox::history().first().text,
             QString("Do you really want to delete this addon: Example Addon?"));
    QCOMPARE(QFileInfo::exists(harness.addonDir(addon)), !deleted);
}

void TestUninstall::missingFolderIsNoError()
{
    H harness;
    installAddon(harness);
    QVERIFY(QDir(harness.addonDir(addon)).removeRecursively());

    uninstallSelected(harness);

    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY(H::entries(harness.fixture.addonsPath()).isEmpty());
}

void TestUninstall::removesOnlyTheAddonFolder()
{
    H harness;
    QTemporaryDir outside;
    H::writeFile(outside.filePath("keep.lua"), "k");
    harness.fixture.addAddon(addon, "Example Addon", "1");
    QVERIFY(QFile::link(outside.path(), harness.addonDir(addon) + "/linked"));
    H::writeFile(harness.addonDir("ExampleAddonLib") + "/lib.lua", "lib");
    H::writeFile(harness.backupEntry("ExampleAddon.tgz"), "backup");
    H::writeFile(harness.savedVarsPath() + "/ExampleAddon.lua", "saved");
    QJsonObject entry = AddonFixture::entry("1", addon, "Example Addon", "1");
    entry.insert("UIDir", QJsonArray{addon, "ExampleAddonLib"});
    harness.scan({entry});

    uninstallSelected(harness);

    QCOMPARE(H::entries(harness.fixture.addonsPath()), QStringList{"ExampleAddonLib"});
    QCOMPARE(H::tree(outside.path()), QStringList{"keep.lua=k"});
    QCOMPARE(H::entries(harness.fixture.backupPath()), QStringList{"ExampleAddon.tgz"});
    QVERIFY(QFileInfo::exists(harness.savedVarsPath() + "/ExampleAddon.lua"));
}

void TestUninstall::linkedFolderLosesOnlyTheLink()
{
    H harness;
    QTemporaryDir workCopy;
    H::writeFile(workCopy.filePath(addon + ".txt"), AddonFixture::manifest("Example Addon", "1"));
    H::writeFile(workCopy.filePath("main.lua"), "mine");
    QVERIFY(QFile::link(workCopy.path(), harness.addonDir(addon)));
    harness.scan({AddonFixture::entry("1", addon, "Example Addon", "1")});

    uninstallSelected(harness);

    QVERIFY(H::entries(harness.fixture.addonsPath()).isEmpty());
    QCOMPARE(H::tree(workCopy.path()),
             (QStringList{addon + ".txt=" + QString::fromUtf8(AddonFixture::manifest("Example Addon", "1")),
                          "main.lua=mine"}));
}

QTEST_MAIN(TestUninstall)
#include "TestUninstall.moc"
