// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONLISTCOMMAND_H
#define ORVANE_ADDONLISTCOMMAND_H

#include "model/AddonListFile.h"
#include "model/CatalogueEntry.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The command line's --export FILE and --import FILE, apart from the install jobs an import
// hands to the run. Lines for people go to the printer given.
class AddonListCommand
{
public:
    using Printer = std::function<void(const QString &line)>;

    // Writes the installed addons of the folder, matched against the catalogue's kept copy as
    // --list is; true when the file was written.
    static bool exportList(const QString &filePath, const QString &addonFolderPath, const Printer &print);
    // The list as far as it can be read; its problem is printed and kept when it cannot be.
    static AddonListFile::Contents readList(const QString &filePath, const Printer &print);
    // What the list brings here; the entries the catalogue does not offer go to unknown.
    static QVector<CatalogueEntry> entriesToInstall(const AddonListFile::Contents &list,
                                                    const QVector<CatalogueEntry> &catalogue,
                                                    const QString &addonFolderPath, QStringList *unknown,
                                                    const Printer &print);
};

#endif // ORVANE_ADDONLISTCOMMAND_H
