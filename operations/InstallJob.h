// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_INSTALLJOB_H
#define ORVANE_INSTALLJOB_H

#include "operations/AddonRef.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationHost.h"
#include "operations/OperationJob.h"
#include "operations/UnpackWatch.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVector>
#include <memory>

class BackupJob;
class CommandProcess;
struct CommandResult;
struct FolderReplacement;
class NetworkAccess;
class QFile;
class QNetworkReply;
class WorkFolder;

// One install, reinstall or update: streams the addon's archive into a private work folder,
// unpacks it there and puts the addon folder in place, together with the further folders the
// catalogue lists for it that the archive holds. The download may run before the job's
// turn; the unpacking and the swap wait for it.
class InstallJob : public OperationJob
{
    Q_OBJECT

public:
    // The archive's file name in the work folder: fixed and plain, because unzip reads
    // brackets in a file name as a pattern.
    static const QString archiveName;

    // The title names the addon in the progress texts; without one the folder name does. A
    // movedTo moves the folder in the way there first (see FolderAside).
    InstallJob(OperationHost *host, const AddonRef &addon, const QUrl &url, const QString &movedTo);
    ~InstallJob() override;

    // The catalogue's page address turned into the archive's address.
    static QString archiveUrl(const QString &fileInfoUrl);
    // What a box of its own says of a failed install or update.
    static QString errorTextFor(bool update, const QString &title, const QString &reason);

    void start() override;
    void cancel() override;
    bool startDownload() override;
    bool isDownloading() const override { return !reply.isNull(); }
    // Why the job failed, in a player's words and without the addon's title, for a summary that
    // names the addon.
    const QString &failure() const { return failureText; }
    // Off for the libraries a batch installs, which follows their requirements itself.
    void setOffersLibraries(bool offers) { offersLibraries = offers; }

private:
    enum class Download { NotStarted, Running, Done };

    void reportDownload(qint64 received, qint64 total);
    void writeChunk(QNetworkReply *reply);
    void onReplyFinished(QNetworkReply *reply);
    bool writeWhole(const QByteArray &piece);
    QString writeErrorReason() const;
    bool moveAside();
    void backUpFirst();
    void proceed();
    void unpack();
    void startExtract(const UnpackWatch::Measure &before, quint64 packedBytes);
    void extracted(const CommandResult &result);
    void planSwapFrom(const CommandResult &result);
    void swapped(const QString &problem, const QStringList &keptNotes);
    void swapIn(const QVector<FolderReplacement> &replacements, const QStringList &keptNotes);
    void ended(const QString &problem);
    void report(const QString &problem);
    QString targetFolder() const;

    const QString name;
    const QStringList bundled;
    const OperationHost::VersionReader readVersion;
    const OperationHost::VersionTextReader readVersionText;
    const QString title;
    const QUrl url;
    const QString movedTo;
    const QString catalogueVersion;
    const bool update;
    std::shared_ptr<WorkFolder> workFolder;
    NetworkAccess *network = nullptr;
    QFile *archive = nullptr;
    QPointer<QNetworkReply> reply;
    CommandProcess *process = nullptr;
    UnpackWatch *watch = nullptr;
    BackupJob *backup = nullptr;
    Download download = Download::NotStarted;
    QString downloadProblem;
    bool hasTurn = false;
    bool offersLibraries = true;
    QString failureText;
    // What the record says once the swap is made.
    InstalledVersions::Record record;
    // The backup of the addon's own folder made before this update, the update's way back.
    QString backupFile;
    qint64 backupModified = 0;
    QString backupVersion;
};

#endif // ORVANE_INSTALLJOB_H
