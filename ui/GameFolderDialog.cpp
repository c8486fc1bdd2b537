// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/GameFolderDialog.h"

#include "settings/KnownGameFolders.h"
#include "ui/MessageBox.h"
#include "ui_GameFolderDialog.h"

#include <QPushButton>
#include <algorithm>

namespace {
// Function-local statics hold the test state, so one copy serves every dialog in the process and
// outlives each of them.
std::optional<int> &nextChoice()
{
    static std::optional<int> choice;
    return choice;
}

QStringList &shownEntries()
{
    static QStringList entries;
    return entries;
}

int &shownSelection()
{
    static int row = -1;
    return row;
}
} // namespace

GameFolderDialog::GameFolderDialog(QWidget *parent, const QVector<GameFolders::Folder> &folders, int selected)
    : QDialog(parent)
    , ui(new Ui::GameFolderDialog)
{
    ui->setupUi(this);
    for (const GameFolders::Folder &folder : folders) {
        auto *item = new QListWidgetItem(describe(folder), ui->folderList);
        item->setToolTip(folder.addonFolder);
    }
    ui->folderList->setCurrentRow(selected);
    connect(ui->folderList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(ui->folderList, &QListWidget::currentRowChanged, this,
            [this](int row) { ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
}

GameFolderDialog::~GameFolderDialog()
{
    delete ui;
}

QStringList GameFolderDialog::entries() const
{
    QStringList texts;
    for (int row = 0; row < ui->folderList->count(); ++row) {
        texts.append(ui->folderList->item(row)->text());
    }
    return texts;
}

int GameFolderDialog::selectedRow() const
{
    return ui->folderList->currentRow();
}

QString GameFolderDialog::describe(const GameFolders::Folder &folder)
{
    return QStringLiteral("%1 (%2): %3").arg(folder.server, folder.source, folder.addonFolder);
}

std::optional<GameFolders::Folder> GameFolderDialog::offer(QWidget *parent,
                                                           const QVector<GameFolders::Folder> &folders)
{
    if (folders.isEmpty()) {
        return std::nullopt;
    }
    if (folders.size() == 1) {
        const GameFolders::Folder &folder = folders.first();
        const auto answer = MessageBox::question(parent, tr("Information"),
                                                 tr("Found the game's addon folder: %1 (%2, %3). Use it?")
                                                     .arg(folder.addonFolder, folder.server, folder.source),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        return answer == QMessageBox::Yes ? std::optional(folder) : std::nullopt;
    }
    const QVector<GameFolders::Folder> ordered = inServerOrder(folders);
    const auto newest
        = std::find_if(ordered.cbegin(), ordered.cend(), [&folders](const GameFolders::Folder &folder) {
              return folder.addonFolder == folders.first().addonFolder;
          });
    GameFolderDialog dialog(parent, ordered, static_cast<int>(newest - ordered.cbegin()));
    const int row = dialog.choose();
    return row >= 0 && row < ordered.size() ? std::optional(ordered.at(row)) : std::nullopt;
}

int GameFolderDialog::choose()
{
    // Recorded before either way of answering, so lastSelectedRow() tells the initial selection,
    // not the player's final one.
    shownEntries() = entries();
    shownSelection() = selectedRow();
    if (nextChoice()) {
        // Copied before the reset, which destroys the stored value; the reset makes one set row
        // answer one dialog.
        const int row = *nextChoice();
        nextChoice().reset();
        return row;
    }
    return exec() == QDialog::Accepted ? selectedRow() : -1;
}

void GameFolderDialog::setNextChoice(int row)
{
    // Even -1 fills the optional, so choose() returns it without opening the dialog. A second call
    // before that replaces the first.
    nextChoice() = row;
}

QStringList GameFolderDialog::lastEntries()
{
    return shownEntries();
}

int GameFolderDialog::lastSelectedRow()
{
    return shownSelection();
}
