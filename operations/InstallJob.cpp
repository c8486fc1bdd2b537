#include "operations/InstallJob.h"

#include "net/NetworkErrors.h"
#include "net/ReplyGuard.h"
#include "operations/FolderHelpers.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"
#include "operations/UnpackCheck.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <cerrno>

const QString InstallJob::archiveName = QStringLiteral("download.zip");

namespace {
// The download fills the bar up to here; the rest is the unpacking.
const int downloadShare = 90;
} // namespace

InstallJob::InstallJob(OperationHost *host, const QString &name, const QString &title,
                       const QString &addonFolderPath, const QString &zipExtractCommand, QObject *parent)
    : QObject(parent)
    , host(host)
    , name(name)
    , title(title.isEmpty() ? name : title)
    , addonFolderPath(addonFolderPath)
    , zipExtractCommand(zipExtractCommand)
{
}

InstallJob::~InstallJob() = default;

QString InstallJob::archiveUrl(const QString &fileInfoUrl)
{
    static const QRegularExpression page(QStringLiteral("info([0-9]*)-([^\\.]+)\\.html"));
    return QString(fileInfoUrl).replace(page, QStringLiteral("dl\\1/\\2.zip"));
}

bool InstallJob::start(const QUrl &url)
{
    workFolder = makeWorkFolder();
    if (workFolder) {
        archive = new QFile(workFolder->filePath(archiveName), this);
    }
    // Unbuffered, so that the first write that fails is the one that says so.
    if (!archive || !archive->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        host->progress(100, 100, QString());
        host->fail(hostTr("I/O error"));
        return false;
    }

    manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &InstallJob::onReplyFinished);
    reportDownload(0, -1);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    applyTransferTimeout(request);
    ReplyGuard::acceptGzip(request);
    QNetworkReply *reply = manager->get(request);
    new ReplyGuard(reply, title, downloadLimits(DownloadKind::Archive));
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { writeChunk(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this, &InstallJob::reportDownload);
    return true;
}

// The whole download is not the end of the install: the archive is still to be unpacked.
void InstallJob::reportDownload(qint64 received, qint64 total)
{
    const int current = total > 0 ? int(qBound<qint64>(0, received, total) * downloadShare / total) : 0;
    host->progress(current, 100, hostTr("Downloading %1").arg(title));
}

void InstallJob::writeChunk(QNetworkReply *reply)
{
    ReplyGuard *guard = ReplyGuard::of(reply);
    guard->readAvailable([this, guard](const QByteArray &piece) {
        if (writeWhole(piece)) {
            return true;
        }
        guard->abortWith(writeErrorText());
        return false;
    });
}

void InstallJob::onReplyFinished(QNetworkReply *reply)
{
    const QString problem
        = reply->error() == QNetworkReply::NoError ? installDownload(reply) : replyErrorText(reply);
    archive->close();
    // The archive and everything unpacked from it go with the work folder.
    workFolder.reset();
    if (problem.isEmpty()) {
        host->progress(100, 100, QString());
        host->installed(targetFolder() + QDir::separator() + name + QStringLiteral(".txt"));
    } else {
        fail(problem);
    }
    reply->close();
    reply->deleteLater();
    emit finished();
    deleteLater();
}

QString InstallJob::installDownload(QNetworkReply *reply)
{
    writeChunk(reply);
    const QString problem = ReplyGuard::of(reply)->reason();
    archive->close();
    return problem.isEmpty() ? unpackAndInstall() : problem;
}

// A write cut short by a full disk says nothing of why; the next one fails with the reason.
bool InstallJob::writeWhole(const QByteArray &piece)
{
    qint64 written = 0;
    while (written < piece.size()) {
        const qint64 count = archive->write(piece.constData() + written, piece.size() - written);
        if (count <= 0) {
            return false;
        }
        written += count;
    }
    return true;
}

QString InstallJob::writeErrorText() const
{
    const QString error = archive->errorString();
    const bool noRoom = archive->error() == QFileDevice::ResourceError || error == qt_error_string(ENOSPC)
        || error == qt_error_string(EDQUOT) || error == qt_error_string(EFBIG);
    if (noRoom) {
        return hostTr("Could not download %1: there is not enough room on the disk to save it.").arg(title);
    }
    return hostTr("Could not download %1: it could not be saved (%2).").arg(title, error);
}

// Returns why the addon was not installed, or an empty text once it is in place.
QString InstallJob::unpackAndInstall()
{
    host->progress(downloadShare, 100, hostTr("Unpacking %1").arg(title));
    const QString refusal
        = zipArchiveProblem(archive->fileName(), hostTr("Could not install %1: %2."), title);
    if (!refusal.isEmpty()) {
        return refusal;
    }
    const CommandResult extract
        = runReported(host, workFolder->path(), splitAtWhitespace(zipExtractCommand), archiveName);
    archive->remove();
    const QString unpacked = workFolder->filePath(name);
    const QString problem = unpackProblem(extract, unpacked, name);
    if (!problem.isEmpty()) {
        return problem;
    }
    if (!replaceFolder(unpacked, targetFolder())) {
        return hostTr("I/O error");
    }
    return {};
}

void InstallJob::fail(const QString &text)
{
    host->progress(100, 100, QString());
    host->fail(text);
}

QString InstallJob::targetFolder() const
{
    return addonFolderPath + QDir::separator() + name;
}
