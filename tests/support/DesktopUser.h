// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_DESKTOPUSER_H
#define ORVANE_TEST_DESKTOPUSER_H

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>

class QAction;

// A person at a real X display: input goes through the X server with xdotool, and what the
// screen shows is saved as PNG files. Steps run from a timer, one after another, so they go on
// inside the modal loops that their own clicks open.
class DesktopUser : public QObject
{
    Q_OBJECT

public:
    explicit DesktopUser(const QString &screenshotDir);
    ~DesktopUser() override;

    static bool xdotoolAvailable();

    // Waits until ready() holds, then runs act() once; a false result fails the round.
    void step(const QString &what, std::function<bool()> ready, std::function<bool()> act = {});
    void waitUntil(const QString &what, std::function<bool()> ready);
    // Waits until target() gives a visible widget in an exposed window, then clicks it.
    void clickOn(const QString &what, std::function<QWidget *()> target,
                 Qt::MouseButton button = Qt::LeftButton);
    // Clicks the standard button of the message box on screen, after saving a picture of it.
    // What the box showed is kept in boxes().
    void answerMessageBox(const QString &shotName, QMessageBox::StandardButton button);
    // Clicks the action in the context menu that is open.
    void chooseFromMenu(const QString &what, std::function<QAction *()> action);
    // Waits for the screen to settle, then saves it as <number>-<name>.png.
    void screenshot(const QString &name);

    // Runs the steps added so far; false when one failed or timed out (failure() tells which).
    // Any box or menu still open is then closed, so the caller's stack unwinds.
    bool run(int timeoutMs = 60000);
    QString failure() const { return failed; }
    QStringList screenshots() const { return saved; }
    struct Box
    {
        QString title;
        QString text;
        QString answer; // the label of the button clicked
    };
    QList<Box> boxes() const { return answered; }

    static bool click(QWidget *widget, QPoint local, Qt::MouseButton button = Qt::LeftButton);
    static bool click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton);
    static bool typeText(const QString &text);
    // Key names as xdotool knows them: "Return", "ctrl+a".
    static bool pressKeys(const QString &keys);

    static QWidget *messageBoxButton(QMessageBox::StandardButton button);

private:
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<bool()> act;
        int settleMs;
    };

    void tick();
    void fail(const QString &why);
    void closeWhatIsOpen();

    QString dir;
    QList<Step> steps;
    QTimer timer;
    QElapsedTimer sinceLastStep;
    QElapsedTimer sinceStart;
    int timeoutMs = 0;
    bool inTick = false;
    bool done = false;
    QString failed;
    QStringList saved;
    QList<Box> answered;
};

#endif // ORVANE_TEST_DESKTOPUSER_H
