// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_GAMESTARTWINDOW_H
#define ORVANE_GAMESTARTWINDOW_H

#include "app/RunView.h"

#include <QDialog>

namespace Ui {
class GameStartWindow;
}

// The launch hook's window in game mode (--window): the step under way, its progress, and
// Start the game now, which has the focus so that Enter, Space or a controller's A (Steam Input
// maps it to a key) reach it. Large type, and no larger than a handheld's 1280x800 screen.
class GameStartWindow : public QDialog, public RunView
{
    Q_OBJECT

public:
    GameStartWindow();
    ~GameStartWindow() override;

    void showProgress(int current, int total, const QString &step) override;
    void showFailures(const QStringList &failures) override;

private:
    void fitScreen();
    void askedToStart();

    Ui::GameStartWindow *ui;
    bool asked = false;
};

#endif // ORVANE_GAMESTARTWINDOW_H
