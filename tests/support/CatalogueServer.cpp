// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "CatalogueServer.h"

#include "LoopbackTcpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <utility>

namespace {
// A request head larger than this is refused rather than buffered without end.
const int maxHeadSize = 64 * 1024;
// What a stalled answer promises but never sends.
const int stalledBodySize = 1024 * 1024;

// The certificate and private key that HTTPS instances present. A default-constructed one holds
// two null members, which is how makeIdentity() reports failure and what start() tests for.
struct TlsIdentity
{
    QSslCertificate certificate;
    QSslKey key;
};

// Lets the openssl tool write a key and a self-signed certificate as PEM files, then loads both
// into memory. Any failure on the way gives a null identity instead of a partly filled one.
TlsIdentity makeIdentity()
{
    // The folder and both PEM files are deleted when this function returns, so their contents must
    // be read before then.
    QTemporaryDir dir;
    if (!dir.isValid())
        return TlsIdentity();
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // Error output is merged into standard output so that the readAll() in the warning below
    // includes what openssl complained about.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                   "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyPath, "-out", certificatePath});
    // Blocks for up to 60 seconds. A tool that cannot be started also makes waitForFinished()
    // return false, so a machine without openssl ends here too.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        qWarning("openssl could not make the test certificate: %s", openssl.readAll().constData());
        return TlsIdentity();
    }
    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return TlsIdentity();
    TlsIdentity identity;
    identity.certificate = QSslCertificate(certificateFile.readAll(), QSsl::Pem);
    identity.key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    return identity;
}

// Made once: every HTTPS instance of the process presents the same certificate.
const TlsIdentity &testIdentity()
{
    // Initialised on the first call only. A failed attempt is kept as well, so later HTTPS servers
    // in the process fail at once without running openssl again.
    static const TlsIdentity identity = makeIdentity();
    return identity;
}

// Gives the text for the status line, and also the body of a Kind::Status answer. A code missing
// from the table still yields a valid line: 418 becomes "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    static const QHash<int, QByteArray> phrases = {
        {200, "OK"},
        {304, "Not Modified"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {503, "Service Unavailable"},
    };
    return phrases.value(status, QByteArrayLiteral("Status"));
}

QByteArray statusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
}

// Where the head ends and the body (or the next request) begins; -1 while incomplete.
int headEnd(const QByteArray &data)
{
    // The returned offset lies past the blank line: for "GET / HTTP/1.1\r\n\r\n" the match is at
    // 14 and the result is 18. Bare line feeds are accepted as a fallback.
    const int crlf = data.indexOf("\r\n\r\n");
    if (crlf >= 0)
        return crlf + 4;
    const int lf = data.indexOf("\n\n");
    return lf >= 0 ? lf + 2 : -1;
}
} // namespace

// Only wires up the listener; nothing is accepted until start(). From there a connection goes
// through acceptConnections(), readRequest() and answerRequest(), which picks the canned answer by
// path and hands it to one of the send methods.
CatalogueServer::CatalogueServer(Scheme scheme, QObject *parent)
    : QObject(parent)
    , scheme(scheme)
    , tcpServer(new LoopbackTcpServer(this))
{
    connect(tcpServer, &QTcpServer::newConnection, this, &CatalogueServer::acceptConnections);
}

CatalogueServer::~CatalogueServer()
{
    // The connections go first, so that none of their handlers runs on a half-destroyed server.
    const QList<QTcpSocket *> sockets = tcpServer->findChildren<QTcpSocket *>();
    // Destroying a connected socket can emit disconnected(), whose handler uses the pending table.
    // Cutting the links to this object first keeps that handler from running.
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
    // Deleted by hand while the other members still exist, rather than later by the QObject base.
    // The sockets are its children and go with it, and so do the chunk timers bound to them.
    delete tcpServer;
}

// The identity has to be handed to the listener before listen(), so that the first connection
// already uses TLS. Answers may be registered before or after this call.
bool CatalogueServer::start()
{
    if (scheme == Https) {
        if (!QSslSocket::supportsSsl())
            return false;
        const TlsIdentity &identity = testIdentity();
        if (identity.certificate.isNull() || identity.key.isNull())
            return false;
        tcpServer->useTls(identity.certificate, identity.key);
    }
    return tcpServer->listen(QHostAddress::LocalHost);
}

