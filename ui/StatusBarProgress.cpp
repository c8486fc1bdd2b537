// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/StatusBarProgress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <cmath>
#include <optional>

// The status bar was the window's own, and its texts stay in the window's translation context.
namespace {
constexpr qint64 frameMs = 16;

// Percent of current in total, halves rounded up; none when it falls outside 0 to 100.
std::optional<int> percentOf(int current, int total)
{
    const float value = static_cast<float>(current) / static_cast<float>(total) * 100.0f;
    const float rounded = std::floor(value + 0.5f);
    if (!(rounded >= 0.0f && rounded <= 100.0f)) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}
} // namespace

StatusBarProgress::StatusBarProgress(QStatusBar *statusBar)
    : QObject(statusBar)
    , statusBar(statusBar)
{
    createProgressWidgets();
    librariesLabel = addLabel(QStringLiteral("librariesLabel"));
    offlineLabel = addLabel(QStringLiteral("offlineLabel"));
    offlineLabel->setTextFormat(Qt::PlainText);
    connect(statusBar, &QStatusBar::messageChanged, this, &StatusBarProgress::showStepAgain);
    connect(cancelButton, &QPushButton::clicked, this, &StatusBarProgress::cancelClicked);
}

void StatusBarProgress::createProgressWidgets()
{
    progressBar = new QProgressBar(statusBar);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progressBar->setFormat(QCoreApplication::translate("MainWindow", "Processing: %p%"));
    progressBar->setTextVisible(true);
    progressBar->hide();
    statusBar->addPermanentWidget(progressBar, 0);

    cancelButton = new QPushButton(QCoreApplication::translate("MainWindow", "Cancel"), statusBar);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->hide();
    statusBar->addPermanentWidget(cancelButton, 0);

    queueLabel = addLabel(QStringLiteral("queueLabel"));
    queueLabel->setTextFormat(Qt::PlainText);
}

QLabel *StatusBarProgress::addLabel(const QString &objectName)
{
    auto *label = new QLabel(statusBar);
    label->setObjectName(objectName);
    label->hide();
    statusBar->addPermanentWidget(label, 0);
    return label;
}

void StatusBarProgress::showStep(const QString &text)
{
    step = text;
    // Each change of the message repaints the status bar at once, so an unchanged one is left alone.
    if (statusBar->currentMessage() != text) {
        statusBar->showMessage(text);
    }
}

void StatusBarProgress::showStepAgain(const QString &shown)
{
    // A menu entry's status tip replaces the message and clears it when the pointer moves on.
    if (shown.isEmpty() && !step.isEmpty()) {
        statusBar->showMessage(step);
    }
}

bool StatusBarProgress::showPercent(int current, int total, const QString &text)
{
    if (progressBar->isHidden()) {
        progressBar->show();
    }
    showStep(text);
    if (total == 0) {
        return true;
    }
    const std::optional<int> value = percentOf(current, total);
    if (!value) {
        return false;
    }
    setProgressValue(*value);
    return *value == 100;
}

void StatusBarProgress::setProgressValue(int value)
{
    if (progressBar->value() == value) {
        return;
    }
    // The bar repaints itself at once on every new value; a long scan reports far more often than
    // the screen refreshes, so within a frame of the last repaint the new value is left to the
    // next update instead.
    if (progressPaintClock.isValid() && progressPaintClock.elapsed() < frameMs) {
        progressBar->setUpdatesEnabled(false);
        progressBar->setValue(value);
        progressBar->setUpdatesEnabled(true);
        return;
    }
    progressBar->setValue(value);
    progressPaintClock.start();
}

// While more operations wait, the end of one is not the end of the run, and a problem of an
// earlier one still counts at the end.
void StatusBarProgress::showStepEnd(bool operationsWaiting)
{
    if (operationsWaiting) {
        return;
    }
    progressBar->hide();
    if (problemsInRun > 0) {
        showStep(
            QCoreApplication::translate("MainWindow", "Finished with %n problem(s)", nullptr, problemsInRun));
        return;
    }
    // A failure to reach the service says more than the last game start's outcome.
    if (!catalogueFailure.isEmpty()) {
        showStep(catalogueFailure);
        return;
    }
    showStep(notice.isEmpty() ? QCoreApplication::translate("MainWindow", "All completed") : notice);
}

void StatusBarProgress::showCatalogueFailure(const QString &reason)
{
    catalogueFailure = reason;
    progressBar->hide();
    showStep(reason);
}

void StatusBarProgress::showNotice(const QString &text)
{
    notice = text;
    showStep(text);
}

void StatusBarProgress::addProblems(int count, bool operationsWaiting)
{
    problemsInRun += count;
    showStepEnd(operationsWaiting);
}

void StatusBarProgress::showOperations(bool running, int waiting)
{
    // A run of operations ends with its own outcome.
    if (running) {
        catalogueFailure.clear();
        notice.clear();
    }
    cancelButton->setVisible(running);
    queueLabel->setText(
        QCoreApplication::translate("MainWindow", "%n operation(s) waiting", nullptr, waiting));
    queueLabel->setVisible(waiting > 0);
}

// The queue ran empty: the next run counts its own problems.
void StatusBarProgress::showRunEnd(bool cancelled)
{
    problemsInRun = 0;
    if (!cancelled) {
        return;
    }
    progressBar->hide();
    showStep(QCoreApplication::translate("MainWindow", "Cancelled"));
}

// Shown only while the catalogue is not known to be current.
void StatusBarProgress::showCatalogueState(CatalogueService::State state, const QDateTime &downloadedAt)
{
    switch (state) {
    case CatalogueService::State::Current:
        catalogueFailure.clear();
        offlineLabel->hide();
        return;
    case CatalogueService::State::Refreshing:
        offlineLabel->setText(QCoreApplication::translate("MainWindow", "Checking for a newer catalogue"));
        break;
    case CatalogueService::State::Offline:
        offlineLabel->setText(QCoreApplication::translate("MainWindow", "Offline: catalogue from %1")
                                  .arg(downloadedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        break;
    }
    offlineLabel->show();
}

// Counts, while the count is not 0, the listed addons the game will not load.
void StatusBarProgress::showBlockedAddons(int count)
{
    librariesLabel->setText(QCoreApplication::translate(
        "MainWindow", "%n addon(s) will not load: libraries missing or too old", nullptr, count));
    librariesLabel->setVisible(count > 0);
}
