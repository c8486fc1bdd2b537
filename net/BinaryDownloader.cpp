#include "net/BinaryDownloader.h"

#include "net/NetworkErrors.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

BinaryDownloader::BinaryDownloader(const QString &url, const QByteArray &contentType, QObject *parent)
    : QObject(parent)
    , contentType(contentType)
    , manager(new QNetworkAccessManager(this))
{
    connect(manager, &QNetworkAccessManager::finished, this, &BinaryDownloader::replyFinished);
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
    request = new QNetworkRequest(QUrl(url, QUrl::TolerantMode));
    request->setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
    applyTransferTimeout(*request);
    if (!contentType.isEmpty())
        request->setRawHeader(QByteArrayLiteral("Content-Type"), contentType);
}

QNetworkReply *BinaryDownloader::download()
{
    if (!request)
        return nullptr;
    lastData.clear();
    buffers.insert(request->url(), QByteArray());
    QNetworkReply *reply = manager->get(*request);
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        auto *reply = qobject_cast<QNetworkReply *>(sender());
        // Filed under the reply's current address, which a redirect changes.
        QByteArray &body = buffers[reply->url()];
        if (body.isEmpty()) {
            reserveAnnounced(body, reply);
        }
        body.append(reply->readAll());
    });
    return reply;
}

void BinaryDownloader::reserveAnnounced(QByteArray &body, QNetworkReply *reply)
{
    // The length is the server's word, so it only sizes the buffer up to a bound well above any
    // document the program asks for; a longer body still grows as it arrives.
    constexpr qint64 maxReserved = 64 * 1024 * 1024;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > 0) {
        body.reserve(static_cast<int>(qMin(announced, maxReserved)));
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
    // A document of zero bytes is of no use to anyone listening, so it counts as a failure.
    if (reply->error() != QNetworkReply::NoError || body.isEmpty()) {
        emit reportError(reply);
        return;
    }
    lastData = body;
    emit reportSuccess(body, reply);
}
