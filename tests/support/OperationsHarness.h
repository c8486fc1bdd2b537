// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_OPERATIONSHARNESS_H
#define ORVANE_TEST_OPERATIONSHARNESS_H

#include "AddonFixture.h"
#include "FileTools.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTreeView>

class QAddonListModel;
class QAddonProxyModel;

// A list model set up as the main window has it (a tree view as its parent, the proxy
// between them), over an AddonFixture's folders, with its folder watcher stopped so that
// nothing but the test drives it. The file tools come with it, for the tests that use both.
class OperationsHarness : public FileTools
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
    // The selected row as the window gives it to the model's operations.
    QModelIndex selected();
    // Calls the model's slot by name as the window's button does, with the selected row for the
    // slots about one addon.
    bool press(const char *slot);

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

    AddonFixture fixture;
    QTreeView view;
    QAddonListModel *model;
    QAddonProxyModel *proxy;

private:
    SettingsMap settings;
};

#endif // ORVANE_TEST_OPERATIONSHARNESS_H
