// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/BackupChooser.h"

#include "ui/BackupChooserDialog.h"

#include <QPair>

namespace {
using Answer = QPair<int, bool>;

// The static is built on first use and returned by reference, so choose() and the test hooks share
// one queue.
QList<Answer> &nextAnswers()
{
    static QList<Answer> answers;
    return answers;
}

QList<BackupChooser::Record> &records()
{
    static QList<BackupChooser::Record> shown;
    return shown;
}
} // namespace

int BackupChooser::choose(QWidget *parent, const QString &question, const QStringList &backups,
                          const QString &option, bool *optionChosen)
{
    int row = -1;
    bool ticked = false;
    // Each call uses up one queued answer; once the queue is empty, the modal dialog opens again.
    if (!nextAnswers().isEmpty()) {
        const Answer next = nextAnswers().takeFirst();
        row = next.first;
        ticked = next.second;
    } else {
        BackupChooserDialog dialog(parent, question, backups, option);
        if (dialog.exec() == QDialog::Accepted) {
            row = dialog.chosenRow();
            ticked = dialog.isOptionTicked();
        }
    }
    // A queued row may not fit this list: with two backups, row 2 becomes -1, a cancel.
    if (row >= backups.size()) {
        row = -1;
    }
    // A queued tick is dropped on a cancel or when no option was offered.
    const bool chosen = row >= 0 && ticked && !option.isEmpty();
    if (optionChosen) {
        *optionChosen = chosen;
    }
    // Recorded after both corrections, so the history matches what the caller received, cancels
    // included.
    records().append({question, backups, option, row, chosen});
    return row;
}

void BackupChooser::setNextAnswer(int row, bool optionChosen)
{
    nextAnswers().append({row, optionChosen});
}

void BackupChooser::clearNextAnswers()
{
    nextAnswers().clear();
}

// The reference is to the live list: later choices extend it and clearHistory() empties it.
const QList<BackupChooser::Record> &BackupChooser::history()
{
    return records();
}

void BackupChooser::clearHistory()
{
    records().clear();
}
