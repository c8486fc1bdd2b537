// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/AddonListActions.h"

#include "model/QAddonListModel.h"
#include "settings/AddonFolderCheck.h"
#include "ui/BoxTitles.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace {
// Past this many, the question names the rest by their count.
constexpr int namesInQuestion = 20;

// Runs work on a thread of the pool and passes its result to done on the owner's thread. The owner
// is both the watcher's parent and the connection's context, so done is not called once the owner
// is gone. The work itself may still be running then, so it must hold copies of what it needs and
// not touch the owner.
template <typename T, typename Done> void runThenCall(QObject *owner, std::function<T()> work, Done done)
{
    auto *const watcher = new QFutureWatcher<T>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, done] {
        // Deletion waits for the event loop, so the watcher can still give its result on the next
        // line.
        watcher->deleteLater();
        done(watcher->result());
    });
    // Set after the connection is made, so that work which ends at once is not missed.
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}
} // namespace

// As a child of the window the object is deleted with it; the model is only pointed to, not owned.
AddonListActions::AddonListActions(QAddonListModel *model, QWidget *window)
    : QObject(window)
    , model(model)
    , window(window)
{
}

// True means the caller must stop, and the player has been told why. The text is translated in the
// model's context, not in this class's.
bool AddonListActions::refuseWithoutAddonFolder() const
{
    if (isAddonFolderSet(model->settings().addonFolderPath)) {
        return false;
    }
    showInfo(QCoreApplication::translate("QAddonListModel", "Set the game's AddOns folder first."));
    return true;
}

// Asks for a file, then collects and writes the list on a pool thread; exported() reports the
// outcome.
void AddonListActions::exportList()
{
    // One flag serves export and import, so neither starts while the other's work runs. Such a
    // call returns without a message, as busy is tested before the folder.
    if (busy || refuseWithoutAddonFolder()) {
        return;
    }
    const QString filePath = FileDialog::getSaveFileName(window, tr("Export Addon List"),
                                                         QDir::home().filePath(tr("addons.json")),
                                                         tr("Addon lists (*.json);;All files (*)"));
    if (filePath.isEmpty()) {
        return;
    }
    // Set after the last early return, so a cancelled dialog does not leave the actions blocked;
    // exported() clears it.
    busy = true;
    // Folder and catalogue are copied here, on the window's thread, so the work does not reach
    // into the model from another thread.
    const QString folder = model->settings().addonFolderPath;
    const QVector<CatalogueEntry> catalogue = model->catalogueEntries();
    using Written = QPair<int, QString>;
    runThenCall<Written>(
        this,
        [folder, catalogue, filePath] {
            const QVector<AddonListFile::Entry> entries = AddonListFile::installed(folder, catalogue);
            const QByteArray bytes = AddonListFile::toJson(AddonListFile::serverOf(folder), entries);
            // The pair carries the number of entries and the problem met in writing, which is
            // empty on success.
            return Written(entries.size(), AddonListFile::write(filePath, bytes));
        },
        [this, filePath](const Written &written) { exported(filePath, written.first, written.second); });
}

// Back on the window's thread. busy is cleared before the box is shown, and the signal goes out
// after success and failure alike.
void AddonListActions::exported(const QString &filePath, int count, const QString &problem)
{
    busy = false;
    if (problem.isEmpty()) {
        showInfo(tr("Wrote %n addon(s) to %1.", nullptr, count).arg(filePath));
    } else {
        showError(tr("Could not export the addon list to %1: %2.").arg(filePath, problem));
    }
    emit exportEnded();
}

