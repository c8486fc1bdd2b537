// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BACKUPHISTORY_H
#define ORVANE_BACKUPHISTORY_H

#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>
#include <QString>
#include <QVector>

// An addon's older backups. The newest stays under the backup folder's usual name; the one a
// backup replaces moves to <backupPath>/.history/<Name>/<base>-<yyyy-MM-dd-HHmm>[-n]<suffix>,
// dated by its own modification time, once the new one is complete. versions.json beside them
// tells the addon's version in each, as far as it was known.
class BackupHistory
{
public:
    struct Entry
    {
        QFileInfo file;
        QString suffix; // empty for a plain copy
        QString version; // empty when not known
        bool newest = false;
    };

    // The history's folder inside the backup folder.
    static const QString folderName;
    static constexpr int defaultKept = 3;
    static constexpr int mostKept = 20;

    BackupHistory(const QString &backupPath, const QString &name);

    QString folder() const;
    // The newest backup (when it exists), then the history, newest first.
    QVector<Entry> entries(const QFileInfo &newest, const QString &newestSuffix) const;

    // Puts a complete copy of source in place of the newest backup at target, then moves the
    // backup it replaced into the history and keeps the last kept there. version is the addon's
    // version text in source. Empty on success; on failure target and the history are as they
    // were.
    QString replaceFile(const QString &source, const QString &target, const QString &suffix,
                        const QString &version, int kept);
    // The same for a plain copy: a folder.
    QString replaceFolder(const QString &source, const QString &target, const QString &version, int kept);

private:
    QString nameFor(const QString &target, const QString &suffix, const QDateTime &modified) const;
    QString prepare(const QString &target, const QString &suffix, int kept, QString *keptAs);
    void settle(const QString &target, const QString &moving, const QString &keptAs, const QString &version,
                int kept);
    void prune(int kept, QJsonObject &history) const;
    void removeEmptyFolders() const;
    QJsonObject readVersions() const;
    void writeVersions(const QJsonObject &versions) const;

    const QString backupPath;
    const QString name;
    qint64 replacedModified = 0;
};

#endif // ORVANE_BACKUPHISTORY_H
