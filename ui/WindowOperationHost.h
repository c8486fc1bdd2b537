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

signals:
    void percent(int current, int total, QString message);
    void finishedWithProblems(int count);
    void backToInstalled(QString manifestPath);
    void processFinished(QString output, QString errors);
    void addonFolderNeeded();

private:
    void showCatalogueFailure(const QString &reason);

    QAddonListModel *const list;
    QWidget *const window;
};

#endif // ORVANE_WINDOWOPERATIONHOST_H
