// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "net/NetworkAccess.h"

#include "net/NetworkErrors.h"
#include "net/ReplyGuard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

// Builds requests with shared settings for redirects, time-out and encoding, and starts them
// through one manager, whose end signal is passed on as finished. get() sends a request as it
// stands, so build it with request() first.
NetworkAccess::NetworkAccess(QObject *parent)
    : QObject(parent)
{
}

QNetworkRequest NetworkAccess::request(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    applyTransferTimeout(request);
    ReplyGuard::acceptGzip(request);
    return request;
}

QNetworkReply *NetworkAccess::get(const QNetworkRequest &request, const QString &what,
                                  const DownloadLimits &limits)
{
    if (!manager) {
        manager = new QNetworkAccessManager(this);
        connect(manager, &QNetworkAccessManager::finished, this, &NetworkAccess::finished);
    }
    QNetworkReply *const reply = manager->get(request);
    // The pointer is not kept: ReplyGuard::of finds the guard again among the reply's children.
    new ReplyGuard(reply, what, limits);
    return reply;
}
