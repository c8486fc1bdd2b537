// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_NETWORKACCESS_H
#define ORVANE_NETWORKACCESS_H

#include "net/DownloadLimits.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// Every download of the program goes through here: it follows only redirects that are no less
// safe, ends when the service falls silent, asks for gzip that its guard decodes, and a
// ReplyGuard holds it to its limits. Each owner keeps its own connections.
class NetworkAccess : public QObject
{
    Q_OBJECT

public:
    explicit NetworkAccess(QObject *parent);

    // The request for the address; the caller may add headers of its own.
    static QNetworkRequest request(const QUrl &url);
    // Starts the download under its guard; `what` names it in the texts of a failure.
    QNetworkReply *get(const QNetworkRequest &request, const QString &what, const DownloadLimits &limits);

signals:
    // A download has ended, whether it succeeded or not; the receiver deletes the reply.
    void finished(QNetworkReply *reply);

private:
    // Made at the first download: loading the network plugins costs the start several ms.
    QNetworkAccessManager *manager = nullptr;
};

#endif // ORVANE_NETWORKACCESS_H
