// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_LIBRARYQUESTIONS_H
#define ORVANE_LIBRARYQUESTIONS_H

#include "model/LibraryOffer.h"
#include "operations/LibraryBatch.h"

#include <QString>
#include <QVector>
#include <functional>

class AddonOperations;
class OperationHost;

// Asks once about the libraries the list lacks and queues those the player agrees to, then what
// each needs once installed, without a question each.
class LibraryQuestions
{
public:
    // offers gives what the catalogue and the AddOns folder hold at the time of asking.
    LibraryQuestions(OperationHost *host, AddonOperations *operations, std::function<LibraryOffer()> offers);

    void install(const QVector<AddonDependency> &wanted) const;

private:
    void queue(const LibraryBatch::Found &found) const;

    OperationHost *const host;
    AddonOperations *const operations;
    const std::function<LibraryOffer()> offers;
};

#endif // ORVANE_LIBRARYQUESTIONS_H
