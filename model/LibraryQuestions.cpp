// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/LibraryQuestions.h"

#include "model/LoadedAddons.h"
#include "operations/AddonOperations.h"
#include "operations/OperationHost.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// A manifest may name thousands of libraries: a box names this many at most and counts the rest.
constexpr int boxNames = 200;

// The questions were written for the list and keep its translations.
QString namesText(const QStringList &names)
{
    // Exactly 200 names are still written out in full; with 201, the first 200 are followed by a
    // count of 1.
    if (names.size() <= boxNames) {
        return names.join(QStringLiteral(", "));
    }
    return names.mid(0, boxNames).join(QStringLiteral(", ")) + QStringLiteral(", ")
        + QCoreApplication::translate("QAddonListModel", "and %n more", nullptr, names.size() - boxNames);
}

QString titlesOf(const QVector<AddonRef> &addons)
{
    QStringList titles;
    for (const AddonRef &addon : addons) {
        titles.append(addon.title);
    }
    return namesText(titles);
}
} // namespace

LibraryQuestions::LibraryQuestions(OperationHost *host, AddonOperations *operations,
                                   std::function<LibraryOffer()> offers)
    : host(host)
    , operations(operations)
    , offers(std::move(offers))
{
}

void LibraryQuestions::install(const QVector<AddonDependency> &wanted) const
{
    if (wanted.isEmpty()) {
        return;
    }
    // One offer serves both the game's view and the search, so the two work from the same
    // catalogue and folder.
    const LibraryOffer offer = offers();
    const LibraryBatch::Found found = offer.find(wanted, offer.gameView(), {});
    if (found.libraries.isEmpty()) {
        // With nothing to install and nothing unknown there is nothing to tell, for example when
        // the libraries are already queued, so no box appears.
        if (!found.notFound.isEmpty()) {
            host->inform(QCoreApplication::translate("QAddonListModel",
                                                     "The catalogue has none of these libraries: %1.")
                             .arg(namesText(found.notFound)));
        }
        return;
    }
    const int count = found.libraries.size();
    // The question names only what can be installed; names the catalogue lacks are not shown here
    // but travel on with found.
    if (!host->confirm(
            QCoreApplication::translate("QAddonListModel", "Install %n libraries: %1?", nullptr, count)
                .arg(titlesOf(found.libraries)))) {
        return;
    }
    queue(found);
}

void LibraryQuestions::queue(const LibraryBatch::Found &found) const
{
    // The callback holds its own copy of offers instead of this object, so it does not depend on
    // the object's lifetime. It asks for a new offer on each call, because the folders have
    // changed since the question was put.
    operations->installLibraries(found,
                                 [offers = offers](const QString &folderName, const QStringList &tried) {
                                     return offers().stillMissing(folderName, tried);
                                 });
}
