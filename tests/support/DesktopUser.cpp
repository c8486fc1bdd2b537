// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "DesktopUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

namespace {
// Plays a user at the desktop: it works the program's windows with real pointer and key input sent
// through xdotool. Calls such as clickOn() and screenshot() merely queue steps, and run() then has
// a timer take them one at a time, each once its condition holds. As the timer also fires inside
// the event loop of a modal dialog or menu, later steps can answer what an earlier one opened.
// After a failure the remaining steps are dropped and open popups and dialogs are closed one per
// tick, so that run() can return.
constexpr int tickMs = 25;
// Time for the event loop to deliver the last input and paint its result before the next step.
constexpr int settleMs = 120;
// Longer than for input, so that windows have finished painting when the picture is taken.
constexpr int screenshotSettleMs = 350;

// Shared by all objects in the process, so the numbers keep rising from one round to the next.
int &shotNumber()
{
    static int number = 0;
    return number;
}

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // Blocks without running the event loop, so the program handles the input after the step has
    // returned. A program that fails to start also ends up here.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        qWarning("xdotool %s did not end", qPrintable(arguments.join(' ')));
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("xdotool %s failed: %s", qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Sends the input, then its releases whatever became of it: an input cut short must not leave a
// key or a button held down for the next step.
bool pressAndRelease(const QStringList &press, const QStringList &release)
{
    const bool sent = xdotool(press);
    // A failed release is just logged; the result tells whether the press went through.
    xdotool(release);
    return sent;
}

// Accepts null, so callers can pass a lookup that found nothing yet. Exposure is asked of the
// top-level window, as a child widget usually has no window handle of its own.
bool onScreen(const QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled()) {
        return false;
    }
    const QWindow *window = widget->window()->windowHandle();
    return window && window->isExposed();
}

// The area the program's windows cover, so a picture shows them and not the empty screen.
QRect windowsArea()
{
    // Stays null when no window is visible, and screenshot() then keeps the whole screen.
    QRect area;
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *widget : widgets) {
        if (widget->isVisible() && widget->windowHandle()) {
            area |= widget->frameGeometry();
        }
    }
    return area;
}
} // namespace

DesktopUser::DesktopUser(const QString &screenshotDir)
    : dir(screenshotDir)
{
    // Pictures of an earlier round would mix with this one's.
    QDir folder(dir);
    folder.mkpath(QStringLiteral("."));
    // Removes each PNG directly in the folder, whatever its origin, so the folder should hold
    // nothing else worth keeping.
    const QStringList old = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString &name : old) {
        folder.remove(name);
    }
    connect(&timer, &QTimer::timeout, this, &DesktopUser::tick);
}

DesktopUser::~DesktopUser() = default;

bool DesktopUser::xdotoolAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

void DesktopUser::step(const QString &what, std::function<bool()> ready, std::function<bool()> act)
{
    steps.append(Step{what, std::move(ready), std::move(act), settleMs});
}

void DesktopUser::waitUntil(const QString &what, std::function<bool()> ready)
{
    step(what, std::move(ready));
}

// The target is looked up again at each check and at the click, so a widget that does not exist
// yet when the step is queued can be named here.
void DesktopUser::clickOn(const QString &what, std::function<QWidget *()> target, Qt::MouseButton button)
{
    step(
        what, [target] { return onScreen(target()); }, [target, button] { return click(target(), button); });
}

void DesktopUser::answerMessageBox(const QString &shotName, QMessageBox::StandardButton button)
{
    waitUntil(QStringLiteral("a message box for ") + shotName,
              [button] { return onScreen(messageBoxButton(button)); });
    screenshot(shotName);
    step(
        QStringLiteral("answer the box ") + shotName, [button] { return onScreen(messageBoxButton(button)); },
        [this, button] {
            // Not null here: the condition found the box and its button in this same tick. The
            // texts are recorded before the click, which may close the box.
            const auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QAbstractButton *target = box->button(button);
            answered.append({box->windowTitle(), box->text(), target->text()});
            return click(target);
        });
}

// An earlier step must open the menu. Until then the cast gives null, onScreen() refuses it, and
// the rest of the condition is not evaluated.
void DesktopUser::chooseFromMenu(const QString &what, std::function<QAction *()> action)
{
    const auto openMenu = [] {
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    };
    step(
        what,
        [openMenu, action] {
            QMenu *menu = openMenu();
            return onScreen(menu) && action() && action()->isEnabled()
                && !menu->actionGeometry(action()).isEmpty();
        },
        [openMenu, action] {
            QMenu *menu = openMenu();
            return click(menu, menu->actionGeometry(action()).center());
        });
}

void DesktopUser::screenshot(const QString &name)
{
    Step shot{QStringLiteral("screenshot ") + name, [] { return true; },
              [this, name] {
                  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
                  const QRect area = windowsArea().intersected(screen.rect());
                  // Number 7 with the name "list" gives 07-list.png, so the files sort in the
                  // order they were taken up to 99.
                  const QString path = QDir(dir).filePath(
                      QStringLiteral("%1-%2.png").arg(++shotNumber(), 2, 10, QLatin1Char('0')).arg(name));
                  if (!screen.copy(area.isEmpty() ? screen.rect() : area).save(path)) {
                      return false;
                  }
                  saved.append(path);
                  return true;
              },
              screenshotSettleMs};
    steps.append(shot);
}

