// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_LOOPBACKTCPSERVER_H
#define ORVANE_TEST_LOOPBACKTCPSERVER_H

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// A TCP server whose connections speak TLS once it is given an identity; QTcpServer alone
// hands out plain sockets only.
class LoopbackTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit LoopbackTcpServer(QObject *parent = nullptr);

    // Connections accepted from now on are encrypted with this certificate and key.
    void useTls(const QSslCertificate &certificate, const QSslKey &key);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate certificate;
    QSslKey key;
};

#endif // ORVANE_TEST_LOOPBACKTCPSERVER_H
