// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONREF_H
#define ORVANE_ADDONREF_H

#include <QDir>
#include <QString>
#include <QStringList>

// The addon an operation is asked to work on, as the list shows it.
struct AddonRef
{
    QString title;
    QString manifestPath;
    QString fileInfoUrl;
    bool installed = true;
    QString version; // the manifest's
    QString catalogueVersion;
    // The further folders the catalogue entry lists after the addon's own: its archive brings
    // them along, and an uninstall takes those an install put in place.
    QStringList bundledFolders{};
    // Of the bundled folders, those other installed addons require: an uninstall leaves them.
    QStringList keptFolders{};
    // The further folders the list shows in this addon's row: a backup or restore of the addon
    // takes them along, each in a backup of its own.
    QStringList foldedFolders{};
    // The titles of the other installed addons that require this one or a library inside it.
    QStringList neededBy{};

    // False when no addon was chosen.
    bool isValid() const { return !manifestPath.isEmpty(); }
    QString folderName() const { return manifestPath.section(QDir::separator(), -2, -2); }
};

#endif // ORVANE_ADDONREF_H
