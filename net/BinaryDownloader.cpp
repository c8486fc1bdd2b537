#include "net/BinaryDownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

BinaryDownloader::BinaryDownloader(const QString &url, const QByteArray &contentType, QObject *parent)
    : QObject(parent)
    , contentType(contentType)
    , manager(new QNetworkAccessManager(this))
{
    setUrl(url);
}

BinaryDownloader::~BinaryDownloader()
{
    delete request;
}

void BinaryDownloader::setUrl(const QString &) {}

QNetworkReply *BinaryDownloader::download()
{
    return nullptr;
}

void BinaryDownloader::replyFinished(QNetworkReply *) {}