QString CatalogueServer::baseUrl() const
{
    const QString name = scheme == Https ? QStringLiteral("https") : QStringLiteral("http");
    // The port is known only once start() has succeeded; before that serverPort() is 0 and the
    // address is of no use.
    return QStringLiteral("%1://127.0.0.1:%2").arg(name).arg(tcpServer->serverPort());
}

QUrl CatalogueServer::url(const QString &path) const
{
    return QUrl(baseUrl() + path);
}

// May itself run openssl when called on an HTTPS instance before start(), since both share
// testIdentity().
QSslCertificate CatalogueServer::certificate() const
{
    return scheme == Https ? testIdentity().certificate : QSslCertificate();
}

void CatalogueServer::trustCertificate() const
{
    const QSslCertificate own = certificate();
    if (own.isNull())
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // All HTTPS instances share one certificate, so a second call, even from another instance,
    // finds it here and does not add a duplicate.
    if (configuration.caCertificates().contains(own))
        return;
    configuration.addCaCertificate(own);
    // defaultConfiguration() returned a copy, so the change takes effect only when it is set back.
    QSslConfiguration::setDefaultConfiguration(configuration);
}

// Like the other serve methods, fills an Answer with just the fields its kind needs and stores it.
// Nothing is sent until a request for the path arrives.
void CatalogueServer::serve(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    Answer answer;
    answer.kind = Kind::Body;
    answer.status = 200;
    answer.body = body;
    answer.contentType = contentType;
    setAnswer(path, answer);
}

void CatalogueServer::serveVersioned(const QString &path, const QByteArray &body, const QByteArray &etag,
                                     const QByteArray &lastModified)
{
    Answer answer;
    answer.kind = Kind::Versioned;
    answer.status = 200;
    answer.body = body;
    answer.contentType = QByteArrayLiteral("application/json");
    answer.etag = etag;
    answer.lastModified = lastModified;
    setAnswer(path, answer);
}

void CatalogueServer::serveFile(const QString &path, const QString &filePath, const QByteArray &contentType)
{
    Answer answer;
    answer.kind = Kind::File;
    answer.status = 200;
    answer.filePath = filePath;
    answer.contentType = contentType;
    setAnswer(path, answer);
}

void CatalogueServer::serveStatus(const QString &path, int status)
{
    Answer answer;
    answer.kind = Kind::Status;
    answer.status = status;
    setAnswer(path, answer);
}

void CatalogueServer::serveChunks(const QString &path, const QList<QByteArray> &chunks, int delayMs,
                                  const QByteArray &contentType)
{
    Answer answer;
    answer.kind = Kind::Chunks;
    answer.status = 200;
    answer.chunks = chunks;
    answer.delayMs = delayMs;
    answer.contentType = contentType;
    setAnswer(path, answer);
}

// Plain bodies are produced during sending by sendGenerated(), so only their shape is stored. With
// gzip, answer.body holds the whole encoded form, which also makes its length known for
// Content-Length.
void CatalogueServer::serveGenerated(const QString &path, const GeneratedBody::Shape &shape,
                                     qint64 announcedLength)
{
    Answer answer;
    answer.kind = Kind::Generated;
    answer.status = 200;
    answer.contentType = QByteArrayLiteral("application/octet-stream");
    answer.shape = shape;
    answer.announcedLength = announcedLength;
    if (shape.gzip) {
        // Encoded here, before any client waits: it is small, and encoding a piece of it while
        // sending would hold up a client that shares the server's thread.
        GeneratedBody body(shape);
        // An empty piece marks the end of the generated body.
        for (QByteArray piece = body.next(64 * 1024); !piece.isEmpty(); piece = body.next(64 * 1024))
            answer.body += piece;
    }
    setAnswer(path, answer);
}

