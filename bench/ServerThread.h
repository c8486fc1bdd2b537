// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_SERVERTHREAD_H
#define ORVANE_BENCH_SERVERTHREAD_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>
#include <functional>

class CatalogueServer;

// The loopback catalogue server with an event loop of its own thread, so that the bytes it
// sends never stall the loop a measure probes, in either arm. Its answers are set on that thread.
class ServerThread
{
public:
    ServerThread();
    ~ServerThread();
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    // False when it could not listen.
    bool start();
    QString baseUrl() const { return url; }

    void serve(const QString &path, const QByteArray &body);
    void serveFile(const QString &path, const QString &filePath);
    // Answers a request that sends the validator with 304.
    void serveVersioned(const QString &path, const QByteArray &body, const QByteArray &etag);
    void serveChunks(const QString &path, const QList<QByteArray> &chunks, int delayMs,
                     const QByteArray &contentType);

private:
    // Runs the work on the server's thread and returns when it is done.
    void onServerThread(const std::function<void()> &work) const;

    QThread thread;
    CatalogueServer *server;
    QString url;
};

#endif // ORVANE_BENCH_SERVERTHREAD_H
