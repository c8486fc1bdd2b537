// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "net/NetworkErrors.h"

#include "net/ReplyGuard.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
int timeoutMs = 30000;

QString translated(const char *text)
{
    return QCoreApplication::translate("QAddonListModel", text);
}

QString timedOutReason(const QNetworkReply *reply)
{
    const double seconds = reply->request().transferTimeout() / 1000.0;
    return translated("the service did not answer within %1 s").arg(QLocale().toString(seconds));
}

// Why the reply failed, for a player; Qt's own text only for what no case here names.
QString failureReason(const QNetworkReply *reply)
{
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return translated("the connection was refused");
    case QNetworkReply::HostNotFoundError:
        return translated("the server could not be found");
    case QNetworkReply::TimeoutError:
        return timedOutReason(reply);
    case QNetworkReply::RemoteHostClosedError:
        return translated("the server closed the connection");
    case QNetworkReply::SslHandshakeFailedError:
        return translated("a secure connection to the server could not be made");
    case QNetworkReply::InsecureRedirectError:
        return translated("the server sent it on to an unencrypted address, which was refused");
    case QNetworkReply::TooManyRedirectsError:
        return translated("the server sent it on too many times");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return translated("the service cannot be reached");
    case QNetworkReply::OperationCanceledError:
        // Qt ends a timed-out transfer by aborting it. Every other abort that reaches the player
        // carries its reason in its guard, so a cancelled request that has a time-out timed out.
        if (reply->request().transferTimeout() > 0) {
            return timedOutReason(reply);
        }
        break;
    default:
        break;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        return translated("the server answered %1").arg(status);
    }
    if (reply->error() == QNetworkReply::NoError) {
        return translated("the server sent nothing");
    }
    return reply->errorString();
}
} // namespace

void setTransferTimeoutMs(int ms)
{
    timeoutMs = ms;
}

void applyTransferTimeout(QNetworkRequest &request)
{
    request.setTransferTimeout(timeoutMs);
}

bool isUnreachable(const QNetworkReply *reply)
{
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

QString replyFailureReason(QNetworkReply *reply)
{
    const ReplyGuard *guard = ReplyGuard::of(reply);
    // A reply the program aborted itself carries its reason.
    if (guard && !guard->reason().isEmpty()) {
        return guard->reason();
    }
    return failureReason(reply);
}

QString replyErrorText(QNetworkReply *reply)
{
    const ReplyGuard *guard = ReplyGuard::of(reply);
    const QString what = guard ? guard->name() : reply->url().toDisplayString();
    return translated("Could not download %1: %2.").arg(what, replyFailureReason(reply));
}
