// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/AddonListCommand.h"

#include "model/AddonListImport.h"
#include "model/CatalogueCache.h"

#include <QCoreApplication>

namespace {
// Shaped like a class's tr(), so that lupdate reads the counted texts as counted.
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    // A free function has no class to take the context from, so the name is written out. A count
    // of 0 or more fills %n and picks the plural form; the default of -1 means that the text has
    // no count.
    return QCoreApplication::translate("AddonListCommand", text, disambiguation, n);
}
} // namespace

bool AddonListCommand::exportList(const QString &filePath, const QString &addonFolderPath,
                                  const Printer &print)
{
    const CatalogueCopy catalogue = CatalogueCache::read();
    // An empty catalogue is a warning and not a failure: the file is still written, and the result
    // tells whether the write went through.
    if (catalogue.entries.isEmpty()) {
        print(tr("No copy of the catalogue is at hand: the list names the addons without their UIDs, and "
                 "an import cannot find them. Start Orvane once with a connection first."));
    }
    const QVector<AddonListFile::Entry> entries
        = AddonListFile::installed(addonFolderPath, catalogue.entries);
    const QString problem = AddonListFile::write(
        filePath, AddonListFile::toJson(AddonListFile::serverOf(addonFolderPath), entries));
    if (!problem.isEmpty()) {
        // One arg() call fills both places, so a %2 within the path is not taken for the problem's
        // place.
        print(tr("Could not export the addon list to %1: %2.").arg(filePath, problem));
        return false;
    }
    print(tr("Wrote %n addon(s) to %1.", nullptr, entries.size()).arg(filePath));
    return true;
}

AddonListFile::Contents AddonListCommand::readList(const QString &filePath, const Printer &print)
{
    const AddonListFile::Contents list = AddonListFile::read(filePath);
    // The problem goes back inside the list, so the caller tests it there and need not print it
    // again. The two notes below leave the list in use.
    if (!list.problem.isEmpty()) {
        print(tr("Could not import %1: %2.").arg(filePath, list.problem));
        return list;
    }
    if (list.otherFormat) {
        print(tr("The list comes from another version of Orvane: it was read as far as it could be."));
    }
    if (list.unreadable > 0) {
        print(tr("Entries that name no addon: %n.", nullptr, list.unreadable));
    }
    return list;
}

QVector<CatalogueEntry> AddonListCommand::entriesToInstall(const AddonListFile::Contents &list,
                                                           const QVector<CatalogueEntry> &catalogue,
                                                           const QString &addonFolderPath,
                                                           QStringList *unknown, const Printer &print)
{
    // The plan splits the list's entries: those present are counted, those missing are returned,
    // and the unknown ones are appended to what the caller's list holds already, so that pointer
    // must not be null.
    const AddonListImport plan = AddonListImport::plan(list.entries, catalogue, addonFolderPath);
    if (plan.present > 0) {
        print(tr("Already here, left as they are: %n addon(s).", nullptr, plan.present));
    }
    *unknown += plan.unknown;
    return plan.missing;
}
