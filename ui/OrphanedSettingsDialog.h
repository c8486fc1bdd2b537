// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ORPHANEDSETTINGSDIALOG_H
#define ORVANE_ORPHANEDSETTINGSDIALOG_H

#include "model/OrphanedSavedVariables.h"
#include "settings/AppSettings.h"

#include <QDialog>
#include <QVector>

namespace Ui {
class OrphanedSettingsDialog;
}

// Settings -> Saved Settings Without an Addon: the saved-settings files no addon the game loads
// reads any more, with their size and date, and one button that moves them all into the backup
// folder. The folders are read and the files moved on a worker thread; nothing is deleted.
class OrphanedSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    OrphanedSettingsDialog(const AppSettings &settings, QWidget *parent);
    ~OrphanedSettingsDialog() override;

    // Looks at the folders again; listed() follows.
    void reload();
    // As the button does: refused while the game runs, then one question; moveEnded() follows
    // once the move has ended and its summary was shown, and the list is looked at again.
    void moveFiles();
    const QVector<OrphanedSavedVariables::File> &files() const { return found; }

signals:
    void listed();
    void moveEnded();

private:
    struct Outcome
    {
        bool gameRunning = false;
        OrphanedSavedVariables::Moved moved;
    };

    void showFiles(const QVector<OrphanedSavedVariables::File> &files);
    void showMoved(const Outcome &outcome);
    void refuseWhileGameRuns();

    Ui::OrphanedSettingsDialog *ui;
    const AppSettings settings;
    const QString folder;
    QVector<OrphanedSavedVariables::File> found;
    bool working = false;
};

#endif // ORVANE_ORPHANEDSETTINGSDIALOG_H
