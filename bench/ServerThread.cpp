// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/ServerThread.h"

#include "CatalogueServer.h"

#include <QMetaObject>

// Every call to the server is wrapped in a closure, queued to the thread that owns it, and waited
// for, so the caller's arguments can be captured by reference. The server is moved before the
// thread starts and must be destroyed while that thread's event loop still runs.
ServerThread::ServerThread()
    : server(new CatalogueServer)
{
    // Moved before it listens, so that its sockets are made on the thread that serves them.
    server->moveToThread(&thread);
    thread.start();
}

ServerThread::~ServerThread()
{
    // Must come before quit(): a stopped loop would leave this blocking call waiting for ever.
    onServerThread([this] { delete server; });
    thread.quit();
    thread.wait();
}

bool ServerThread::start()
{
    bool listening = false;
    onServerThread([&] {
        listening = server->start();
        url = server->baseUrl();
    });
    return listening;
}

void ServerThread::serve(const QString &path, const QByteArray &body)
{
    onServerThread([&] { server->serve(path, body); });
}

void ServerThread::serveVersioned(const QString &path, const QByteArray &body, const QByteArray &etag)
{
    onServerThread([&] { server->serveVersioned(path, body, etag, QByteArray()); });
}

void ServerThread::serveFile(const QString &path, const QString &filePath)
{
    onServerThread([&] { server->serveFile(path, filePath); });
}

void ServerThread::serveChunks(const QString &path, const QList<QByteArray> &chunks, int delayMs,
                               const QByteArray &contentType)
{
    onServerThread([&] { server->serveChunks(path, chunks, delayMs, contentType); });
}

void ServerThread::onServerThread(const std::function<void()> &work) const
{
    // Called from the server's own thread, this would deadlock, because the thread would wait for
    // itself.
    QMetaObject::invokeMethod(server, work, Qt::BlockingQueuedConnection);
}
