// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_CATALOGUESERVER_H
#define ORVANE_TEST_CATALOGUESERVER_H

#include "GeneratedBody.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class LoopbackTcpServer;
class QTcpSocket;

// An HTTP or HTTPS server on 127.0.0.1 that gives canned answers per path, for the tests
// that reach the catalogue service. Each connection carries one request and is closed
// after its answer. Everything it holds ends with the object.
class CatalogueServer : public QObject
{
    Q_OBJECT

public:
    enum Scheme { Http, Https };
    enum Stall { StallBeforeHeaders, StallAfterHeaders };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit CatalogueServer(Scheme scheme = Http, QObject *parent = nullptr);
    ~CatalogueServer() override;

    // Listens on a free port. For HTTPS it first makes a self-signed certificate for
    // 127.0.0.1 with openssl (once per process). False when either fails.
    bool start();
    // "scheme://127.0.0.1:port", without a trailing slash.
    QString baseUrl() const;
    QUrl url(const QString &path) const;

    // The certificate HTTPS connections present; null for HTTP.
    QSslCertificate certificate() const;
    // Makes this test process, and only it, accept the certificate: it becomes a CA
    // certificate of the default TLS configuration, used by requests made afterwards.
    void trustCertificate() const;

    // Canned answers; a later one for the same path replaces the earlier. Unknown paths get 404.
    void serve(const QString &path, const QByteArray &body,
               const QByteArray &contentType = QByteArrayLiteral("application/json"));
    // 200 with the body and its validators, or 304 without a body when the request's
    // If-None-Match equals the ETag or its If-Modified-Since equals the Last-Modified.
    void serveVersioned(const QString &path, const QByteArray &body, const QByteArray &etag,
                        const QByteArray &lastModified);
    // The file is read when the request arrives; a missing file answers 404.
    void serveFile(const QString &path, const QString &filePath,
                   const QByteArray &contentType = QByteArrayLiteral("application/zip"));
    void serveStatus(const QString &path, int status);
    // 200 with the chunks written one by one, delayMs apart, with no Content-Length: the
    // body ends when the connection closes, so its total is unknown to the client.
    void serveChunks(const QString &path, const QList<QByteArray> &chunks, int delayMs,
                     const QByteArray &contentType = QByteArrayLiteral("application/json"));
    // Content-Length of a generated answer: the body's length as sent, none, or any value >= 0,
    // which may lie.
    static constexpr qint64 trueLength = -1;
    static constexpr qint64 noLength = -2;
    // 200 with a body made while it is sent, in pieces as the client takes them. A gzip-encoded
    // body is encoded when served and held encoded only, which is a thousandth of its size.
    void serveGenerated(const QString &path, const GeneratedBody::Shape &shape,
                        qint64 announcedLength = trueLength);
    // 200 with the body's length, then its bytes one by one, intervalMs apart.
    void serveDrip(const QString &path, const QByteArray &body, int intervalMs);
    // 200 with Content-Length 0.
    void serveEmpty(const QString &path);
    // Location may point at another instance, to go from HTTPS to HTTPS or to HTTP.
    void serveRedirect(const QString &path, const QUrl &target, int status = 302);
    // Reads the request and then sends nothing, or only a 200 head that promises a body,
    // until the server is destroyed.
    void serveStall(const QString &path, Stall stall = StallBeforeHeaders);

    // Keeps the requests that arrive from now on unanswered, and uncounted, until they are
    // released; a test then sees what the program does before any answer.
    void holdRequests();
    void releaseRequests();

    int requestCount(const QString &path) const;
    // The answers for the path that carried a body of at least one byte.
    int bodiesSent(const QString &path) const;
    // The body bytes, as they went on the wire, written so far in generated answers for the path.
    qint64 bytesSent(const QString &path) const;
    // The headers of the latest request for the path, in the order they came.
    Headers lastRequestHeaders(const QString &path) const;
    // One header of the latest request for the path, the name matched ignoring case;
    // null when absent.
    QByteArray requestHeader(const QString &path, const QByteArray &name) const;

signals:
    // A complete request head for the path has been read; its answer follows.
    void requestReceived(const QString &path);

private:
    enum class Kind { Body, Versioned, File, Status, Chunks, Redirect, Stall, Generated };
    struct Answer
    {
        Kind kind = Kind::Status;
        int status = 404;
        QByteArray body;
        QByteArray contentType;
        QList<QByteArray> chunks;
        int delayMs = 0;
        QString filePath;
        QUrl target;
        Stall stall = StallBeforeHeaders;
        GeneratedBody::Shape shape;
        qint64 announcedLength = trueLength;
        QByteArray etag;
        QByteArray lastModified;
    };

    void setAnswer(const QString &path, const Answer &answer);
    void acceptConnections();
    void readRequest(QTcpSocket *socket);
    void answerRequest(QTcpSocket *socket, const QByteArray &head);
    void sendAnswer(QTcpSocket *socket, const QString &path, const Answer &answer);
    void sendVersioned(QTcpSocket *socket, const QString &path, const Answer &answer);
    void sendChunk(QTcpSocket *socket, const QList<QByteArray> &chunks, int index, int delayMs);
    void sendGenerated(QTcpSocket *socket, const QString &path, const Answer &answer);
    static void sendWhole(QTcpSocket *socket, int status, const QByteArray &body,
                          const QByteArray &contentType, const Headers &extraHeaders = {});
    static QString pathKey(const QString &path);

    const Scheme scheme;
    LoopbackTcpServer *tcpServer;
    QHash<QString, Answer> answers;
    QHash<QString, int> counts;
    bool holding = false;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> heldRequests;
    QHash<QString, qint64> sent;
    QHash<QString, int> bodies;
    QHash<QString, Headers> headers;
    QHash<QTcpSocket *, QByteArray> pending;
};

#endif // ORVANE_TEST_CATALOGUESERVER_H
