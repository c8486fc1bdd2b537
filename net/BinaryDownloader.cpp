// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "net/BinaryDownloader.h"

#include "net/NetworkAccess.h"
#include "net/ReplyGuard.h"

#include <QNetworkReply>
#include <QNetworkRequest>

BinaryDownloader::BinaryDownloader(const QString &url, const QByteArray &contentType, QObject *parent)
    : QObject(parent)
    , contentType(contentType)
    , network(new NetworkAccess(this))
{
    connect(network, &NetworkAccess::finished, this, &BinaryDownloader::replyFinished);
    setUrl(url);
}

BinaryDownloader::~BinaryDownloader()
{
    delete request;
}

void BinaryDownloader::setUrl(const QString &url)
{
    delete request;
    request = nullptr;
    if (url.isEmpty())
        return;
    request = new QNetworkRequest(NetworkAccess::request(QUrl(url, QUrl::TolerantMode)));
    if (!contentType.isEmpty())
        request->setRawHeader(QByteArrayLiteral("Content-Type"), contentType);
}

void BinaryDownloader::setValidators(const QByteArray &etag, const QByteArray &lastModified)
{
    if (!request)
        return;
    // A null value removes the header.
    request->setRawHeader(QByteArrayLiteral("If-None-Match"), etag.isEmpty() ? QByteArray() : etag);
    request->setRawHeader(QByteArrayLiteral("If-Modified-Since"),
                          lastModified.isEmpty() ? QByteArray() : lastModified);
}

QNetworkReply *BinaryDownloader::download(const QString &what, const DownloadLimits &limits)
{
    if (!request)
        return nullptr;
    buffers.insert(request->url(), QByteArray());
    QNetworkReply *reply = network->get(*request, what, limits);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readChunk(reply); });
    return reply;
}

void BinaryDownloader::readChunk(QNetworkReply *reply)
{
    ReplyGuard *guard = ReplyGuard::of(reply);
    // Filed under the reply's current address, which a redirect changes.
    QByteArray &body = buffers[reply->url()];
    if (body.isEmpty()) {
        reserveAnnounced(body, reply, guard->maxBytes());
    }
    guard->readAvailable([&body](const QByteArray &piece) {
        body.append(piece);
        return true;
    });
}

void BinaryDownloader::reserveAnnounced(QByteArray &body, QNetworkReply *reply, qint64 maxBytes)
{
    // The length is the server's word, so it sizes the buffer only up to the download's bound.
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > 0) {
        body.reserve(static_cast<int>(qMin(announced, maxBytes)));
    }
}

void BinaryDownloader::replyFinished(QNetworkReply *replyFinished)
{
    const QUrl url = replyFinished->url();
    report(replyFinished, buffers.value(url));
    buffers.remove(url);
    replyFinished->close();
    replyFinished->deleteLater();
}

void BinaryDownloader::report(QNetworkReply *reply, const QByteArray &body)
{
    // Comes without a body by design, so it is told apart before the rule below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 304) {
        emit reportNotModified(reply);
        return;
    }
    // A document of zero bytes is of no use to anyone listening, so it counts as a failure.
    if (reply->error() != QNetworkReply::NoError || body.isEmpty()) {
        emit reportError(reply);
        return;
    }
    emit reportSuccess(body, reply);
}
