// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/SwapJournal.h"

#include "operations/FolderHelpers.h"
#include "operations/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

// Keeps a record on disk of a folder swap, so that a later run can tell how far it came. create
// makes a locked folder with a random name and writes the first step, record rewrites the file
// when the step changes, and read builds the object from that file again. The targets lie in the
// parent of the journal folder, the staging and aside folders inside it. The object owns the
// folder's lock until remove hands it on, so remove comes last.
const QString SwapJournal::folderPrefix = QStringLiteral(".orvane-swap-");
const QString SwapJournal::fileName = QStringLiteral("journal");

namespace {
// These words are written to the file and compared in read, so changing one makes journals already
// on disk unreadable.
const QString stagingStep = QStringLiteral("staging");
const QString swappingStep = QStringLiteral("swapping");

QString stepName(SwapJournal::Step step)
{
    return step == SwapJournal::Step::Staging ? stagingStep : swappingStep;
}

// A new, empty folder with a random name of the pattern in parent; empty when none can be made.
QString makeJournalFolder(const QString &parent)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The number is padded to eight hex digits: 255 becomes 000000ff. isSwapFolder in
        // SwapRecovery.cpp accepts only this form, so the two must change together.
        const QString name = SwapJournal::folderPrefix
            + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (QDir(parent).mkdir(name)) {
            return QDir(parent).filePath(name);
        }
        // mkdir also fails when the name is taken, which another try can cure. A missing parent it
        // cannot, so the loop stops.
        if (!QDir(parent).exists()) {
            break;
        }
    }
    return {};
}

// The swap is filled in even when the result is false, so the caller must then drop it. Equal
// names for staging and aside are refused, as the new and the old folder would share one path.
bool readSwap(const QJsonObject &object, SwapJournal::Swap *swap)
{
    swap->target = object.value(QStringLiteral("target")).toString();
    swap->staging = object.value(QStringLiteral("staging")).toString();
    swap->aside = object.value(QStringLiteral("aside")).toString();
    // Names only: a journal must never point outside its folders.
    return isPlainName(swap->target) && isPlainName(swap->staging) && isPlainName(swap->aside)
        && swap->staging != swap->aside;
}
} // namespace

SwapJournal::SwapJournal(const QString &folder, std::unique_ptr<QLockFile> lock)
    : folder(folder)
    , lock(std::move(lock))
{
}

std::unique_ptr<SwapJournal> SwapJournal::create(const QString &parent, const QStringList &targets)
{
    const QString folder = makeJournalFolder(parent);
    if (folder.isEmpty()) {
        return nullptr;
    }
    std::unique_ptr<SwapJournal> journal(new SwapJournal(folder, lockFolder(folder)));
    for (int i = 0; i < targets.size(); ++i) {
        const QString number = QString::number(i);
        // Numbered by position: the targets Foo and Bar get n0 and o0, n1 and o1.
        journal->swapList.append({targets.at(i), QLatin1Char('n') + number, QLatin1Char('o') + number});
    }
    // A failed lock is caught here together with a failed write, and nothing is recorded without
    // the lock.
    if (!journal->lock || !journal->record(Step::Staging)) {
        journal->remove();
        return nullptr;
    }
    return journal;
}

std::unique_ptr<SwapJournal> SwapJournal::read(const QString &folder, std::unique_ptr<QLockFile> lock)
{
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    // Broken JSON gives an empty object, hence an empty step, which the test below refuses.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    const QString step = object.value(QStringLiteral("step")).toString();
    const QJsonArray swaps = object.value(QStringLiteral("swaps")).toArray();
    if ((step != stagingStep && step != swappingStep) || swaps.isEmpty()) {
        return nullptr;
    }
    // The lock came by value, so a null return lets go of it, whether it is still in the parameter
    // or already in the journal.
    std::unique_ptr<SwapJournal> journal(new SwapJournal(folder, std::move(lock)));
    journal->currentStep = step == stagingStep ? Step::Staging : Step::Swapping;
    for (const QJsonValue &value : swaps) {
        Swap swap;
        // One bad entry refuses the whole journal, so a swap is never carried on from part of its
        // list.
        if (!readSwap(value.toObject(), &swap)) {
            return nullptr;
        }
        journal->swapList.append(swap);
    }
    return journal;
}

bool SwapJournal::record(Step step)
{
    QJsonArray swaps;
    for (const Swap &swap : swapList) {
        swaps.append(QJsonObject{{QStringLiteral("target"), swap.target},
                                 {QStringLiteral("staging"), swap.staging},
                                 {QStringLiteral("aside"), swap.aside}});
    }
    const QJsonObject object{{QStringLiteral("step"), stepName(step)}, {QStringLiteral("swaps"), swaps}};
    ReplacingFile file(filePath(fileName));
    if (!file.open() || !file.write(QJsonDocument(object).toJson()) || !file.commit()) {
        return false;
    }
    // Changed only after the commit, so after a failure step still tells what was last recorded.
    currentStep = step;
    return true;
}

SwapJournal::Step SwapJournal::step() const
{
    return currentStep;
}

const QVector<SwapJournal::Swap> &SwapJournal::swaps() const
{
    return swapList;
}

QString SwapJournal::parent() const
{
    // Worked out from the journal folder and not stored in the file, so the record still fits when
    // the parent has been moved.
    return QFileInfo(folder).absolutePath();
}

QString SwapJournal::filePath(const QString &name) const
{
    return QDir(folder).filePath(name);
}

QString SwapJournal::targetPath(const Swap &swap) const
{
    return QDir(parent()).filePath(swap.target);
}

// The old folders set aside go too, so this may be called only once they are no longer needed.
// recoverJournal keeps an unfinished swap's journal for that reason.
bool SwapJournal::remove()
{
    // The journal goes last, so that it never tells of folders already half removed.
    for (const Swap &swap : qAsConst(swapList)) {
        QDir(filePath(swap.staging)).removeRecursively();
        QDir(filePath(swap.aside)).removeRecursively();
    }
    return removeLockedFolder(folder, std::move(lock));
}