void AddonListActions::importList()
{
    if (busy || refuseWithoutAddonFolder()) {
        return;
    }
    const QString filePath = FileDialog::getOpenFileName(window, tr("Import Addon List"), QDir::homePath(),
                                                         tr("Addon lists (*.json);;All files (*)"));
    if (filePath.isEmpty()) {
        return;
    }
    // The plan compares the list with the catalogue, so without one there is nothing to plan from.
    // busy is not set yet, so the player can try again after a refresh.
    if (!model->isCatalogueLoaded()) {
        showError(tr("Could not import %1: the addon catalogue has not been downloaded yet; check the "
                     "connection and refresh the list.")
                      .arg(filePath));
        return;
    }
    busy = true;
    const QString folder = model->settings().addonFolderPath;
    const QVector<CatalogueEntry> catalogue = model->catalogueEntries();
    runThenCall<Imported>(
        this,
        [folder, catalogue, filePath] {
            Imported result{AddonListFile::read(filePath), {}};
            // A list that could not be read keeps an empty plan, which imported() does not take
            // for an answer because it looks at the problem first.
            if (result.contents.problem.isEmpty()) {
                result.plan = AddonListImport::plan(result.contents.entries, catalogue, folder);
            }
            return result;
        },
        [this, filePath](const Imported &result) { imported(filePath, result); });
}

// The order of the branches matters: after a failed read the plan has no missing addons either, so
// testing that first would tell the player that everything is installed. The question is asked
// within the last condition, and an answer other than Yes leaves the installation as it is.
// importEnded follows in all these cases.
void AddonListActions::imported(const QString &filePath, const Imported &result)
{
    busy = false;
    const AddonListImport &plan = result.plan;
    if (!result.contents.problem.isEmpty()) {
        showError(tr("Could not import %1: %2.").arg(filePath, result.contents.problem));
    } else if (plan.missing.isEmpty()) {
        showInfo(tr("Every addon of the list that the catalogue offers is installed here already.")
                 + notes(result));
    } else if (MessageBox::warning(window, BoxTitles::info(), question(result),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes) {
        model->installFromList(plan.missing);
    }
    emit importEnded();
}

// Names at most namesInQuestion addons, one to a line, to keep the box small: with 23 missing it
// lists 20 and adds "and 3 more", with exactly 20 it adds nothing.
QString AddonListActions::question(const Imported &result) const
{
    const QVector<CatalogueEntry> &missing = result.plan.missing;
    QStringList lines{tr("Do you want to install %n addon(s) of the list, with the libraries they need?",
                         nullptr, missing.size())};
    for (int i = 0; i < missing.size() && i < namesInQuestion; ++i) {
        // An entry without a name is shown by its folder.
        lines.append(missing.at(i).name().isEmpty() ? missing.at(i).addonDir() : missing.at(i).name());
    }
    if (missing.size() > namesInQuestion) {
        lines.append(tr("and %n more", nullptr, missing.size() - namesInQuestion));
    }
    return lines.join(QLatin1Char('\n')) + notes(result);
}

// What the player should know of the list beyond what it installs.
QString AddonListActions::notes(const Imported &result) const
{
    QStringList lines;
    const AddonListImport &plan = result.plan;
    // The notes are independent of each other, so several can appear together, one to a line.
    if (plan.present > 0) {
        lines.append(tr("Already here, left as they are: %n addon(s).", nullptr, plan.present));
    }
    if (!plan.unknown.isEmpty()) {
        lines.append(
            tr("Not in the catalogue, not installed: %1.").arg(plan.unknown.join(QStringLiteral(", "))));
    }
    if (result.contents.unreadable > 0) {
        lines.append(tr("Entries that name no addon: %n.", nullptr, result.contents.unreadable));
    }
    if (result.contents.otherFormat) {
        lines.append(tr("The list comes from another version of Orvane: it was read as far as it could be."));
    }
    const QString here = AddonListFile::serverOf(model->settings().addonFolderPath);
    // A list that names no server gives no note, and a difference in case alone does not count, so
    // "EU" and "eu" agree.
    if (!result.contents.server.isEmpty() && result.contents.server.compare(here, Qt::CaseInsensitive) != 0) {
        lines.append(tr("The list was made for the server %1; this folder is for %2.")
                         .arg(result.contents.server, here));
    }
    // Starts with a blank line when there is something to say and is empty otherwise, so callers
    // can append it to their text unchecked.
    return lines.isEmpty() ? QString() : QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

void AddonListActions::showError(const QString &text) const
{
    MessageBox::critical(window, BoxTitles::fatal(), text, QMessageBox::Ok);
}

void AddonListActions::showInfo(const QString &text) const
{
    MessageBox::information(window, BoxTitles::info(), text);
}
