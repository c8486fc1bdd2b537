// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONREF_H
#define ORVANE_ADDONREF_H

#include <QDir>
#include <QString>

// The addon an operation is asked to work on, as the list shows it.
struct AddonRef
{
    QString title;
    QString manifestPath;
    QString fileInfoUrl;
    bool installed = true;
    QString version; // the manifest's
    QString catalogueVersion;

    // False when no addon was chosen.
    bool isValid() const { return !manifestPath.isEmpty(); }
    QString folderName() const { return manifestPath.section(QDir::separator(), -2, -2); }
};

#endif // ORVANE_ADDONREF_H
