// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_NETWORKERRORS_H
#define ORVANE_NETWORKERRORS_H

#include <QString>

class QNetworkReply;
class QNetworkRequest;

// Test hook: how long a request may go without receiving a byte before it ends with an error;
// only requests built afterwards use the new value.
void setTransferTimeoutMs(int ms);

// Every request of the program goes through this, so that a silent service ends in an
// error box instead of leaving the window waiting for ever.
void applyTransferTimeout(QNetworkRequest &request);

// True when the reply failed for want of a network or a server to answer, not for an answer.
bool isUnreachable(const QNetworkReply *reply);

// Why a reply failed, in a player's words, such as "the server answered 404".
QString replyFailureReason(QNetworkReply *reply);

// The text to show the user for a failed reply: "Could not download <what>: <reason>.".
QString replyErrorText(QNetworkReply *reply);

#endif // ORVANE_NETWORKERRORS_H
