// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ModalAnswerer.h"
#include "ui/AboutDialog.h"
#include "ui/TerminalWindow.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Checks the terminal output window and the about dialog as a user meets them: title, size, text,
// closing and, for the about dialog, its links. Modal runs follow one path: closeWith() sets up an
// answerer first, exec() then blocks, and the answerer reads the text if asked and clicks the
// button that ends it. Link checks read the text document through links(), which both the target
// comparison and the simulated click build on. That click ends in openUrl(), which records the
// address in openedUrls in place of a browser.
const QString repositoryUrl = QStringLiteral("https://github.com/orvane/orvane");

// Clicks the named button of the next modal dialog and reports the dialog's text at that moment.
ModalAnswerer *closeWith(const QString &buttonName, QString *shownText, QObject *parent)
{
    // Must be created before exec(), which does not return until the dialog closes. The lambda
    // keeps the shownText pointer, so the string has to outlive that dialog; null means the text
    // is not wanted, and then the dialog needs no QTextBrowser.
    auto *answerer = new ModalAnswerer([buttonName, shownText](QWidget *modal) {
        if (shownText) {
            *shownText = modal->findChild<QTextBrowser *>()->toPlainText();
        }
        modal->findChild<QPushButton *>(buttonName)->click();
    });
    // The parent owns the answerer and deletes it, so callers can drop the pointer.
    answerer->setParent(parent);
    return answerer;
}

// The links of a document, in reading order.
QList<QTextFragment> links(const QTextDocument &document)
{
    // A fragment is a run of characters with one format, so a link formatted in two ways would be
    // listed twice. The fragments refer to the document, which must outlive the list.
    QList<QTextFragment> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                found.append(it.fragment());
            }
        }
    }
    return found;
}

QStringList linkTargets(const QTextDocument &document)
{
    QStringList targets;
    for (const QTextFragment &fragment : links(document)) {
        targets.append(fragment.charFormat().anchorHref());
    }
    return targets;
}
} // namespace

class TestTerminalAndAbout : public QObject
{
    Q_OBJECT

public slots:
    // Called by name through setUrlHandler(), so it has to stay a slot. It is public because
    // QtTest runs the private slots as tests.
    void openUrl(const QUrl &url) { openedUrls.append(url); }

private slots:
    void terminalForm();
    void commandOutput_data();
    void commandOutput();
    void terminalKeepsLastOutputBetweenOpenings();
    void aboutForm();
    void aboutLinkOpensInDesktopBrowser();

private:
    QList<QUrl> openedUrls;
};

void TestTerminalAndAbout::terminalForm()
{
    const TerminalWindow window(nullptr);
    QCOMPARE(window.windowTitle(), QString("Terminal Output"));
    QCOMPARE(window.size(), QSize(678, 431));
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(window.findChild<QTextBrowser *>("terminalResult"));
    QCOMPARE(window.findChild<QPushButton *>("pushButton")->text(), QString("Close"));
    QCOMPARE(window.text(), QString());
}

void TestTerminalAndAbout::commandOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("paragraphs");

    // Two output lines, two empty paragraphs and the error line make 5.
    QTest::newRow("both streams") << "a/\na/a.txt"
                                  << "tar: warning"
                                  << "a/\na/a.txt\n\n\ntar: warning" << 5;
    // Empty output adds no line of its own: two line breaks separate three empty paragraphs.
    QTest::newRow("empty") << ""
                           << ""
                           << "\n\n"
                           << 3;
    QTest::newRow("errors only") << ""
                                 << "unzip: cannot find zipfile"
                                 << "\n\nunzip: cannot find zipfile" << 3;
    // The tags must come back as typed, not as bold text. The one output line is followed by three
    // empty paragraphs, hence 4.
    QTest::newRow("output that looks like markup") << "<b>Addon</b> ready"
                                                   << ""
                                                   << "<b>Addon</b> ready\n\n\n"
                                                   << 4;
    QTest::newRow("a plain less-than") << "1 < 2"
                                       << ""
                                       << "1 < 2\n\n\n"
                                       << 4;
}

