// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/BareInstalls.h"

#include "operations/FolderHelpers.h"

#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QtConcurrent>
#include <functional>

namespace {
// Moves a list of archives through download, unpacking, swap and clean-up, driven by signals on
// one event loop. Downloads overlap up to a limit, while the later stages handle one archive at a
// time in list order. downloaded feeds both sides: it starts the next transfer and calls
// unpackNext, from where unpacked, swapped and unpackNext call each other on until the next
// archive is not there yet. A failure is counted and the archive still goes on to the next stage,
// so one archive can add more than one to failed.
const QString archiveName = QStringLiteral("download.zip");
// Read as it comes in pieces of at most this, so that no turn of the loop writes much at once.
constexpr qint64 readBufferSize = 256 * 1024;

// Runs the work on a worker thread and then hands its outcome to this thread's loop.
template <typename Work> void onWorker(QObject *context, Work work, std::function<void(bool)> then)
{
    auto *watcher = new QFutureWatcher<bool>(context);
    // Connected before setFuture, so that even work that ends at once is reported.
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, context, [watcher, then] {
        watcher->deleteLater();
        then(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(work));
}
} // namespace

// transfers gets its full size here and keeps it, so an archive's index finds its transfer at any
// time. The network manager and the process are children of this object and go with it.
BareInstalls::BareInstalls(const QVector<Archive> &archives, const QString &workFolder,
                           const QString &addonFolder, int downloadsAtOnce, QObject *parent)
    : QObject(parent)
    , archives(archives)
    , workFolder(workFolder)
    , addonFolder(addonFolder)
    , downloadsAtOnce(downloadsAtOnce)
    , network(new QNetworkAccessManager(this))
    , unzip(new QProcess(this))
    , transfers(static_cast<size_t>(archives.size()))
{
    connect(unzip, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &BareInstalls::unpacked);
}

// Defined here because the header only declares QFile, and destroying the transfers needs the
// whole type.
BareInstalls::~BareInstalls() = default;

void BareInstalls::start()
{
    startDownloads();
}

QString BareInstalls::workOf(int index) const
{
    // A folder for each index keeps the downloads apart, since they all use the same file name.
    return workFolder + QStringLiteral("/%1").arg(index);
}

void BareInstalls::startDownloads()
{
    // With a limit of 4 and 10 archives, 0 to 3 start at once; the first to finish lets 4 start.
    while (running < downloadsAtOnce && nextDownload < archives.size()) {
        const int index = nextDownload++;
        ++running;
        QDir().mkpath(workOf(index));
        Transfer &transfer = transfers[static_cast<size_t>(index)];
        transfer.file = std::make_unique<QFile>(workOf(index) + '/' + archiveName);
        transfer.file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        QNetworkReply *const reply = network->get(QNetworkRequest(archives.at(index).url));
        reply->setReadBufferSize(readBufferSize);
        QFile *const file = transfer.file.get();
        connect(reply, &QNetworkReply::readyRead, this, [reply, file] { file->write(reply->readAll()); });
        connect(reply, &QNetworkReply::finished, this, [this, index, reply] { downloaded(index, reply); });
    }
}

void BareInstalls::downloaded(int index, QNetworkReply *reply)
{
    Transfer &transfer = transfers[static_cast<size_t>(index)];
    failed += reply->error() == QNetworkReply::NoError ? 0 : 1;
    // Takes what was still in the reply at its end. The file is closed before done is set, because
    // done lets unzip open it.
    transfer.file->write(reply->readAll());
    transfer.file->close();
    transfer.done = true;
    reply->deleteLater();
    --running;
    startDownloads();
    unpackNext();
}

void BareInstalls::unpackNext()
{
    // When archive 2 arrives before archive 1, this returns; 2 has its turn after 1 is swapped.
    // The bounds check must come before the look into transfers.
    if (unpacking || nextUnpack >= archives.size() || !transfers[static_cast<size_t>(nextUnpack)].done) {
        return;
    }
    // Stays set until the work folder is removed, so nextUnpack keeps naming the same archive in
    // unpacked and swapped.
    unpacking = true;
    unzip->setWorkingDirectory(workOf(nextUnpack));
    // The -o overwrites without asking; nobody is there to answer a question.
    unzip->start(QStringLiteral("unzip"), {QStringLiteral("-o"), archiveName});
}

void BareInstalls::unpacked()
{
    failed += unzip->exitStatus() == QProcess::NormalExit && unzip->exitCode() == 0 ? 0 : 1;
    const QString work = workOf(nextUnpack);
    const QString folder = archives.at(nextUnpack).folder;
    const QString target = addonFolder + '/' + folder;
    onWorker(
        this, [work, folder, target] { return replaceFolder(work + '/' + folder, target); },
        [this](bool replaced) {
            failed += replaced ? 0 : 1;
            swapped();
        });
}

void BareInstalls::swapped()
{
    const QString work = workOf(nextUnpack);
    onWorker(
        this, [work] { return QDir(work).removeRecursively(); },
        [this](bool) {
            // Counts archives that went through, failed ones included, so isDone becomes true
            // after failures too. The result of the removal is ignored.
            ++installed;
            ++nextUnpack;
            unpacking = false;
            unpackNext();
        });
}