void CatalogueServer::serveDrip(const QString &path, const QByteArray &body, int intervalMs)
{
    QList<QByteArray> bytes;
    // One chunk per byte: "abc" with an interval of 50 becomes three chunks written 50 ms apart
    // under a Content-Length of 3.
    for (const char byte : body)
        bytes.append(QByteArray(1, byte));
    serveChunks(path, bytes, intervalMs);
    // Must follow serveChunks(), which stores a fresh Answer with the default negative length. A
    // length of zero or more is what makes sendAnswer() write Content-Length for chunks.
    answers[pathKey(path)].announcedLength = body.size();
}

// An empty body is not counted by bodiesSent(), though requestCount() still rises.
void CatalogueServer::serveEmpty(const QString &path)
{
    serve(path, QByteArray());
}

void CatalogueServer::serveRedirect(const QString &path, const QUrl &target, int status)
{
    Answer answer;
    answer.kind = Kind::Redirect;
    answer.status = status;
    answer.target = target;
    setAnswer(path, answer);
}

void CatalogueServer::serveStall(const QString &path, Stall stall)
{
    Answer answer;
    answer.kind = Kind::Stall;
    answer.status = 200;
    answer.stall = stall;
    setAnswer(path, answer);
}

// Zero for a path never requested. Counts are kept per path and are not reset when its answer is
// replaced.
int CatalogueServer::requestCount(const QString &path) const
{
    return counts.value(pathKey(path));
}

int CatalogueServer::bodiesSent(const QString &path) const
{
    return bodies.value(pathKey(path));
}

qint64 CatalogueServer::bytesSent(const QString &path) const
{
    return sent.value(pathKey(path));
}

CatalogueServer::Headers CatalogueServer::lastRequestHeaders(const QString &path) const
{
    return headers.value(pathKey(path));
}

// If a header was sent more than once, the first occurrence wins.
QByteArray CatalogueServer::requestHeader(const QString &path, const QByteArray &name) const
{
    const Headers received = lastRequestHeaders(path);
    for (const auto &header : received) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

void CatalogueServer::setAnswer(const QString &path, const Answer &answer)
{
    answers.insert(pathKey(path), answer);
}

// Gives each new socket an empty entry in pending. That entry means "not answered yet" and
// collects the request head until it is complete.
void CatalogueServer::acceptConnections()
{
    while (tcpServer->hasPendingConnections()) {
        QTcpSocket *socket = tcpServer->nextPendingConnection();
        pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending.remove(socket);
            socket->deleteLater();
        });
    }
}

// Gathers the head over as many reads as it takes, then answers once. Removing the socket from
// pending before answering is what limits a connection to one request.
void CatalogueServer::readRequest(QTcpSocket *socket)
{
    // Read even when the socket was already answered, so that late data is drained and dropped.
    const QByteArray data = socket->readAll();
    if (!pending.contains(socket))
        return; // Already answered: the connection carries no second request.
    QByteArray &buffer = pending[socket];
    buffer += data;
    const int end = headEnd(buffer);
    // An unfinished head of exactly 65536 bytes may still grow; at 65537 the client gets 431.
    if (end < 0 && buffer.size() > maxHeadSize) {
        pending.remove(socket);
        sendWhole(socket, 431, QByteArray(), QByteArray());
        return;
    }
    if (end < 0)
        return;
    // Copied before the entry is removed, because buffer refers into pending and dies with it.
    // Bytes after the blank line are ignored.
    const QByteArray head = buffer.left(end);
    pending.remove(socket);
    answerRequest(socket, head);
}

void CatalogueServer::holdRequests()
{
    holding = true;
}

void CatalogueServer::releaseRequests()
{
    // Cleared first, or answerRequest() would put each request straight back into the queue.
    holding = false;
    // The queue is emptied before the loop, so a requestReceived() handler that calls
    // holdRequests() again appends to a new list and not to the one being walked.
    const auto held = std::exchange(heldRequests, {});
    for (const auto &request : held) {
        // The pointer is null when the client hung up while waiting and its socket has been
        // deleted.
        if (request.first) {
            answerRequest(request.first, request.second);
        }
    }
}