void TestTerminalAndAbout::commandOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(QString, expected);
    QFETCH(int, paragraphs);

    TerminalWindow window(nullptr);
    // Shown first so that the comparison fails if the later output is added to it instead of
    // replacing it.
    window.showCommandOutput("earlier command", "earlier errors");
    window.showCommandOutput(output, errors);

    QCOMPARE(window.text(), expected);
    QCOMPARE(window.findChild<QTextBrowser *>("terminalResult")->document()->blockCount(), paragraphs);
}

void TestTerminalAndAbout::terminalKeepsLastOutputBetweenOpenings()
{
    TerminalWindow window(nullptr);
    window.showCommandOutput("first", "");
    window.showCommandOutput("second", "oops");
    const QString expected = QStringLiteral("second\n\n\noops");

    QString shown;
    ModalAnswerer *answerer = closeWith("pushButton", &shown, this);
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QVERIFY(answerer->answered());
    QCOMPARE(shown, expected);

    // Emptied so that the second comparison cannot pass on the text read at the first opening.
    shown.clear();
    answerer = closeWith("pushButton", &shown, this);
    window.exec();
    QVERIFY(answerer->answered());
    QCOMPARE(shown, expected);
    QCOMPARE(window.text(), expected);
}

void TestTerminalAndAbout::aboutForm()
{
    AboutDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("About This Application"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.size(), QSize(484, 285));
    QVERIFY(!dialog.windowIcon().isNull());
    const auto *close = dialog.findChild<QPushButton *>("closeButton");
    QCOMPARE(close->text(), QString("Close"));
    QCOMPARE(close->minimumWidth(), 120);
    QCOMPARE(close->maximumWidth(), 120);

    const auto *browser = dialog.findChild<QTextBrowser *>("textBrowser");
    QVERIFY(browser->openExternalLinks());
    const QString text = browser->toPlainText();
    QVERIFY(text.contains("TESO"));
    QVERIFY(text.contains("WINE"));
    QVERIFY(text.contains("the Orvane developers"));
    QVERIFY(text.contains("MMOUI"));
    QCOMPARE(browser->document()->blockCount(), 2);
    QCOMPARE(browser->document()->begin().next().blockFormat().topMargin(), 12.0);
    QCOMPARE(linkTargets(*browser->document()), QStringList({"https://www.esoui.com/", repositoryUrl}));
    const QList<QTextFragment> found = links(*browser->document());
    QCOMPARE(found.first().charFormat().foreground(), found.last().charFormat().foreground());

    closeWith("closeButton", nullptr, this);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TestTerminalAndAbout::aboutLinkOpensInDesktopBrowser()
{
    openedUrls.clear();
    QDesktopServices::setUrlHandler("https", this, "openUrl");
    AboutDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *browser = dialog.findChild<QTextBrowser *>("textBrowser");

    const QTextFragment link = links(*browser->document()).last();
    QTextCursor cursor(browser->document());
    // One past the link's start puts the caret after its first character, so two pixels to the
    // left falls inside that character. cursorRect() answers in viewport coordinates, which is
    // where the click goes.
    cursor.setPosition(link.position() + 1);
    const QRect caret = browser->cursorRect(cursor);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(caret.left() - 2, caret.center().y()));
    // Done before the comparisons, since a failed one returns at once and would leave the handler
    // set.
    QDesktopServices::unsetUrlHandler("https");

    QCOMPARE(openedUrls, QList<QUrl>{QUrl(repositoryUrl)});
    // The text is still there: the browser did not follow the link itself.
    QVERIFY(browser->toPlainText().contains("MMOUI"));
}

QTEST_MAIN(TestTerminalAndAbout)
#include "TestTerminalAndAbout.moc"
