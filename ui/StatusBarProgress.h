// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_STATUSBARPROGRESS_H
#define ORVANE_STATUSBARPROGRESS_H

#include "model/CatalogueService.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QDateTime;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

// What the status bar tells of the program's work: the step it is at, the progress of a run of
// operations and how it ended, the operations waiting, and whether the catalogue is current and
// every listed addon will load.
class StatusBarProgress : public QObject
{
    Q_OBJECT

public:
    explicit StatusBarProgress(QStatusBar *statusBar);

    void showStep(const QString &text);
    // Shows the step and how much of it is done; true when the step has come to its end.
    bool showPercent(int current, int total, const QString &text);
    void showStepEnd(bool operationsWaiting);
    // A message of its own, such as how the last run before a game start ended: shown at once,
    // and in place of "All completed" until the player starts an operation.
    void showNotice(const QString &text);
    void addProblems(int count, bool operationsWaiting);
    // The list came without a catalogue: the reason stays where "All completed" would be until
    // the catalogue comes or operations run.
    void showCatalogueFailure(const QString &reason);
    void showOperations(bool running, int waiting);
    void showRunEnd(bool cancelled);
    void showCatalogueState(CatalogueService::State state, const QDateTime &downloadedAt);
    void showBlockedAddons(int count);

signals:
    void cancelClicked();

private:
    void createProgressWidgets();
    QLabel *addLabel(const QString &objectName);
    void setProgressValue(int value);
    void showStepAgain(const QString &shown);

    QStatusBar *const statusBar;
    QProgressBar *progressBar = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *queueLabel = nullptr;
    QLabel *librariesLabel = nullptr;
    QLabel *offlineLabel = nullptr;
    QElapsedTimer progressPaintClock;
    // What the status bar says the program is doing, shown again after a status tip.
    QString step;
    QString notice;
    // The problems reported since the queue of operations was last empty.
    int problemsInRun = 0;
    QString catalogueFailure;
};

#endif // ORVANE_STATUSBARPROGRESS_H
