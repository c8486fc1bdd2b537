// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_BAREINSTALLS_H
#define ORVANE_BENCH_BAREINSTALLS_H

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>
#include <memory>
#include <vector>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QProcess;

// The least work of installing archives, with none of the program's: each archive downloaded
// into a work folder of its own, a few at once, then one after another in order unpacked there
// by the same unzip command and its folder swapped into place on a worker thread, the work
// folder removed on a worker too. Everything but the workers runs on the calling thread's loop.
class BareInstalls : public QObject
{
    Q_OBJECT

public:
    struct Archive
    {
        QUrl url;
        // The folder the archive holds, which takes the place of the one of that name.
        QString folder;
    };

    BareInstalls(const QVector<Archive> &archives, const QString &workFolder, const QString &addonFolder,
                 int downloadsAtOnce, QObject *parent = nullptr);
    ~BareInstalls() override;

    void start();
    bool isDone() const { return installed == archives.size(); }
    // How many downloads, unpackings or swaps went wrong: a floor that skipped work is none.
    int failures() const { return failed; }

private:
    struct Transfer
    {
        std::unique_ptr<QFile> file;
        bool done = false;
    };

    QString workOf(int index) const;
    void startDownloads();
    void downloaded(int index, QNetworkReply *reply);
    void unpackNext();
    void unpacked();
    void swapped();

    const QVector<Archive> archives;
    const QString workFolder;
    const QString addonFolder;
    const int downloadsAtOnce;
    QNetworkAccessManager *network;
    QProcess *unzip;
    std::vector<Transfer> transfers;
    int nextDownload = 0;
    int running = 0;
    int nextUnpack = 0;
    bool unpacking = false;
    int installed = 0;
    int failed = 0;
};

#endif // ORVANE_BENCH_BAREINSTALLS_H
