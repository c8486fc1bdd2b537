// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"
#include "WindowFixture.h"
#include "app/Constants.h"
#include "net/NetworkErrors.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QSslSocket>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// The catalogue entry's page is info1234-ExampleAddon.html, and the install asks for the archive
// under dl1234 with the same name. The failure has to be placed on exactly this path, or the
// archive rows would meet no prepared answer.
const QString archivePath = QStringLiteral("/downloads/dl1234/ExampleAddon.zip");
// An upper limit only: the waits end as soon as their condition holds. It must stay well above the
// 500 ms timeout of the stall rows.
const int waitMs = 20000;

// The box of a failed catalogue request at start, without a cached copy.
QString catalogueBox(const QString &reason)
{
    return "Could not download the addon catalogue: " + reason
        + ". The list shows the addons found on disk and will be completed once the catalogue can be "
          "downloaded.";
}

QString archiveBox(const QString &reason)
{
    return "Could not install Example Addon: " + reason + '.';
}

QString descriptionPane(const QString &reason)
{
    // Alpha is fixed here because it is the row the window selects by itself at start.
    return "Could not download the description of Alpha: " + reason + '.';
}

// A base address with nothing listening behind it: the port of a server that has ended.
QString refusingBaseUrl()
{
    // The server is local, so it ends on return, after its address has been read. A failed start
    // gives an empty string, which failureText() checks before using it.
    CatalogueServer gone;
    return gone.start() ? gone.baseUrl() : QString();
}

QString remotePart(const MainWindow &window)
{
    // Takes the one line below the heading. Without the heading the result is "no remote part",
    // which also ends the wait for the loading text, so the comparison after it fails with a
    // readable value.
    const QStringList lines = window.findChild<QTextBrowser *>("descriptionView")->toPlainText().split('\n');
    const int heading = lines.indexOf("Remote Description");
    return heading < 0 ? QString("no remote part") : lines.value(heading + 1);
}
} // namespace

// Each failure of the network, for each thing the program downloads, ends in a text that names
// what failed and says why in a player's words.
class TestNetworkFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failureText_data();
    void failureText();
};

void TestNetworkFailures::initTestCase()
{
    // The redirect rows need an https server. A failure here skips the whole class instead of
    // letting those rows fail with a misleading text.
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
}

void TestNetworkFailures::init()
{
    // History and prepared answers are static and outlive a row, so each row starts by emptying
    // them.
    MessageBox::clearHistory();
    MessageBox::clearNextAnswers();
}

void TestNetworkFailures::cleanup()
{
    // The stall rows lower this global timeout to 500 ms. Restoring it here, not at the end of the
    // test, also covers a row that stopped at a failed check.
    setTransferTimeoutMs(30000);
    MessageBox::clearNextAnswers();
}

void TestNetworkFailures::failureText_data()
{
    // The first two columns steer the set-up in failureText(); the third is the complete text the
    // player must see.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");

    const QString refused = QStringLiteral("the connection was refused");
    const QString notFound = QStringLiteral("the server answered 404");
    // The 0.5 s is the 500 ms that failureText() sets for the stall rows. Change both together.
    const QString stalled = QStringLiteral("the service did not answer within 0.5 s");
    const QString insecure
        = QStringLiteral("the server sent it on to an unencrypted address, which was refused");

    QTest::newRow("catalogue, refused") << "catalogue"
                                        << "refused" << catalogueBox(refused);
    QTest::newRow("catalogue, 404") << "catalogue"
                                    << "404" << catalogueBox(notFound);
    QTest::newRow("catalogue, stall") << "catalogue"
                                      << "stall" << catalogueBox(stalled);
    QTest::newRow("catalogue, https to http") << "catalogue"
                                              << "redirect" << catalogueBox(insecure);
    // A refused description means the service is gone, which the pane says as such.
    QTest::newRow("description, refused") << "description"
                                          << "refused"
                                          << "Description not available offline.";
    QTest::newRow("description, 404") << "description"
                                      << "404" << descriptionPane(notFound);
    QTest::newRow("description, stall") << "description"
                                        << "stall" << descriptionPane(stalled);
    QTest::newRow("description, https to http") << "description"
                                                << "redirect" << descriptionPane(insecure);
    QTest::newRow("archive, refused") << "archive"
                                      << "refused" << archiveBox(refused);
    QTest::newRow("archive, 404") << "archive"
                                  << "404" << archiveBox(notFound);
    QTest::newRow("archive, stall") << "archive"
                                    << "stall" << archiveBox(stalled);
    QTest::newRow("archive, https to http") << "archive"
                                            << "redirect" << archiveBox(insecure);
}

