// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "RecordingHost.h"

#include "model/AddonManifest.h"

// Plays the user and the window for an operation: questions, messages and progress reports are
// appended to calls as text, in the order they come, and the questions return answer. The
// settings, the answer and the lines are public, so a test sets the first two before the run and
// reads the lines after it, whole or through outcomes().
RecordingHost::RecordingHost(const AppSettings &settings)
    : values(settings)
{
}

bool RecordingHost::confirm(const QString &question)
{
    calls << "confirm: " + question;
    return answer;
}

bool RecordingHost::confirmStrictly(const QString &question)
{
    calls << "confirmStrictly: " + question;
    return answer;
}

// The option comes back chosen when answer is true and it was offered ticked; with answer false it
// is cleared, whatever ticked says.
bool RecordingHost::confirmWithOption(const QString &question, const QString &option, bool ticked,
                                      bool *optionChosen)
{
    calls << "confirmWithOption: " + question + " [" + option + ']';
    *optionChosen = answer && ticked;
    return answer;
}

bool RecordingHost::confirmStrictlyWithOption(const QString &question, const QString &option, bool ticked,
                                              bool *optionChosen)
{
    calls << "confirmStrictlyWithOption: " + question + " [" + option + ']';
    *optionChosen = answer && ticked;
    return answer;
}

void RecordingHost::inform(const QString &text)
{
    calls << "inform: " + text;
}

void RecordingHost::fail(const QString &text)
{
    calls << "fail: " + text;
}

void RecordingHost::summarize(const QString &text, const QStringList &failures)
{
    // Text and failures share one entry of calls, parted by line breaks, so two failures make an
    // entry of three lines.
    calls << "summarize: " + QStringList(QStringList{text} + failures).join('\n');
}

void RecordingHost::finishWithProblems(int count)
{
    calls << "problems: " + QString::number(count);
}

void RecordingHost::requestAddonFolder()
{
    calls << "requestAddonFolder";
}

void RecordingHost::progress(int current, int total, const QString &message)
{
    // An empty message would leave a space at the end; trimmed it reads "progress: 1/100".
    calls << QString("progress: %1/%2 %3").arg(current).arg(total).arg(message).trimmed();
}

void RecordingHost::commandFinished(const QString &, const QString &)
{
    calls << "command";
}

void RecordingHost::installed(const QString &manifestPath)
{
    calls << "installed: " + manifestPath;
}

QStringList RecordingHost::outcomes() const
{
    QStringList result;
    for (const QString &call : calls) {
        // Relies on the wording used in progress() and commandFinished(), so change them together.
        if (!call.startsWith("progress:") && call != "command") {
            result << call;
        }
    }
    return result;
}

OperationHost::VersionReader RecordingHost::addOnVersionReader() const
{
    return addOnVersionOf;
}

OperationHost::VersionTextReader RecordingHost::versionTextReader() const
{
    return versionTextOf;
}
