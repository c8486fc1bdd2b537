// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_WINDOWOPERATIONHOST_H
#define ORVANE_WINDOWOPERATIONHOST_H

#include "operations/OperationHost.h"

#include <QObject>
#include <QString>

class QAddonListModel;
class QWidget;

// The list's operations as the window shows them: questions, failures and summaries in boxes
// over the window, everything else reported through the list's signals. The list owns it.
class WindowOperationHost : public QObject, public OperationHost
{
    Q_OBJECT

public:
    WindowOperationHost(QAddonListModel *list, QWidget *window);

    AppSettings settings() const override;
    bool confirm(const QString &question) override;
    bool confirmStrictly(const QString &question) override;
    bool confirmWithOption(const QString &question, const QString &option, bool ticked,
                           bool *optionChosen) override;
    bool confirmStrictlyWithOption(const QString &question, const QString &option, bool ticked,
                                   bool *optionChosen) override;
    int chooseBackup(const QString &question, const QStringList &backups, const QString &option,
                     bool *optionChosen) override;
    void inform(const QString &text) override;
    void fail(const QString &text) override;
    void summarize(const QString &text, const QStringList &failures) override;
    void finishWithProblems(int count) override;
    void requestAddonFolder() override;
    void progress(int current, int total, const QString &message) override;
    void commandFinished(const QString &output, const QString &errors) override;
    void installed(const QString &manifestPath) override;
    VersionReader addOnVersionReader() const override;
    VersionTextReader versionTextReader() const override;

    // While held, the box about a missing catalogue waits, so that it does not come up over a
    // question the window asks first; released, it shows the failure that came meanwhile.
    void holdCatalogueFailure(bool held);

signals:
    void percent(int current, int total, QString message);
    void finishedWithProblems(int count);
    void backToInstalled(QString manifestPath);
    void processFinished(QString output, QString errors);
    void addonFolderNeeded();

private:
    void catalogueFailed(const QString &reason);
    void showCatalogueFailure(const QString &reason);

    QAddonListModel *const list;
    QWidget *const window;
    bool failureHeld = false;
    QString heldFailure;
};

#endif // ORVANE_WINDOWOPERATIONHOST_H