// Only the target's own address fails; everything else comes from the fixture's working server.
void TestNetworkFailures::failureText()
{
    QFETCH(QString, target);
    QFETCH(QString, failure);
    QFETCH(QString, text);
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    // A step down from https to http needs an encrypted server to start from; plain is the
    // unencrypted one it points to.
    CatalogueServer faulty(failure == "redirect" ? CatalogueServer::Https : CatalogueServer::Http);
    CatalogueServer plain;
    QVERIFY(faulty.start());
    QVERIFY(plain.start());
    // The client has to get through the TLS handshake before it can receive the redirect at all.
    faulty.trustCertificate();
    // For "refused" the faulty server still runs, but no address leads to it.
    const QString base = failure == "refused" ? refusingBaseUrl() : faulty.baseUrl();
    QVERIFY(!base.isEmpty());

    const QString path = target == "catalogue" ? WindowFixture::catalogueListPath()
        : target == "description"              ? WindowFixture::detailsPath("1")
                                               : archivePath;
    // "refused" needs no branch, since its base address alone brings the failure about.
    if (failure == "404") {
        faulty.serveStatus(path, 404);
    } else if (failure == "stall") {
        faulty.serveStall(path);
        // The timeout has to be lowered before the window sends its first request.
        setTransferTimeoutMs(500);
    } else if (failure == "redirect") {
        faulty.serveRedirect(path, plain.url(path));
    }
    // The archive needs no branch here: its address comes from the UIFileInfoURL set below.
    if (target == "catalogue") {
        setCatalogueBaseUrl(base);
    } else if (target == "description") {
        // The prefix is a global that holds the fixture server's address by now, so only the host
        // part is exchanged and the path stays.
        fileDetailsUrlPrefix.replace(fixture.server.baseUrl(), base);
    }

    fixture.addons.addAddon("Alpha", "Alpha", "1.0");
    QJsonObject example = AddonFixture::entry("1234", "ExampleAddon", "Example Addon", "2");
    example.insert("UIFileInfoURL", base + "/downloads/info1234-ExampleAddon.html");
    // Alpha has the same version on disk and in the catalogue, while Example Addon is only in the
    // catalogue and can therefore be installed.
    fixture.serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0"), example});
    if (target == "catalogue") {
        // The catalogue is requested at start, so the answer to its failure box must be ready
        // before the window exists.
        MessageBox::setNextAnswer(QMessageBox::Ok);
    }
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);

    if (target == "description") {
        // The window shows the first row, Alpha, whose remote part is asked for at once.
        QTRY_VERIFY_WITH_TIMEOUT(remotePart(*window) != "Loading the description...", waitMs);
        QCOMPARE(remotePart(*window), text);
        // A missing description is told in the pane alone, without a box to click away.
        QVERIFY(MessageBox::history().isEmpty());
        // No request at the plain server proves that the redirect was refused and not followed.
        QCOMPARE(plain.requestCount(path), 0);
        return;
    }
    if (target == "archive") {
        window->findChild<QToolButton *>("findMoreButton")->click();
        QVERIFY(WindowFixture::selectTitle(*window, "Example Addon"));
        // Answers are used in order: Yes to the install question, Ok to the failure box. Both must
        // be ready before the action is triggered.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        WindowFixture::contextAction(*window, "Install")->trigger();
    }
    // An archive row shows the question and then the failure, a catalogue row just the failure. In
    // both cases the last box is the one to check.
    const int boxes = target == "archive" ? 2 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(MessageBox::history().size(), boxes, waitMs);
    const MessageBox::Record box = MessageBox::history().last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Fatal"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(plain.requestCount(path), 0);
}

QTEST_MAIN(TestNetworkFailures)
#include "TestNetworkFailures.moc"
