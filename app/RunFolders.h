// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_RUNFOLDERS_H
#define ORVANE_RUNFOLDERS_H

#include "app/CommandLineOptions.h"
#include "settings/AppSettings.h"

#include <QString>
#include <QVector>

// The game folders one command line run works on, each with its own settings. A launch hook
// cannot know which server the game's launcher starts, so --update-all and --backup-all go over
// every chosen folder; --list and --install keep to the folder in use. --server names one.
struct RunFolders
{
    struct Target
    {
        AppSettings settings;
        // "liveeu (Steam)", or the folder when its server is not known.
        QString label;
    };

    // Reads the settings file, never writing it.
    static RunFolders select(const CommandLineOptions &options);

    QVector<Target> targets;
    // Why --server names no single folder; empty when it does, or is not given.
    QString usageError;
};

#endif // ORVANE_RUNFOLDERS_H
