// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CATALOGUESERVICE_H
#define ORVANE_CATALOGUESERVICE_H

#include "model/CatalogueCopy.h"
#include "model/IndexedCatalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <memory>

class BinaryDownloader;
class CatalogueRetry;
class QNetworkReply;

// The catalogue the program goes by: the copy kept on disk, checked with the service by a
// conditional request that sends the copy's validators, and replaced, on disk too, when the
// service sends a newer one. Downloads are parsed off the calling thread.
class CatalogueService : public QObject
{
    Q_OBJECT

public:
    // What the copy in use stands on: the service confirmed or sent it, it is being checked
    // with the service, or the service could not be asked about it (see problem()).
    enum class State { Current, Refreshing, Offline };
    Q_ENUM(State)

    explicit CatalogueService(QObject *parent);
    ~CatalogueService() override;

    // A copy is kept on disk, whether or not it can be trusted.
    static bool hasKeptCopy();
    // Uses the kept copy when it can be trusted; false when there is none such.
    bool readKeptCopy();
    // Asks the service about the copy in use, or for one; one of updated(), confirmed() and
    // failed() follows.
    void request();
    // Takes a document that came another way as if the service had just sent it.
    void take(const QByteArray &document);
    // Adds entries to the copy in use as if the service had just confirmed them.
    void append(const QVector<CatalogueEntry> &entries);
    // Frees the entries a newer copy replaced, on a worker. Called once the rows that shared their
    // texts have let go of them, the window's thread frees none of them and does not wait for the
    // worker to free them.
    void dropReplaced();

    bool isLoaded() const { return loaded; }
    // From the request until its answer is parsed and in use.
    bool isRequesting() const;
    bool isParsing() const { return parseWatcher->isRunning(); }
    const IndexedCatalogue &catalogue() const { return indexed; }
    // When the copy in use was downloaded.
    QDateTime downloadedAt() const { return current.downloadedAt; }
    State state() const { return currentState; }
    // Why the last request could not confirm or get a copy; empty when it could.
    const QString &problem() const { return failure; }
    // The copy in use is due to be checked with the service again.
    bool isStale() const;
    // Test hook: how long a copy counts as current before it is stale.
    static void setMaxAgeMs(qint64 milliseconds);
    // When the service is to be asked again after it could not be asked.
    const CatalogueRetry &retries() const { return *retry; }

signals:
    // The answer's bytes as they come.
    void downloadProgress(qint64 received, qint64 total);
    // A document came and is being parsed.
    void parsing();
    // A newer copy is in use.
    void updated();
    // The service confirmed the copy in use.
    void confirmed();
    void failed(const QString &reason);
    void stateChanged();
    // The service could not be asked, and it is time to ask it again.
    void retryDue();

private:
    // A download's copy with its entries already indexed, both made on the parse's worker.
    struct Parsed
    {
        CatalogueCopy copy;
        IndexedCatalogue indexed;
    };

    void received(const QByteArray &data, QNetworkReply *answered);
    void parse(const QByteArray &data, const QByteArray &etag, const QByteArray &lastModified);
    void parsed();
    void fail(const QString &reason);
    void use(CatalogueCopy copy);
    void use(CatalogueCopy copy, IndexedCatalogue entries);
    void setState(State state);
    void heardFromService();

    BinaryDownloader *downloader;
    QFutureWatcher<Parsed> *parseWatcher;
    // A kept copy of the older form being rewritten.
    QFuture<void> rewrite;
    CatalogueRetry *retry;
    QPointer<QNetworkReply> reply;
    // The copy's entries live in indexed alone, so that they exist once.
    CatalogueCopy current;
    IndexedCatalogue indexed;
    std::unique_ptr<IndexedCatalogue> replaced;
    bool loaded = false;
    // Since the service last confirmed or sent the copy; invalid while it has not.
    QElapsedTimer confirmedClock;
    State currentState = State::Current;
    QString failure;
};

#endif // ORVANE_CATALOGUESERVICE_H
