// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_REPLYGUARD_H
#define ORVANE_REPLYGUARD_H

#include "net/DownloadLimits.h"
#include "net/GzipDecoder.h"

#include <QObject>
#include <QString>
#include <memory>

class QNetworkReply;
class QNetworkRequest;

// Holds one reply to its limits: aborts it, with a reason for the player, once it announces or
// brings more than its bound, runs past its overall time or arrives too slowly. A child of the
// reply, so it ends with it; replyErrorText finds the reason here.
class ReplyGuard : public QObject
{
    Q_OBJECT

public:
    // `what` names the download in the texts, e.g. an addon's title.
    ReplyGuard(QNetworkReply *reply, const QString &what, const DownloadLimits &limits);

    // Asks for gzip, which the guard then decodes itself: Qt 5 inflates all it has read at once,
    // before a byte of it could be counted.
    static void acceptGzip(QNetworkRequest &request);
    // The guard of a reply, if it has one.
    static ReplyGuard *of(const QNetworkReply *reply);

    // Reads what the reply has and hands it, decoded, to keep in pieces, each counted before it
    // is handed over. Stops, with the reply aborted, at the first piece past the bound; stops
    // too when keep returns false, which is then expected to have called abortWith.
    void readAvailable(const GzipDecoder::Take &keep);
    // Ends the reply for a reason of the caller's, e.g. a failed write, in a player's words and
    // without the download's name; the first reason stays.
    void abortWith(const QString &reason);
    qint64 maxBytes() const { return limits.maxBytes; }
    // What the download is named by in the texts of its failure.
    QString name() const { return what; }
    // Why the guard ended the reply; empty while it has not.
    QString reason() const { return abortReason; }

private:
    bool admit(qint64 bytes);
    bool isGzip() const;
    void checkAnnouncedLength();
    void checkProgress();
    QString tooLargeReason() const;

    QNetworkReply *const reply;
    const QString what;
    const DownloadLimits limits;
    qint64 received = 0;
    qint64 receivedAtWindowStart = 0;
    QString abortReason;
    std::unique_ptr<GzipDecoder> decoder;
};

#endif // ORVANE_REPLYGUARD_H
