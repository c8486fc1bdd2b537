// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/GameStartWindow.h"

#include "ui_GameStartWindow.h"

#include <QScreen>

namespace {
// Read from a couch, on a small screen.
constexpr qreal fontScale = 1.8;
const QSize largest(1280, 800);
} // namespace

GameStartWindow::GameStartWindow()
    : QDialog(nullptr)
    , ui(new Ui::GameStartWindow)
{
    ui->setupUi(this);
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * fontScale);
    setFont(large);
    ui->failuresLabel->hide();
    // Closing the window, or Escape, counts as the button.
    connect(ui->startNowButton, &QPushButton::clicked, this, &GameStartWindow::askedToStart);
    connect(this, &QDialog::rejected, this, &GameStartWindow::askedToStart);
    fitScreen();
    ui->startNowButton->setFocus();
}

GameStartWindow::~GameStartWindow()
{
    delete ui;
}

void GameStartWindow::fitScreen()
{
    const QRect available = screen()->availableGeometry();
    resize(size().boundedTo(available.size()).boundedTo(largest));
    move(available.center() - rect().center());
}

void GameStartWindow::showProgress(int current, int total, const QString &step)
{
    if (step.isEmpty()) {
        return;
    }
    ui->stepLabel->setText(step);
    ui->progressBar->setRange(0, qMax(0, total));
    ui->progressBar->setValue(qBound(0, current, qMax(0, total)));
}

void GameStartWindow::showFailures(const QStringList &failures)
{
    ui->stepLabel->setText(tr("Some addons could not be updated; the game starts in a moment."));
    ui->progressBar->hide();
    ui->failuresLabel->setText(failures.join(QLatin1Char('\n')));
    ui->failuresLabel->show();
}

void GameStartWindow::askedToStart()
{
    if (asked) {
        return;
    }
    asked = true;
    ui->startNowButton->setEnabled(false);
    ui->stepLabel->setText(tr("Stopping, so that the game can start…"));
    if (startNow) {
        startNow();
    }
}
