// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/WindowOperationHost.h"

#include "model/AddonManifest.h"
#include "model/QAddonListModel.h"
#include "ui/BackupChooser.h"
#include "ui/BoxTitles.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

// Turns what the running operations ask of their host into boxes over the window or into signals.
// Questions, failures and summaries go to a box at once and the answer returns to the caller,
// while progress and results are emitted and passed on by the list's own signals, so listeners
// need to know only the list. News of an unavailable catalogue runs the other way, from the list
// to this object, and is shown after a turn of the event loop or kept while a hold is on. The
// constructor makes these connections before it registers itself with the list, so a report made
// from then on is already passed along.
WindowOperationHost::WindowOperationHost(QAddonListModel *list, QWidget *window)
    : QObject(list)
    , list(list)
    , window(window)
{
    connect(this, &WindowOperationHost::percent, list, &QAddonListModel::percent);
    connect(this, &WindowOperationHost::finishedWithProblems, list, &QAddonListModel::finishedWithProblems);
    connect(this, &WindowOperationHost::backToInstalled, list, &QAddonListModel::backToInstalled);
    connect(this, &WindowOperationHost::processFinished, list, &QAddonListModel::processFinished);
    connect(this, &WindowOperationHost::addonFolderNeeded, list, &QAddonListModel::addonFolderNeeded);
    connect(list, &QAddonListModel::catalogueUnavailable, this, &WindowOperationHost::catalogueFailed);
    list->setOperationHost(this);
}

AppSettings WindowOperationHost::settings() const
{
    return list->settings();
}

bool WindowOperationHost::confirm(const QString &question)
{
    // Every result but No counts as consent, even one that is neither Yes nor No. Questions that
    // need an explicit Yes go through confirmStrictly.
    return MessageBox::warning(window, BoxTitles::info(), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

bool WindowOperationHost::confirmStrictly(const QString &question)
{
    // Escape closes the box without an answer, which must not count as Yes; nor does Enter.
    return MessageBox::warning(window, BoxTitles::info(), question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No)
        == QMessageBox::Yes;
}

bool WindowOperationHost::confirmWithOption(const QString &question, const QString &option, bool ticked,
                                            bool *optionChosen)
{
    return MessageBox::warningWithOption(window, BoxTitles::info(), question, option, ticked, optionChosen)
        != QMessageBox::No;
}

bool WindowOperationHost::confirmStrictlyWithOption(const QString &question, const QString &option,
                                                    bool ticked, bool *optionChosen)
{
    // Unlike confirmWithOption, this passes No as the last argument and accepts nothing but Yes,
    // the same rule as in confirmStrictly.
    return MessageBox::warningWithOption(window, BoxTitles::info(), question, option, ticked, optionChosen,
                                         QMessageBox::No)
        == QMessageBox::Yes;
}

int WindowOperationHost::chooseBackup(const QString &question, const QStringList &backups,
                                      const QString &option, bool *optionChosen)
{
    return BackupChooser::choose(window, question, backups, option, optionChosen);
}

void WindowOperationHost::inform(const QString &text)
{
    MessageBox::information(window, BoxTitles::info(), text);
}

void WindowOperationHost::fail(const QString &text)
{
    MessageBox::critical(window, BoxTitles::fatal(), text, QMessageBox::Ok);
}

void WindowOperationHost::summarize(const QString &text, const QStringList &failures)
{
    // Ten failures still follow the text in the box, one per line; with eleven the text stands
    // alone and the lines go into the details.
    static const int linesInText = 10;
    const QMessageBox::Icon icon = failures.isEmpty() ? QMessageBox::Information : QMessageBox::Warning;
    const QString lines = failures.join(QLatin1Char('\n'));
    if (failures.size() > linesInText) {
        MessageBox::withDetails(window, icon, BoxTitles::info(), text, lines);
        return;
    }
    // Without failures the text stays as it is, with no trailing line break.
    MessageBox::withDetails(window, icon, BoxTitles::info(),
                            failures.isEmpty() ? text : text + QLatin1Char('\n') + lines, QString());
}

void WindowOperationHost::finishWithProblems(int count)
{
    emit finishedWithProblems(count);
}

void WindowOperationHost::requestAddonFolder()
{
    emit addonFolderNeeded();
}

void WindowOperationHost::progress(int current, int total, const QString &message)
{
    emit percent(current, total, message);
}

void WindowOperationHost::commandFinished(const QString &output, const QString &errors)
{
    emit processFinished(output, errors);
}

void WindowOperationHost::installed(const QString &manifestPath)
{
    emit backToInstalled(manifestPath);
}

OperationHost::VersionReader WindowOperationHost::addOnVersionReader() const
{
    // Hands over the function itself, so the caller decides when and how often to read a version.
    return addOnVersionOf;
}

OperationHost::VersionTextReader WindowOperationHost::versionTextReader() const
{
    return versionTextOf;
}

// The box comes after the window has taken the same news, so that the status bar tells it under
// the box already.
void WindowOperationHost::catalogueFailed(const QString &reason)
{
    // The timer fires only once control is back in the event loop. The reason is captured by value
    // because the reference may be gone by then, and the hold is checked at that moment, so one
    // set in between still counts.
    QTimer::singleShot(0, this, [this, reason] {
        if (failureHeld) {
            // Only the latest reason is kept; a second failure during the same hold replaces the
            // first.
            heldFailure = reason;
            return;
        }
        showCatalogueFailure(reason);
    });
}

void WindowOperationHost::holdCatalogueFailure(bool held)
{
    failureHeld = held;
    if (!held && !heldFailure.isEmpty()) {
        // The stored reason is cleared before the box opens, so a further release does not show it
        // again.
        showCatalogueFailure(std::exchange(heldFailure, QString()));
    }
}

// Without a catalogue the list is incomplete, and the box says why; with one in use the list
// does not interrupt the player.
void WindowOperationHost::showCatalogueFailure(const QString &reason)
{
    // The translation is looked up under the list model's context, so changing that name or the
    // wording loses the match. The reason is filled in after the lookup.
    MessageBox::critical(window, BoxTitles::fatal(),
                         QCoreApplication::translate("QAddonListModel",
                                                     "%1 The list shows the addons found on disk and will be "
                                                     "completed once the catalogue can be downloaded.")
                             .arg(reason),
                         QMessageBox::Ok);
}
