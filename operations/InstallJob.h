#ifndef ORVANE_INSTALLJOB_H
#define ORVANE_INSTALLJOB_H

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class OperationHost;
class WorkFolder;

// One install, reinstall or update: streams the addon's archive into a private work folder,
// unpacks it there and puts the addon folder in place. Deletes itself when done.
class InstallJob : public QObject
{
    Q_OBJECT

public:
    // The archive's file name in the work folder: fixed and plain, because unzip reads
    // brackets in a file name as a pattern.
    static const QString archiveName;

    // The title names the addon in the progress texts; without one the folder name does.
    InstallJob(OperationHost *host, const QString &name, const QString &title, const QString &addonFolderPath,
               const QString &zipExtractCommand, QObject *parent);
    ~InstallJob() override;

    // The catalogue's page address turned into the archive's address.
    static QString archiveUrl(const QString &fileInfoUrl);

    // Starts the download; false, after telling the user, when no archive file can be made.
    bool start(const QUrl &url);

signals:
    void finished();

private:
    void reportDownload(qint64 received, qint64 total);
    void writeChunk(QNetworkReply *reply);
    void onReplyFinished(QNetworkReply *reply);
    QString installDownload(QNetworkReply *reply);
    bool writeWhole(const QByteArray &piece);
    QString writeErrorText() const;
    QString unpackAndInstall();
    void fail(const QString &text);
    QString targetFolder() const;

    OperationHost *host;
    const QString name;
    const QString title;
    const QString addonFolderPath;
    const QString zipExtractCommand;
    std::unique_ptr<WorkFolder> workFolder;
    QNetworkAccessManager *manager = nullptr;
    QFile *archive = nullptr;
};

#endif // ORVANE_INSTALLJOB_H