// Parses the head, records the request and then answers it. Held requests return before any of
// this, so they are neither counted nor announced until released.
void CatalogueServer::answerRequest(QTcpSocket *socket, const QByteArray &head)
{
    if (holding) {
        heldRequests.append({socket, head});
        return;
    }
    QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
    // Exactly three parts separated by single spaces are required. "GET /list" without a version
    // gets 400 and is not counted.
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/")) {
        sendWhole(socket, 400, QByteArray(), QByteArray());
        return;
    }
    Headers received;
    for (const QByteArray &line : qAsConst(lines)) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            received.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QString path = pathKey(QString::fromLatin1(requestLine.at(1)));
    // Counted before the method is checked, so a POST appears in requestCount() although it gets
    // 405.
    ++counts[path];
    headers.insert(path, received);
    // The count and headers are already stored, so a directly connected slot can query them. The
    // answer is looked up afterwards, so such a slot can still change what this request receives.
    emit requestReceived(path);
    if (requestLine.at(0) != "GET") {
        sendWhole(socket, 405, QByteArray(), QByteArray());
        return;
    }
    if (answers.value(path).kind == Kind::Generated) {
        sendGenerated(socket, path, answers.value(path));
        return;
    }
    // For an unregistered path value() returns a default Answer, whose kind and status make it a
    // 404.
    sendAnswer(socket, path, answers.value(path));
}

