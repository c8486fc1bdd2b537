// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLineCatalogue.h"

#include "app/Constants.h"
#include "model/CatalogueCache.h"
#include "net/BinaryDownloader.h"
#include "net/NetworkErrors.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

#include <QNetworkReply>
#include <QtConcurrent>

// Obtains the addon catalogue for a run without a window and reports the end of a request through
// ready(). request() loads the cached copy first and asks the service with that copy's validators.
// A "not modified" answer keeps the copy, a new body is parsed on a worker thread and then
// replaces it, and a failure only records its reason, so the cached copy stays usable. The
// download handlers compare the answer with the stored reply and ignore any other.
CommandLineCatalogue::CommandLineCatalogue(OperationHost *host, QObject *parent)
    : QObject(parent)
    , host(host)
    , downloader(new BinaryDownloader(fileListUrl, QByteArrayLiteral("application/json"), this))
    , parseWatcher(new QFutureWatcher<CatalogueCopy>(this))
{
    connect(parseWatcher, &QFutureWatcherBase::finished, this, &CommandLineCatalogue::parsed);
    connect(downloader, &BinaryDownloader::reportSuccess, this, &CommandLineCatalogue::received);
    connect(downloader, &BinaryDownloader::reportError, this, [this](QNetworkReply *failed) {
        if (failed == reply) {
            this->failed(replyErrorText(failed));
        }
    });
    connect(downloader, &BinaryDownloader::reportNotModified, this, [this](QNetworkReply *answered) {
        if (answered == reply) {
            this->host->progress(100, 100, QString());
            emit ready();
        }
    });
}

void CommandLineCatalogue::request()
{
    current = CatalogueCache::read();
    if (current.valid) {
        // Validators go out only with a usable copy; otherwise a "not modified" answer would leave
        // nothing to go by.
        downloader->setValidators(current.etag, current.lastModified);
    }
    const QString what = hostTr("the addon catalogue");
    reply = downloader->download(what, downloadLimits(DownloadKind::Catalogue));
    // Without a reply no download signal will come, so ready() is emitted from inside this call.
    // Callers must connect to it before they call request().
    if (!reply) {
        failed(hostTr("Invalid data"));
        return;
    }
    const QString message = hostTr("Downloading %1").arg(what);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, message](qint64 received, qint64 total) {
        // The total is not positive while the size is unknown, and dividing by it would be wrong.
        // With 3000 of 12000 bytes the host gets 25 of 100.
        if (total > 0) {
            host->progress(static_cast<int>(received * 100 / total), 100, message);
        }
    });
}

void CommandLineCatalogue::received(const QByteArray &data, QNetworkReply *answered)
{
    if (answered != reply) {
        return;
    }
    // The headers are copied here because the worker must not touch the reply, which belongs to
    // this thread.
    const QByteArray etag = answered->rawHeader(QByteArrayLiteral("ETag"));
    const QByteArray lastModified = answered->rawHeader(QByteArrayLiteral("Last-Modified"));
    const QString cachePath = CatalogueCache::filePath();
    // Several megabytes of JSON are parsed off the event loop, as in the window.
    parseWatcher->setFuture(QtConcurrent::run([data, etag, lastModified, cachePath] {
        CatalogueCopy copy = CatalogueCopy::fromJson(data);
        copy.etag = etag;
        copy.lastModified = lastModified;
        // Only a valid copy is written, so a bad answer cannot replace the cached catalogue.
        if (copy.valid) {
            CatalogueCache::write(copy, cachePath);
        }
        return copy;
    }));
}

void CommandLineCatalogue::parsed()
{
    CatalogueCopy copy = parseWatcher->future().result();
    if (!copy.valid) {
        failed(hostTr("Could not download %1: the service sent something that is not a catalogue.")
                   .arg(hostTr("the addon catalogue")));
        return;
    }
    host->progress(100, 100, QString());
    // current changes only after the validity check; until then copy() still returns what the
    // cache held.
    current = std::move(copy);
    emit ready();
}

void CommandLineCatalogue::failed(const QString &reason)
{
    host->progress(100, 100, QString());
    failure = reason;
    emit ready();
}
