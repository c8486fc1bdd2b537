// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/OrphanedSettingsDialog.h"

#include "operations/GameProcess.h"
#include "ui/BoxTitles.h"
#include "ui/MessageBox.h"
#include "ui_OrphanedSettingsDialog.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QLocale>
#include <QPushButton>
#include <QtConcurrent>

// Lists the saved-settings files found without an addon and, once the user agrees, moves them
// aside. The constructor starts the first scan; reload() and moveFiles() each hand their work to a
// worker thread, and a watcher brings the result back to showFiles() or showMoved() on the GUI
// thread. A move that ran ends in a new scan. The methods share found, the files of the last scan
// and the ones a move takes, and working, which makes moveFiles() do nothing while a scan or move
// is under way.
OrphanedSettingsDialog::OrphanedSettingsDialog(const AppSettings &settings, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::OrphanedSettingsDialog)
    , settings(settings)
    , folder(OrphanedSavedVariables::folderFor(settings.savedVarsPath, settings.addonFolderPath))
{
    ui->setupUi(this);
    ui->folderLabel->setText(tr("Saved settings in %1 that no installed addon reads:").arg(folder));
    ui->fileList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->fileList->header()->setStretchLastSection(false);
    connect(ui->moveButton, &QPushButton::clicked, this, &OrphanedSettingsDialog::moveFiles);
    connect(ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

OrphanedSettingsDialog::~OrphanedSettingsDialog()
{
    delete ui;
}

void OrphanedSettingsDialog::reload()
{
    working = true;
    ui->moveButton->setEnabled(false);
    ui->stateLabel->setText(tr("Looking at the folders\u2026"));
    // As a child of the dialog the watcher goes with it, so no result reaches a destroyed dialog.
    // It is connected before it gets its future, so the end cannot be missed.
    auto *const watcher = new QFutureWatcher<QVector<OrphanedSavedVariables::File>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        showFiles(watcher->result());
    });
    // The worker gets copies and no pointer to the dialog, which may be closed before the scan
    // ends.
    const QString addons = settings.addonFolderPath;
    const QString savedVariables = folder;
    watcher->setFuture(QtConcurrent::run(
        [savedVariables, addons] { return OrphanedSavedVariables::find(savedVariables, addons); }));
}

void OrphanedSettingsDialog::showFiles(const QVector<OrphanedSavedVariables::File> &files)
{
    working = false;
    found = files;
    ui->fileList->clear();
    const QLocale locale;
    for (const OrphanedSavedVariables::File &file : files) {
        auto *const item = new QTreeWidgetItem(ui->fileList);
        item->setText(0, QFileInfo(file.path).fileName());
        item->setToolTip(0, file.path);
        item->setText(1, locale.formattedDataSize(file.size));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, file.modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    // Fitted only now that the rows are in, as the widths come from their texts; the name column
    // stretches over the rest.
    ui->fileList->resizeColumnToContents(1);
    ui->fileList->resizeColumnToContents(2);
    ui->stateLabel->setText(
        files.isEmpty() ? tr("Every saved-settings file belongs to an installed addon or to the game.")
                        : tr("They go to %1; nothing is deleted.")
                              .arg(OrphanedSavedVariables::targetFolder(settings.backupPath,
                                                                        QDateTime::currentDateTime())));
    ui->moveButton->setEnabled(!files.isEmpty());
    emit listed();
}

void OrphanedSettingsDialog::refuseWhileGameRuns()
{
    MessageBox::critical(this, BoxTitles::fatal(),
                         tr("Could not move the saved settings: the game is running and writes them when you "
                            "log out; quit the game first."));
}

void OrphanedSettingsDialog::moveFiles()
{
    if (working || found.isEmpty()) {
        return;
    }
    if (GameProcess::isRunning()) {
        refuseWhileGameRuns();
        return;
    }
    // One time serves both the question and the move, so moveAside() gets the same backup path and
    // time as the folder the user agreed to.
    const QDateTime now = QDateTime::currentDateTime();
    const QString target = OrphanedSavedVariables::targetFolder(settings.backupPath, now);
    const QString question
        = tr("Do you want to move %n saved-settings file(s) to %1?", nullptr, found.size()).arg(target);
    // No is the default, so Enter alone moves nothing, and a box closed without an answer counts
    // as No too.
    if (MessageBox::warning(this, BoxTitles::info(), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    // Set only after Yes, so the early returns above have nothing to undo.
    working = true;
    ui->moveButton->setEnabled(false);
    auto *const watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        showMoved(watcher->result());
    });
    const QVector<OrphanedSavedVariables::File> files = found;
    const QString backupPath = settings.backupPath;
    // The game may have started while the question was open.
    watcher->setFuture(QtConcurrent::run([files, backupPath, now] {
        Outcome outcome;
        outcome.gameRunning = GameProcess::isRunning();
        if (!outcome.gameRunning) {
            outcome.moved = OrphanedSavedVariables::moveAside(files, backupPath, now);
        }
        return outcome;
    }));
}

void OrphanedSettingsDialog::showMoved(const Outcome &outcome)
{
    working = false;
    // Nothing was moved, so the list stands and the button comes back for another try, without
    // moveEnded() or a new scan.
    if (outcome.gameRunning) {
        refuseWhileGameRuns();
        ui->moveButton->setEnabled(!found.isEmpty());
        return;
    }
    const OrphanedSavedVariables::Moved &moved = outcome.moved;
    // With 12 files moved and 3 failures the text says 12 of 15.
    const int total = moved.moved + moved.failures.size();
    const QString text
        = tr("Moved %n of %1 files to %2.", nullptr, moved.moved).arg(QString::number(total), moved.folder);
    static const int linesInText = 10;
    // Up to 10 failures are listed in the text itself; from 11 on they go into the details, which
    // keeps the box short.
    if (moved.failures.isEmpty()) {
        MessageBox::information(this, BoxTitles::info(), text);
    } else if (moved.failures.size() > linesInText) {
        MessageBox::withDetails(this, QMessageBox::Warning, BoxTitles::info(), text,
                                moved.failures.join(QLatin1Char('\n')));
    } else {
        MessageBox::warning(this, BoxTitles::info(),
                            text + QLatin1Char('\n') + moved.failures.join(QLatin1Char('\n')));
    }
    emit moveEnded();
    // Scans again even after failures, so that the list shows what the folder holds now.
    reload();
}