bool DesktopUser::run(int timeoutMs)
{
    this->timeoutMs = timeoutMs;
    done = false;
    failed.clear();
    answered.clear();
    sinceStart.start();
    sinceLastStep.start();
    timer.start(tickMs);
    // A last resort beyond the limit per step: three steps of 5000 ms give 5000 * 4 + 10000 =
    // 30000 ms, which leaves time to close what a failure left open.
    const int cap = timeoutMs * (steps.size() + 1) + 10000;
    const bool ended = QTest::qWaitFor([this] { return done; }, cap);
    timer.stop();
    if (!ended && failed.isEmpty()) {
        failed = QStringLiteral("the steps did not end");
    }
    // The queue is used up either way, so another round has to queue its steps anew.
    steps.clear();
    return failed.isEmpty();
}

void DesktopUser::tick()
{
    // Refuses a tick that arrives while an earlier one is still running, as happens when an action
    // spins an event loop.
    if (inTick || done) {
        return;
    }
    const QScopedValueRollback<bool> guard(inTick, true);
    if (!failed.isEmpty()) {
        closeWhatIsOpen();
        return;
    }
    if (steps.isEmpty()) {
        done = true;
        return;
    }
    const Step &next = steps.first();
    // The pause belongs to the coming step and counts from the end of the one before.
    if (sinceLastStep.elapsed() < next.settleMs) {
        return;
    }
    if (!next.ready()) {
        // The clock restarts after each finished step, so the limit applies to one step and
        // includes its pause.
        if (sinceStart.elapsed() > timeoutMs) {
            fail(QStringLiteral("timed out waiting for: ") + next.what);
        }
        return;
    }
    // Takes a copy out of the queue before acting; the reference above is no longer valid from
    // here on.
    const Step current = steps.takeFirst();
    if (current.act && !current.act()) {
        fail(QStringLiteral("could not: ") + current.what);
        return;
    }
    sinceLastStep.restart();
    sinceStart.restart();
}

void DesktopUser::fail(const QString &why)
{
    failed = why;
    steps.clear();
    closeWhatIsOpen();
}

// Unwinds the modal loops a failed round left open, answering boxes with their safe choice.
void DesktopUser::closeWhatIsOpen()
{
    // A popup goes first, since it can lie over a dialog. One thing is closed per call, and the
    // next tick looks again.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        // Nothing is left open, which is what lets run() return after a failure.
        done = true;
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // The first of these that the box has wins: a Yes/No box gets No, and one with a lone Ok
        // gets Ok. A box with none of them is rejected as a dialog below.
        for (const auto button : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
            if (QAbstractButton *safe = box->button(button)) {
                safe->click();
                return;
            }
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->reject();
        return;
    }
    modal->close();
}

bool DesktopUser::click(QWidget *widget, QPoint local, Qt::MouseButton button)
{
    if (!onScreen(widget)) {
        qWarning("%s is not on screen", widget ? widget->metaObject()->className() : "nothing");
        return false;
    }
    const QPoint global = widget->mapToGlobal(local);
    const QString number = button == Qt::RightButton ? QStringLiteral("3")
        : button == Qt::MiddleButton                 ? QStringLiteral("2")
                                                     : QStringLiteral("1");
    // No --sync: it waits for ever when the pointer is already there. The server handles the
    // move before the click anyway, as both come over the same connection.
    return pressAndRelease({QStringLiteral("mousemove"), QString::number(global.x()),
                            QString::number(global.y()), QStringLiteral("click"), number},
                           {QStringLiteral("mouseup"), number});
}

bool DesktopUser::click(QWidget *widget, Qt::MouseButton button)
{
    // The null check must come first, as the centre is read from the widget.
    return widget && click(widget, widget->rect().center(), button);
}

// For "Aa" the keys released are shift, U0041 and U0061.
bool DesktopUser::typeText(const QString &text)
{
    // Every key the text needs, by its Unicode key name, and the shift key of its capitals.
    QStringList keys{QStringLiteral("shift")};
    for (const QChar c : text) {
        keys << QStringLiteral("U%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    keys.removeDuplicates();
    // The "--" ends the options, so a text that starts with a dash is typed and not read as one.
    return pressAndRelease(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("--"), text},
        QStringList{QStringLiteral("keyup"), QStringLiteral("--")} + keys);
}

// The same string serves both calls, so a combination such as ctrl+a is released as a whole.
bool DesktopUser::pressKeys(const QString &keys)
{
    return pressAndRelease({QStringLiteral("key"), QStringLiteral("--"), keys},
                           {QStringLiteral("keyup"), QStringLiteral("--"), keys});
}

// Null when the active modal widget is no message box or lacks that button, which a waiting step
// takes as not ready yet.
QWidget *DesktopUser::messageBoxButton(QMessageBox::StandardButton button)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box ? box->button(button) : nullptr;
}
