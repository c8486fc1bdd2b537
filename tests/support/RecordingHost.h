// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_RECORDINGHOST_H
#define ORVANE_TEST_RECORDINGHOST_H

#include "operations/OperationHost.h"

#include <QStringList>

// An operation host that answers every question with a set answer and writes down each call
// as one line, e.g. "fail: Could not …" or "progress: 1/100 Restoring single addon".
class RecordingHost : public OperationHost
{
public:
    explicit RecordingHost(const AppSettings &settings);

    AppSettings settings() const override { return values; }
    bool confirm(const QString &question) override;
    bool confirmStrictly(const QString &question) override;
    // Answers with answer and leaves the option unticked.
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

    // The lines of the calls, leaving out progress and command output.
    QStringList outcomes() const;

    AppSettings values;
    bool answer = true;
    QStringList calls;
};

#endif // ORVANE_TEST_RECORDINGHOST_H
