// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_OPERATIONSHARNESS_H
#define ORVANE_TEST_OPERATIONSHARNESS_H

#include "AddonFixture.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTreeView>

class QAddonListModel;
class QAddonProxyModel;

// A list model set up as the main window has it (a tree view as its parent, the proxy
// between them), over an AddonFixture's folders, with its folder watcher stopped so that
// nothing but the test drives it.
class OperationsHarness
{
public:
    OperationsHarness();
    ~OperationsHarness();
    OperationsHarness(const OperationsHarness &) = delete;
    OperationsHarness &operator=(const OperationsHarness &) = delete;

    void setSetting(const QString &key, const QVariant &value);
    // Stores the entries and builds the installed list, or the available one.
    void scan(const QList<QJsonObject> &entries);
    void listAvailable(const QList<QJsonObject> &entries);
    // Selects the one row whose manifest lies in that folder; false when there is none.
    bool select(const QString &folderName);
    bool selectRow(int row);

    // Lets the event loop run until the queued operations have all ended; false when they
    // have not within the time.
    bool waitForOperations(int timeoutMs = 30000) const;

    QString addonDir(const QString &name) const;
    QString backupEntry(const QString &name) const;
    QString savedVarsPath() const;

    // The reports of a spy on the model's percent signal, as "current/total message", or
    // "current/total" when the message is empty.
    static QStringList percents(const QSignalSpy &spy);
    // Whether the latest box shown was a Fatal one.
    static bool endedWithFatal();

    static void writeFile(const QString &path, const QByteArray &content);
    static QByteArray readFile(const QString &path);
    // Runs a real program, such as an archiver; true when it exited with status 0.
    static bool run(const QString &workingDir, const QString &program, const QStringList &args);
    // Builds a zip of the files, by path, with the real zip command; their top folders become its
    // top entries. Content "->target" makes a symbolic link to target.
    static bool makeZip(const QString &zipPath, const QMap<QString, QByteArray> &files,
                        const QStringList &options = {});
    // Overwrites the first occurrence of the bytes in a file with as many "X": inside a
    // member stored by "zip -0", the member then fails its check when it is unpacked.
    static bool damage(const QString &path, const QByteArray &bytes);
    // Every entry below the folder, hidden ones included, sorted: "dir/" for a folder,
    // "file=content" for a file and "link->target" for a symbolic link.
    static QStringList tree(const QString &folder);
    // The names in a folder, hidden ones included.
    static QStringList entries(const QString &folder);
    // Makes a folder that cannot be renamed, also for root (which ignores permissions),
    // or undoes it; false when this system cannot do it.
    static bool setUnmovable(const QString &path, bool unmovable);

    AddonFixture fixture;
    QTreeView view;
    QAddonListModel *model;
    QAddonProxyModel *proxy;

private:
    SettingsMap settings;
};

#endif // ORVANE_TEST_OPERATIONSHARNESS_H
