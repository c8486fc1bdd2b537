// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "net/ReplyGuard.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkReply>
#include <QTimer>

namespace {
// Qt buffers no more than this of a reply before it is read, so each chunk is checked before
// it is kept.
constexpr qint64 readBufferSize = 256 * 1024;

QString translated(const char *text)
{
    return QCoreApplication::translate("QAddonListModel", text);
}
} // namespace

ReplyGuard::ReplyGuard(QNetworkReply *reply, const QString &what, const DownloadLimits &limits)
    : QObject(reply)
    , reply(reply)
    , what(what)
    , limits(limits)
{
    reply->setReadBufferSize(readBufferSize);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyGuard::checkAnnouncedLength);
    if (limits.overallMs > 0) {
        QTimer::singleShot(limits.overallMs, this, [this] {
            if (!this->reply->isFinished()) {
                abortWith(translated("the server did not answer in time"));
            }
        });
    }
    if (limits.windowMs > 0) {
        auto *window = new QTimer(this);
        connect(window, &QTimer::timeout, this, &ReplyGuard::checkProgress);
        window->start(limits.windowMs);
    }
}

void ReplyGuard::acceptGzip(QNetworkRequest &request)
{
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("gzip"));
}

ReplyGuard *ReplyGuard::of(const QNetworkReply *reply)
{
    return reply->findChild<ReplyGuard *>(QString(), Qt::FindDirectChildrenOnly);
}

void ReplyGuard::readAvailable(const GzipDecoder::Take &keep)
{
    const QByteArray data = reply->readAll();
    const auto admitAndKeep = [this, &keep](const QByteArray &piece) {
        return admit(piece.size()) && keep(piece);
    };
    if (!isGzip()) {
        admitAndKeep(data);
        return;
    }
    if (!decoder) {
        decoder = std::make_unique<GzipDecoder>();
    }
    if (!decoder->decode(data, admitAndKeep)) {
        abortWith(translated("the server sent damaged data"));
    }
}

bool ReplyGuard::admit(qint64 bytes)
{
    if (!abortReason.isEmpty()) {
        return false;
    }
    if (received + bytes > limits.maxBytes) {
        abortWith(tooLargeReason());
        return false;
    }
    received += bytes;
    return true;
}

void ReplyGuard::abortWith(const QString &reason)
{
    // The first reason is the one that ended the reply. A chunk read while the reply finishes
    // still gets its reason, for the caller to report.
    if (abortReason.isEmpty()) {
        abortReason = reason;
    }
    if (!reply->isFinished()) {
        reply->abort();
    }
}

bool ReplyGuard::isGzip() const
{
    const QByteArray encoding = reply->rawHeader(QByteArrayLiteral("Content-Encoding")).trimmed().toLower();
    return encoding == "gzip" || encoding == "x-gzip";
}

void ReplyGuard::checkAnnouncedLength()
{
    // Refused before a byte of the body is read. A gzip-encoded body announces its encoded
    // length, shorter than the decoded one, which is still counted as it arrives.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > limits.maxBytes) {
        abortWith(tooLargeReason());
    }
}

void ReplyGuard::checkProgress()
{
    if (reply->isFinished()) {
        return;
    }
    if (received - receivedAtWindowStart < limits.minBytes) {
        abortWith(translated("the server did not answer in time"));
        return;
    }
    receivedAtWindowStart = received;
}

QString ReplyGuard::tooLargeReason() const
{
    return translated("it is larger than %1").arg(QLocale().formattedDataSize(limits.maxBytes));
}