// Writes the answer for each kind but Generated. Those with a known body go through sendWhole(),
// which also closes the connection; chunks close after the last one, and stalls stay open.
void CatalogueServer::sendAnswer(QTcpSocket *socket, const QString &path, const Answer &answer)
{
    switch (answer.kind) {
    case Kind::Body:
        // Counts only answers with at least one body byte, as bodiesSent() promises.
        bodies[path] += answer.body.isEmpty() ? 0 : 1;
        sendWhole(socket, answer.status, answer.body, answer.contentType);
        return;
    case Kind::Versioned:
        sendVersioned(socket, path, answer);
        return;
    case Kind::File: {
        QFile file(answer.filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            sendWhole(socket, 404, QByteArray(), QByteArray());
            return;
        }
        const QByteArray body = file.readAll();
        bodies[path] += body.isEmpty() ? 0 : 1;
        sendWhole(socket, answer.status, body, answer.contentType);
        return;
    }
    case Kind::Status:
        sendWhole(socket, answer.status, reasonPhrase(answer.status), QByteArrayLiteral("text/plain"));
        return;
    case Kind::Redirect:
        sendWhole(socket, answer.status, QByteArray(), QByteArray(),
                  {{"Location", answer.target.toEncoded()}});
        return;
    case Kind::Chunks: {
        // A negative length leaves the header out, so the client learns the end of the body from
        // the close. Only serveDrip() sets a real length for this kind.
        const QByteArray length = answer.announcedLength < 0
            ? QByteArray()
            : "Content-Length: " + QByteArray::number(answer.announcedLength) + "\r\n";
        socket->write(statusLine(answer.status) + "Content-Type: " + answer.contentType + "\r\n" + length
                      + "Connection: close\r\n\r\n");
        sendChunk(socket, answer.chunks, 0, answer.delayMs);
        return;
    }
    case Kind::Generated:
        return; // Sent by sendGenerated, which keeps count of it.
    // Neither variant closes the socket. StallBeforeHeaders writes nothing at all;
    // StallAfterHeaders promises 1048576 bytes and sends none of them.
    case Kind::Stall:
        if (answer.stall == StallAfterHeaders)
            socket->write(statusLine(answer.status) + "Content-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(stalledBodySize) + "\r\nConnection: close\r\n\r\n");
        return;
    }
}

// Depends on answerRequest() having stored this request's headers, because it reads the validators
// back through requestHeader().
void CatalogueServer::sendVersioned(QTcpSocket *socket, const QString &path, const Answer &answer)
{
    const QByteArray etag = requestHeader(path, "If-None-Match");
    const QByteArray since = requestHeader(path, "If-Modified-Since");
    // The validators are compared as exact text, with no date arithmetic. The emptiness checks
    // keep an absent header from matching an answer registered with an empty validator.
    const bool current
        = (!etag.isEmpty() && etag == answer.etag) || (!since.isEmpty() && since == answer.lastModified);
    const Headers validators{{"ETag", answer.etag}, {"Last-Modified", answer.lastModified}};
    if (current) {
        sendWhole(socket, 304, QByteArray(), QByteArray(), validators);
        return;
    }
    bodies[path] += answer.body.isEmpty() ? 0 : 1;
    sendWhole(socket, answer.status, answer.body, answer.contentType, validators);
}

// Writes one chunk and schedules the next. The pause also follows the last chunk: two chunks with
// a delay of 100 go out at 0 and 100 ms, and the connection closes at 200 ms. An empty list closes
// at once.
void CatalogueServer::sendChunk(QTcpSocket *socket, const QList<QByteArray> &chunks, int index, int delayMs)
{
    if (index >= chunks.size()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(chunks.at(index));
    // With the socket as context, the timer is dropped if the socket is deleted first, so the
    // lambda never uses a dead pointer.
    QTimer::singleShot(delayMs, socket, [this, socket, chunks, index, delayMs] {
        sendChunk(socket, chunks, index + 1, delayMs);
    });
}

// Writes the head, then feeds the body as the socket drains. A client that stops reading therefore
// also stops the production of the body.
void CatalogueServer::sendGenerated(QTcpSocket *socket, const QString &path, const Answer &answer)
{
    const bool gzip = answer.shape.gzip;
    QByteArray head = statusLine(answer.status) + "Content-Type: " + answer.contentType + "\r\n";
    if (gzip)
        head += "Content-Encoding: gzip\r\n";
    const qint64 trueSize = gzip ? answer.body.size() : answer.shape.size;
    // trueLength (-1) is replaced by the real size, noLength (-2) stays negative and omits the
    // header, and any other value is announced as given, even if it differs from what is sent.
    const qint64 length = answer.announcedLength == trueLength ? trueSize : answer.announcedLength;
    if (length >= 0)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");
    // Each request restarts the count, so bytesSent() does not add up repeated downloads.
    sent.insert(path, 0);

    // Written a piece at a time while little is queued, so the server holds no more than that.
    const int piece = 64 * 1024;
    // The lambdas below are copied into the signal connection. Generator and offset are shared so
    // that the copies continue from the same position instead of each starting at the beginning.
    const auto body = std::make_shared<GeneratedBody>(answer.shape);
    const auto offset = std::make_shared<int>(0);
    const QByteArray encoded = answer.body;
    const auto next = [gzip, body, offset, encoded] {
        if (!gzip)
            return body->next(piece);
        const QByteArray slice = encoded.mid(*offset, piece);
        *offset += slice.size();
        return slice;
    };
    const auto more = [this, socket, path, next] {
        // Tops up until 262144 bytes or more are queued, then returns; bytesWritten() calls it
        // again once some have gone out.
        while (socket->bytesToWrite() < 4 * piece) {
            const QByteArray data = next();
            if (data.isEmpty()) {
                socket->disconnectFromHost();
                return;
            }
            sent[path] += data.size();
            socket->write(data);
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    more();
}

// Sends a complete answer in one write. The length is always stated, even as 0 for redirects and
// 304.
void CatalogueServer::sendWhole(QTcpSocket *socket, int status, const QByteArray &body,
                                const QByteArray &contentType, const Headers &extraHeaders)
{
    QByteArray response = statusLine(status);
    if (!contentType.isEmpty())
        response += "Content-Type: " + contentType + "\r\n";
    for (const auto &header : extraHeaders)
        response += header.first + ": " + header.second + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(response + body);
    // Closes only after the queued bytes have been written, so the response is not cut off.
    socket->disconnectFromHost();
}

// Registration and lookup both use this key, so they agree. The query and fragment are dropped:
// "/list?page=2" finds the answer registered for "/list".
QString CatalogueServer::pathKey(const QString &path)
{
    return QUrl(path).path();
}
