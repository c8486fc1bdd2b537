// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "LoopbackTcpServer.h"

#include <QSslSocket>

LoopbackTcpServer::LoopbackTcpServer(QObject *parent)
    : QTcpServer(parent)
{
}

void LoopbackTcpServer::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    this->certificate = certificate;
    this->key = key;
}

void LoopbackTcpServer::incomingConnection(qintptr descriptor)
{
    if (certificate.isNull()) {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        addPendingConnection(socket);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate);
    socket->setPrivateKey(key);
    // The server asks no certificate of its client; the client still checks the server's.
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    addPendingConnection(socket);
    socket->startServerEncryption();
}
