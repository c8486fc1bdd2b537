// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BACKUPCHOOSER_H
#define ORVANE_BACKUPCHOOSER_H

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Every choice of a backup goes through here, so that a test can answer it without a modal
// loop blocking it, and can read back what the player was offered.
class BackupChooser
{
public:
    struct Record
    {
        QString question;
        QStringList backups;
        QString option;
        int chosen;
        bool optionChosen;
    };

    // The row chosen, -1 on Cancel; optionChosen is true only when the option was ticked and a
    // row chosen.
    static int choose(QWidget *parent, const QString &question, const QStringList &backups,
                      const QString &option, bool *optionChosen);

    // Test hooks: queued answers are given, in order, instead of showing the dialog; -1 cancels.
    static void setNextAnswer(int row, bool optionChosen = false);
    static void clearNextAnswers();
    static const QList<Record> &history();
    static void clearHistory();
};

#endif // ORVANE_BACKUPCHOOSER_H
