// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/GameFolderPrompt.h"

#include "ui_GameFolderPrompt.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPushButton>

GameFolderPrompt::GameFolderPrompt(QAbstractScrollArea *list)
    : QWidget(list->viewport())
    , ui(new Ui::GameFolderPrompt)
{
    ui->setupUi(this);
    setAutoFillBackground(true);
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);
    connect(ui->detectButton, &QPushButton::clicked, this, &GameFolderPrompt::detectClicked);
    connect(ui->chooseButton, &QPushButton::clicked, this, &GameFolderPrompt::chooseClicked);
}

GameFolderPrompt::~GameFolderPrompt()
{
    delete ui;
}

// The viewport has no layout to place it in; it follows the viewport's size instead.
bool GameFolderPrompt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}
