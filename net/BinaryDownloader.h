// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BINARYDOWNLOADER_H
#define ORVANE_BINARYDOWNLOADER_H

#include "net/DownloadLimits.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QUrl>

class NetworkAccess;
class QNetworkReply;
class QNetworkRequest;

// Fetches whole JSON documents into memory and hands each finished body over in one piece.
class BinaryDownloader : public QObject
{
    Q_OBJECT

public:
    BinaryDownloader(const QString &url, const QByteArray &contentType, QObject *parent);
    ~BinaryDownloader() override;

    void setUrl(const QString &url);
    // The validators of the copy the caller holds: the following downloads of this address ask
    // for the document only if it has changed since. Empty values are not sent.
    void setValidators(const QByteArray &etag, const QByteArray &lastModified);
    // `what` names the document in the texts of a failure, e.g. an addon's title; the limits
    // hold for this download only.
    QNetworkReply *download(const QString &what, const DownloadLimits &limits);

    // Sent with the requests made from the next setUrl on.
    QByteArray contentType;

signals:
    void reportSuccess(QByteArray data, QNetworkReply *reply);
    void reportError(QNetworkReply *reply);
    // The service answered 304: the caller's copy is current, and no body came.
    void reportNotModified(QNetworkReply *reply);

private slots:
    void replyFinished(QNetworkReply *replyFinished);

private:
    void readChunk(QNetworkReply *reply);
    void report(QNetworkReply *reply, const QByteArray &body);
    static void reserveAnnounced(QByteArray &body, QNetworkReply *reply, qint64 maxBytes);

    NetworkAccess *network;
    QMap<QUrl, QByteArray> buffers;
    QNetworkRequest *request = nullptr;
};

#endif // ORVANE_BINARYDOWNLOADER_H
