// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FifoTrap.h"
#include "FileOpenWatch.h"
#include "ModalAnswerer.h"
#include "WindowFixture.h"
#include "model/QAddonListModel.h"
#include "ui/ListSelection.h"
#include "ui/MainWindow.h"
#include "ui/TerminalWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

namespace {
// Where an addon's author or an archive puts text that the program shows.
enum class Sink {
    // This and the next four are parts of the description pane and share showInPane, the default
    // branch in nothingIsRead.
    Link,
    LocalDescription,
    RemoteDescription,
    Version,
    Author,
    // For the confirmation and the tooltip the payload is the addon's title; for the terminal it
    // is both the command and its output.
    Confirmation,
    Tooltip,
    Terminal
};

// Serving the picture, building its address and counting its requests have to use the same path,
// or the count would stay at zero whatever the window did.
const QString picturePathOnServer = QStringLiteral("/x.png");

// The target of the document's first link; empty when it has none.
QString firstLinkTarget(const QTextDocument &document)
{
    // Walks the text blocks in order and the fragments within each, and stops at the first
    // fragment formatted as an anchor.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                return it.fragment().charFormat().anchorHref();
            }
        }
    }
    return {};
}

QByteArray manifest(const QString &title, const QString &version, const QString &author,
                    const QString &description)
{
    // All four values are filled in by one call, so a percent sign and digit inside a value is not
    // taken for a later placeholder, as it could be with chained calls.
    return QStringLiteral("## Title: %1\n## Version: %2\n## Author: %3\n## Description: %4\n\nmain.lua\n")
        .arg(title, version, author, description)
        .toUtf8();
}

// Bytes this process has read so far, from files, devices and sockets alike.
qint64 bytesRead()
{
    // The kernel's counter of bytes returned by read calls. The value -1 stands for "no figure",
    // and nothingIsRead fails on it, since without a figure the later bound would prove nothing.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) {
            // For a line such as "rchar: 4096" the first six characters are cut off and the blank
            // is trimmed, leaving 4096.
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

// The tooltip on screen, if any.
QLabel *shownToolTip()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // QTipLabel is a private class of Qt, so it can be recognised by its name alone. A tip
        // already hidden may still be in the list, hence the check for visibility.
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return qobject_cast<QLabel *>(widget);
        }
    }
    return nullptr;
}
} // namespace

// Lets the enum travel in a test data column, which stores its values as QVariant. The macro has
// to stand outside the namespace.
Q_DECLARE_METATYPE(Sink)

// Text from addon authors and archives may name files, devices and addresses as pictures, style
// sheets or links. Showing it must read none of them: a FIFO would hold the window for ever,
// /dev/zero would fill the memory. Values that are not descriptions show their literal text.
class TestHostileText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void nothingIsRead_data();
    void nothingIsRead();

private:
    void showInPane(Sink sink, const QString &payload);
    void showInConfirmation(const QString &payload);
    void showInToolTip(const QString &payload);
    void showInTerminal(const QString &payload);

    // Made in initTestCase, which Qt runs before the data function; that one needs the trap's path
    // for two of the payloads.
    std::unique_ptr<FifoTrap> trap;
    // Declared before the watch, so that the watch is destroyed first and the folder with the
    // picture afterwards.
    QTemporaryDir pictureDir;
    QString picturePath;
    std::unique_ptr<FileOpenWatch> pictureWatch;
    // Separate from the server inside the window fixture, and alive for the whole run, so its
    // request count covers nothing but this picture.
    CatalogueServer pictureServer;
};

void TestHostileText::initTestCase()
{
    trap = std::make_unique<FifoTrap>();
    QVERIFY(trap->isValid());

    QVERIFY(pictureDir.isValid());
    picturePath = pictureDir.filePath("picture.png");
    // A real picture that can be decoded: had it been broken, a window that tried to load it might
    // look the same as one that did not.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(picturePath));
    pictureWatch = std::make_unique<FileOpenWatch>(picturePath);
    QVERIFY(pictureWatch->isValid());

    QVERIFY(pictureServer.start());
    QFile file(picturePath);
    // This opens the picture while the watch is already running. It does no harm, because
    // nothingIsRead compares with the count it took at its start, not with zero.
    QVERIFY(file.open(QIODevice::ReadOnly));
    pictureServer.serve(picturePathOnServer, file.readAll(), "image/png");
}

