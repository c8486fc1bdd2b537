// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueService.h"

#include "app/Constants.h"
#include "model/CatalogueCache.h"
#include "model/CatalogueRetry.h"
#include "net/BinaryDownloader.h"
#include "net/NetworkErrors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkReply>
#include <QtConcurrent>

namespace {
// A program left open asks the service again after this long, to learn of new versions.
qint64 maxAgeMs = 10 * 60 * 1000;

// These texts were first the list model's and keep its translation context.
QString catalogueName()
{
    return QCoreApplication::translate("QAddonListModel", "the addon catalogue");
}
} // namespace

CatalogueService::CatalogueService(QObject *parent)
    : QObject(parent)
    , downloader(new BinaryDownloader(fileListUrl, QByteArrayLiteral("application/json"), this))
    , parseWatcher(new QFutureWatcher<Parsed>(this))
    , retry(new CatalogueRetry(this))
{
    connect(retry, &CatalogueRetry::due, this, &CatalogueService::retryDue);
    connect(parseWatcher, &QFutureWatcherBase::finished, this, &CatalogueService::parsed);
    connect(downloader, &BinaryDownloader::reportSuccess, this, &CatalogueService::received);
    connect(downloader, &BinaryDownloader::reportError, this, [this](QNetworkReply *answered) {
        if (answered == reply) {
            reply = nullptr;
            fail(replyErrorText(answered));
        }
    });
    connect(downloader, &BinaryDownloader::reportNotModified, this, [this](QNetworkReply *answered) {
        if (answered != reply) {
            return;
        }
        reply = nullptr;
        heardFromService();
        setState(State::Current);
        emit confirmed();
    });
}

CatalogueService::~CatalogueService()
{
    // The parse writes the kept copy; it must not outlive its owner into another cache folder.
    parseWatcher->waitForFinished();
    rewrite.waitForFinished();
}

bool CatalogueService::hasKeptCopy()
{
    return QFileInfo::exists(CatalogueCache::filePath());
}

namespace {
// The entries just written are used from the file, mapped, as a start from the cache uses them:
// what the parse built in memory is freed at once, not kept beside the file's pages.
void useMappedFile(CatalogueCopy &copy, const QString &cachePath)
{
    const CatalogueCopy mapped = CatalogueCache::read(cachePath);
    // Another instance may have put its own copy there in the meantime.
    if (mapped.valid && mapped.etag == copy.etag && mapped.lastModified == copy.lastModified
        && mapped.entries.size() == copy.entries.size()) {
        copy.entries = mapped.entries;
    }
}
} // namespace

bool CatalogueService::readKeptCopy()
{
    bool older = false;
    CatalogueCopy copy = CatalogueCache::read(CatalogueCache::filePath(), &older);
    if (!copy.valid) {
        return false;
    }
    if (older) {
        // Once in the mapped form, the next start reads the copy without copying a text.
        rewrite = QtConcurrent::run(
            [copy, path = CatalogueCache::filePath()] { CatalogueCache::write(copy, path); });
    }
    use(std::move(copy));
    return true;
}

void CatalogueService::request()
{
    failure.clear();
    retry->hold();
    if (loaded) {
        setState(State::Refreshing);
    }
    reply = downloader->download(catalogueName(), downloadLimits(DownloadKind::Catalogue));
    if (!reply) {
        fail(QCoreApplication::translate("QAddonListModel", "Invalid data"));
        return;
    }
    connect(reply, &QNetworkReply::downloadProgress, this, &CatalogueService::downloadProgress);
}

void CatalogueService::take(const QByteArray &document)
{
    parse(document, {}, {});
}

void CatalogueService::append(const QVector<CatalogueEntry> &entries)
{
    CatalogueCopy copy;
    copy.entries = indexed.entries() + entries;
    copy.downloadedAt = QDateTime::currentDateTime();
    use(std::move(copy));
    confirmedClock.start();
}

bool CatalogueService::isRequesting() const
{
    return reply || isParsing();
}

bool CatalogueService::isStale() const
{
    return currentState == State::Offline || !confirmedClock.isValid()
        || confirmedClock.elapsed() >= maxAgeMs;
}

void CatalogueService::setMaxAgeMs(qint64 milliseconds)
{
    maxAgeMs = milliseconds;
}

void CatalogueService::received(const QByteArray &data, QNetworkReply *answered)
{
    if (answered != reply) {
        return;
    }
    reply = nullptr;
    parse(data, answered->rawHeader(QByteArrayLiteral("ETag")),
          answered->rawHeader(QByteArrayLiteral("Last-Modified")));
}

void CatalogueService::parse(const QByteArray &data, const QByteArray &etag, const QByteArray &lastModified)
{
    emit parsing();
    // Parsing several megabytes takes longer than a frame, so it keeps off the caller's thread.
    const QString cachePath = CatalogueCache::filePath();
    parseWatcher->setFuture(QtConcurrent::run([data, etag, lastModified, cachePath, older = rewrite] {
        CatalogueCopy copy = CatalogueCopy::fromJson(data);
        copy.etag = etag;
        copy.lastModified = lastModified;
        if (!copy.valid) {
            return Parsed{std::move(copy), IndexedCatalogue()};
        }
        // A rewrite of the older copy must not land over the new one.
        QFuture<void>(older).waitForFinished();
        if (CatalogueCache::write(copy, cachePath)) {
            useMappedFile(copy, cachePath);
        }
        // Indexing tens of thousands of entries takes longer than a frame too.
        IndexedCatalogue indexed(std::move(copy.entries));
        copy.entries.clear();
        return Parsed{std::move(copy), std::move(indexed)};
    }));
}

void CatalogueService::parsed()
{
    Parsed parsed = parseWatcher->future().result();
    if (!parsed.copy.valid) {
        fail(QCoreApplication::translate("QAddonListModel",
                                         "Could not download %1: the service sent something that is not a "
                                         "catalogue.")
                 .arg(catalogueName()));
        return;
    }
    use(std::move(parsed.copy), std::move(parsed.indexed));
    heardFromService();
    emit updated();
    setState(State::Current);
}

// Without a copy in use there is nothing to be offline with: only the reason is kept.
void CatalogueService::fail(const QString &reason)
{
    failure = reason;
    if (loaded) {
        setState(State::Offline);
    }
    retry->failed();
    emit failed(reason);
}

void CatalogueService::use(CatalogueCopy copy)
{
    IndexedCatalogue entries(std::move(copy.entries));
    copy.entries.clear();
    use(std::move(copy), std::move(entries));
}

void CatalogueService::use(CatalogueCopy copy, IndexedCatalogue entries)
{
    // Freeing the entries of a large catalogue takes longer than a frame: the replaced ones are
    // kept until dropReplaced() sends them to a worker.
    dropReplaced();
    replaced = std::make_unique<IndexedCatalogue>(std::move(indexed));
    indexed = std::move(entries);
    current = std::move(copy);
    loaded = true;
    downloader->setValidators(current.etag, current.lastModified);
}

void CatalogueService::dropReplaced()
{
    if (!replaced) {
        return;
    }
    QtConcurrent::run([dropped = replaced.release()] { delete dropped; });
}

void CatalogueService::setState(State state)
{
    if (currentState == state) {
        return;
    }
    currentState = state;
    emit stateChanged();
}

void CatalogueService::heardFromService()
{
    confirmedClock.start();
    retry->reset();
}
