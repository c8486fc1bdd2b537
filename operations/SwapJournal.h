// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_SWAPJOURNAL_H
#define ORVANE_SWAPJOURNAL_H

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

// The record of one swap of folders in a parent folder, so that a swap cut short by a crash
// can be finished or undone at the next start. It lives in a hidden folder of the parent,
// ".orvane-swap-<8 hex digits>", beside the swap's staging folders ("n0", "n1", ...) and
// set-aside old folders ("o0", "o1", ...), whose short names fit whatever the addon is
// called. The file "journal" in it holds JSON:
//   {"step": "staging" | "swapping",
//    "swaps": [{"target": "<name in the parent>", "staging": "n0", "aside": "o0"}, ...]}
// "swapping" is written before the first rename. The folder also holds the lock that its
// owner keeps while the swap runs.
class SwapJournal
{
public:
    enum class Step { Staging, Swapping };
    struct Swap
    {
        QString target;
        QString staging;
        QString aside;
    };

    static const QString folderPrefix;
    static const QString fileName;

    // A new journal folder in parent, locked, with the step Staging recorded; null when it
    // cannot be made.
    static std::unique_ptr<SwapJournal> create(const QString &parent, const QStringList &targets);
    // The journal kept in folder, whose lock the caller holds; null when it is missing or
    // cannot be read.
    static std::unique_ptr<SwapJournal> read(const QString &folder, std::unique_ptr<QLockFile> lock);

    bool record(Step step);
    Step step() const;
    const QVector<Swap> &swaps() const;
    // The folder the swap changes, and a path inside the journal folder.
    QString parent() const;
    QString filePath(const QString &name) const;
    QString targetPath(const Swap &swap) const;
    // Removes the journal folder with everything still in it.
    bool remove();

private:
    SwapJournal(const QString &folder, std::unique_ptr<QLockFile> lock);

    QString folder;
    std::unique_ptr<QLockFile> lock;
    Step currentStep = Step::Staging;
    QVector<Swap> swapList;
};

#endif // ORVANE_SWAPJOURNAL_H
