// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDLINEHOST_H
#define ORVANE_COMMANDLINEHOST_H

#include "app/RunView.h"
#include "operations/OperationHost.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <QString>

// The jobs' host when no window is there: the player asked for the action on the command line,
// so every question is answered Yes, and everything people read goes to standard error, whole
// lines only. On a terminal the progress is one line redrawn in place; elsewhere each new step
// is one plain line, so that a log stays readable.
class CommandLineHost : public QObject, public OperationHost
{
    Q_OBJECT

public:
    CommandLineHost(const AppSettings &settings, QObject *parent);

    AppSettings settings() const override { return appSettings; }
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
    // The player asked for the install: the libraries it needs come without a question.
    void offerLibraries(const QString &title, const QString &addonFolder) override;

    // One line on standard error, after the progress line is cleared.
    void printLine(const QString &text);
    // Put before each line, with a colon, when the run goes over several game folders.
    void setLinePrefix(const QString &prefix) { linePrefix = prefix; }
    // Shows the progress there too; null for none.
    void setView(RunView *shownIn) { view = shownIn; }
    // A summary then leaves out the failures, which had a line each as they ended.
    void setFailuresPrinted(bool printed) { failuresPrinted = printed; }
    // Any failure reported so far.
    bool hadProblems() const { return problems; }

signals:
    void librariesWanted(const QString &addonFolder);

private:
    void clearProgressLine();
    void drawProgressLine(int current, int total, const QString &message);

    const AppSettings appSettings;
    const bool terminal;
    bool progressShown = false;
    bool failuresPrinted = false;
    bool problems = false;
    QString lastStep;
    QString linePrefix;
    RunView *view = nullptr;
};

#endif // ORVANE_COMMANDLINEHOST_H