void TestHostileText::cleanup()
{
    // Runs after each row. A tip still on screen would otherwise be found by shownToolTip in the
    // next tooltip row.
    QToolTip::hideText();
}

void TestHostileText::nothingIsRead_data()
{
    QTest::addColumn<Sink>("sink");
    QTest::addColumn<QString>("payload");

    const QString remotePicture = pictureServer.url(picturePathOnServer).toString();
    // Six payloads meet eight sinks, which gives 48 rows with names such as "version, FIFO". The
    // pictures name a pipe, a device, a file and a server; the script and the unfinished tag test
    // text that is not well-formed markup for a picture.
    const QList<QPair<const char *, QString>> payloads{
        {"FIFO", QStringLiteral("<img src=\"%1\">").arg(trap->path())},
        {"/dev/zero", QStringLiteral("<img src=\"/dev/zero\">").repeated(6)},
        {"local file", QStringLiteral("before <img src=\"%1\"> after").arg(picturePath)},
        {"remote address", QStringLiteral("<img src=\"%1\">").arg(remotePicture)},
        {"script", QStringLiteral("<script>alert(1)</script>")},
        {"unterminated tag", QStringLiteral("<img src=\"%1\"").arg(trap->path())},
    };
    const QList<QPair<const char *, Sink>> sinks{
        {"link", Sink::Link},
        {"local description", Sink::LocalDescription},
        {"remote description", Sink::RemoteDescription},
        {"version", Sink::Version},
        {"author", Sink::Author},
        {"confirmation box", Sink::Confirmation},
        {"tooltip", Sink::Tooltip},
        {"terminal", Sink::Terminal},
    };
    for (const auto &sink : sinks) {
        for (const auto &payload : payloads) {
            QTest::addRow("%s, %s", sink.first, payload.first) << sink.second << payload.second;
        }
    }
}

void TestHostileText::nothingIsRead()
{
    QFETCH(Sink, sink);
    QFETCH(QString, payload);

    // The counters run on from row to row, so each row records where they stand and later compares
    // with that.
    const int readersBefore = trap->readers();
    const int opensBefore = pictureWatch->opens();
    const int requestsBefore = pictureServer.requestCount(picturePathOnServer);
    const qint64 bytesBefore = bytesRead();
    QVERIFY(bytesBefore >= 0);

    switch (sink) {
    case Sink::Confirmation:
        showInConfirmation(payload);
        break;
    case Sink::Tooltip:
        showInToolTip(payload);
        break;
    case Sink::Terminal:
        showInTerminal(payload);
        break;
    default:
        showInPane(sink, payload);
    }
    // A failed check inside a helper ends just that helper. Without this test the row would go on
    // and report follow-up failures.
    if (QTest::currentTestFailed()) {
        return;
    }

    // A request for the picture would take a few turns of the event loop to reach the server.
    QTest::qWait(50);
    QCOMPARE(trap->readers(), readersBefore);
    QCOMPARE(pictureWatch->opens(), opensBefore);
    QCOMPARE(pictureServer.requestCount(picturePathOnServer), requestsBefore);
    // Well below what a single picture from /dev/zero would take.
    const qint64 readNow = bytesRead() - bytesBefore;
    // The bound is 67,108,864 bytes. It leaves room for what the window reads for itself, such as
    // its fonts and the catalogue.
    QVERIFY2(readNow < (qint64(64) << 20), qPrintable(QString::number(readNow) + " bytes read"));
}

