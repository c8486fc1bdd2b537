// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/OperationJob.h"

#include "operations/OperationHost.h"

// Keeps how a job ended: both finishing calls go through end(), while cancel() here only sets a
// flag and ends nothing.
OperationJob::OperationJob(OperationHost *host, const QStringList &folders)
    : host(host)
    , settings(host->settings())
    , addonFolders(folders.cbegin(), folders.cend())
{
}

void OperationJob::cancel()
{
    cancelled = true;
}

void OperationJob::finish(const QString &errorText)
{
    end(errorText.isEmpty() ? Result::Done : Result::Failed, errorText);
}

void OperationJob::finishCancelled()
{
    end(Result::Cancelled, QString());
}

void OperationJob::end(Result result, const QString &errorText)
{
    // The first end counts; a later one neither changes the result nor sends finished() again.
    if (ended) {
        return;
    }
    ended = true;
    outcome = result;
    error = errorText;
    emit finished();
}
