// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LASTRUNNOTICE_H
#define ORVANE_LASTRUNNOTICE_H

#include <QObject>
#include <QString>

// Tells the window, once, how the last --update-all before a game start ended: the launch hook
// runs where no one reads its lines. The log and its marker are read and written on a worker.
class LastRunNotice : public QObject
{
    Q_OBJECT

public:
    explicit LastRunNotice(QObject *parent);

    // found() follows when a run has ended that no window has shown yet.
    void start();

signals:
    void found(const QString &text);
};

#endif // ORVANE_LASTRUNNOTICE_H