void TestHostileText::showInPane(Sink sink, const QString &payload)
{
    // Puts the payload in the place under test and ordinary text in the others: for Sink::Version
    // the version is the payload, while link, author and descriptions keep their usual values.
    const auto value = [sink, &payload](Sink valueSink, const QString &usual) {
        return sink == valueSink ? payload : usual;
    };
    const QString link = value(Sink::Link, "https://example.invalid/info1-Alpha.html");
    const QString version = value(Sink::Version, "1.0");
    const QString author = value(Sink::Author, "Someone");

    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addons.addAddon("Alpha",
                            manifest("Alpha", version, author, value(Sink::LocalDescription, "Does things")));
    QJsonObject entry = AddonFixture::entry("1", "Alpha", "Alpha", "1.0");
    // Replaces the address that the entry helper filled in, as the pane shows this field as its
    // link.
    entry.insert("UIFileInfoURL", link);
    fixture.serveCatalogue({entry});
    // The remote part starts with words of its own, so that the pane shows when it has arrived.
    const QString remoteWords = QStringLiteral("Remote words");
    fixture.serveDetails("1", sink == Sink::RemoteDescription ? remoteWords + ' ' + payload : remoteWords);
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *pane = window->findChild<QTextBrowser *>("descriptionView");
    const auto remotePart = [pane] {
        const QStringList lines = pane->toPlainText().split('\n');
        return lines.value(lines.indexOf("Remote Description") + 1);
    };
    QTRY_VERIFY_WITH_TIMEOUT(remotePart().startsWith(remoteWords), 10000);
    // Painting is the moment at which a pane would load its pictures, so it is forced here, before
    // the counters are read.
    pane->grab();

    // Descriptions keep their markup; everything else, and the pane's own layout, stays as it is.
    const QStringList lines = pane->toPlainText().split('\n');
    // The link's text and its target must both be the literal value. Markup in it that took effect
    // would change one or the other.
    QCOMPARE(lines.first(), link);
    QCOMPARE(firstLinkTarget(*pane->document()), link);
    QVERIFY(lines.contains("Local Description"));
    // Version and author are the last two lines. Tags in them must appear as characters, and no
    // extra line may follow.
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({"Version: " + version, "Author: " + author}));
}

void TestHostileText::showInConfirmation(const QString &payload)
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addons.addAddon("Alpha", manifest(payload, "1.0", "Someone", "Does things"));
    fixture.serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);

    // The real box, not the test shortcut: its label is what would read the files.
    QString shownText;
    // Starts with a value other than the expected one, so the check below cannot pass unless the
    // box was really looked at.
    Qt::TextFormat shownFormat = Qt::AutoText;
    // The answerer acts while backupAddonClicked is held up by the modal box, so the text and the
    // format have to be copied out before the click closes it.
    const ModalAnswerer answerer([&shownText, &shownFormat](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            return;
        }
        box->grab();
        shownText = box->text();
        shownFormat = box->textFormat();
        // Answering No ends the box without a backup being made.
        box->button(QMessageBox::No)->click();
    });
    WindowFixture::model(*window)->backupAddonClicked(
        ListSelection(WindowFixture::treeView(*window)).selectedRow());

    QVERIFY(answerer.answered());
    QCOMPARE(shownFormat, Qt::PlainText);
    QCOMPARE(shownText, "Do you want to backup this addon: " + payload + "?");
}

void TestHostileText::showInToolTip(const QString &payload)
{
    WindowFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addons.addAddon("Alpha", manifest(payload, "1.0", "Someone", "Does things"));
    fixture.serveCatalogue({AddonFixture::entry("1", "Alpha", "Alpha", "1.0")});
    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QTreeView *view = WindowFixture::treeView(*window);
    const QModelIndex row = view->model()->index(0, 0);
    // The list shows the title as literal text, too. The grab that follows paints it.
    QCOMPARE(row.data().toString(), payload);
    view->viewport()->grab();
    const QPoint centre = view->visualRect(row).center();
    QHelpEvent help(QEvent::ToolTip, centre, view->viewport()->mapToGlobal(centre));
    // The event is sent directly instead of waiting for the mouse to rest. It is handled before
    // the call returns, so the tip can be looked up at once.
    QApplication::sendEvent(view->viewport(), &help);

    QLabel *tip = shownToolTip();
    QVERIFY(tip);
    tip->grab();
    // The row's tooltip is the program's own status text, with nothing of the author's in it.
    QCOMPARE(tip->text(), QString("Installed, Not backed up"));
}

void TestHostileText::showInTerminal(const QString &payload)
{
    TerminalWindow terminal(nullptr);
    terminal.showCommandOutput(payload, payload);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    terminal.grab();
    // Command and output are separated by two blank lines, and both keep their tags as plain
    // characters.
    QCOMPARE(terminal.text(), payload + "\n\n\n" + payload);
}

// Runs the slots with an application object; the windows and tooltips above could not exist
// without one.
QTEST_MAIN(TestHostileText)
#include "TestHostileText.moc"
