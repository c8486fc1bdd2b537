// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_GAMEFOLDERPROMPT_H
#define ORVANE_GAMEFOLDERPROMPT_H

#include <QWidget>

namespace Ui {
class GameFolderPrompt;
}

class QAbstractScrollArea;

// What the installed list shows in place of an empty list while the game's addon folder is not
// set or not there: a short text and the two ways to it. It covers the list's viewport.
class GameFolderPrompt : public QWidget
{
    Q_OBJECT

public:
    explicit GameFolderPrompt(QAbstractScrollArea *list);
    ~GameFolderPrompt() override;

signals:
    void detectClicked();
    void chooseClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::GameFolderPrompt *ui;
};

#endif // ORVANE_GAMEFOLDERPROMPT_H
