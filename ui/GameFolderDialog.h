// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_GAMEFOLDERDIALOG_H
#define ORVANE_GAMEFOLDERDIALOG_H

#include "settings/GameFolders.h"

#include <QDialog>
#include <QStringList>
#include <optional>

namespace Ui {
class GameFolderDialog;
}

// Lets the player pick one of several detected AddOns folders, listed in server order; the row
// given is selected.
class GameFolderDialog : public QDialog
{
    Q_OBJECT

public:
    GameFolderDialog(QWidget *parent, const QVector<GameFolders::Folder> &folders, int selected = 0);
    ~GameFolderDialog() override;

    QStringList entries() const;
    int selectedRow() const;

    // "<server> (<source>): <path>", as the player sees a folder: the part that tells servers
    // apart comes first, where eliding the path leaves it alone.
    static QString describe(const GameFolders::Folder &folder);

    // The folder the player takes: one found is offered in a Yes/No box, several in this
    // dialog with the first of them (the most recently changed) selected. None when nothing was
    // found or the player declined.
    static std::optional<GameFolders::Folder> offer(QWidget *parent,
                                                    const QVector<GameFolders::Folder> &folders);

    // Test hooks: the next dialog is not shown but answers with this row (-1 stands for
    // Cancel); what it would have shown is kept.
    static void setNextChoice(int row);
    static QStringList lastEntries();
    static int lastSelectedRow();

private:
    int choose();

    Ui::GameFolderDialog *ui;
};

#endif // ORVANE_GAMEFOLDERDIALOG_H
