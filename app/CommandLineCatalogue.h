// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDLINECATALOGUE_H
#define ORVANE_COMMANDLINECATALOGUE_H

#include "model/CatalogueCopy.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

class BinaryDownloader;
class OperationHost;
class QNetworkReply;

// The catalogue an update or install goes by: the cached copy, checked with the service the
// way the window checks it (a conditional request that sends the copy's validators), and
// replaced, in the cache too, when the service sends a newer one.
class CommandLineCatalogue : public QObject
{
    Q_OBJECT

public:
    // Download progress goes to the host.
    CommandLineCatalogue(OperationHost *host, QObject *parent);

    // Reads the cache and asks the service; ready() follows in every case.
    void request();
    // The copy to go by; invalid when neither the service nor the cache had one.
    const CatalogueCopy &copy() const { return current; }
    // Why the service could not confirm or send the catalogue; empty when it did.
    const QString &problem() const { return failure; }

signals:
    void ready();

private:
    void received(const QByteArray &data, QNetworkReply *reply);
    void parsed();
    void failed(const QString &reason);

    OperationHost *const host;
    BinaryDownloader *downloader;
    QFutureWatcher<CatalogueCopy> *parseWatcher;
    QPointer<QNetworkReply> reply;
    CatalogueCopy current;
    QString failure;
};

#endif // ORVANE_COMMANDLINECATALOGUE_H
