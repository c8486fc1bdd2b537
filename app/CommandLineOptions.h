// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_COMMANDLINEOPTIONS_H
#define ORVANE_COMMANDLINEOPTIONS_H

#include <QString>
#include <QStringList>

// The actions a script or a game launcher asks for, read from the arguments after the
// program's name. Everything after the first "--" is the command to run once the work is over.
struct CommandLineOptions
{
    enum class Action { Answer, List, UpdateAll, BackupAll, Install, Export, Import };

    static CommandLineOptions parse(const QStringList &arguments);

    // Answer: the first argument is none of the actions, and the old answer (help, version,
    // unknown option) is printed.
    Action action = Action::Answer;
    bool json = false;
    // --list asks the service even when a copy of the catalogue is kept.
    bool refresh = false;
    // How long the service may take to answer before the kept copy is used, and how long the
    // whole work may take before it is stopped, in seconds.
    int catalogueWait = 5;
    int timeLimit = 60;
    // The progress is shown in a window as well, for game mode, where no terminal shows.
    bool window = false;
    // The one game folder to work on: its server, or its AddOns folder; empty for the usual ones.
    QString server;
    // The folder names or UIDs of --install.
    QStringList names;
    // The addon list file of --export and --import.
    QString file;
    // Why the options cannot be carried out, in one line; empty when they can.
    QString usageError;
    // Empty when no "--" was given, or nothing after it.
    QStringList command;
    // The arguments before "--", with the program's name first, for the old answer.
    QStringList answerArguments;
};

#endif // ORVANE_COMMANDLINEOPTIONS_H
