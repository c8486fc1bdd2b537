// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_STOPREQUEST_H
#define ORVANE_STOPREQUEST_H

#include <QObject>

class QSocketNotifier;

// SIGTERM, turned into a signal of the event loop: the handler only writes a byte to a pipe,
// so the run can cancel its job as the window's Cancel does instead of dying in the middle of
// it. One object at a time; the default disposition comes back when it goes.
class StopRequest : public QObject
{
    Q_OBJECT

public:
    explicit StopRequest(QObject *parent);
    ~StopRequest() override;

signals:
    void requested();

private:
    QSocketNotifier *notifier = nullptr;
};

#endif // ORVANE_STOPREQUEST_H
