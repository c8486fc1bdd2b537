#include "net/NetworkErrors.h"

#include "net/ReplyGuard.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
int timeoutMs = 30000;
} // namespace

int transferTimeoutMs()
{
    return timeoutMs;
}

void setTransferTimeoutMs(int ms)
{
    timeoutMs = ms;
}

void applyTransferTimeout(QNetworkRequest &request)
{
    request.setTransferTimeout(timeoutMs);
}

QString replyErrorText(QNetworkReply *reply)
{
    // A reply the program aborted itself carries its reason.
    if (const ReplyGuard *guard = ReplyGuard::of(reply); guard && !guard->reason().isEmpty()) {
        return guard->reason();
    }
    // Qt ends a timed-out transfer by aborting it, which reads "Operation canceled". Every other
    // abort that reaches the player has a reason above, so a cancelled request that carries a
    // time-out has timed out.
    const bool timedOut
        = reply->error() == QNetworkReply::OperationCanceledError && reply->request().transferTimeout() > 0;
    if (timedOut) {
        return QCoreApplication::translate("QAddonListModel",
                                           "The catalogue service did not answer in time.");
    }
    return reply->errorString();
}
