// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLineOptions.h"

#include <QCoreApplication>

namespace {
// Turns the program's arguments into one CommandLineOptions. parse() cuts them at the first
// separator, keeps what follows as the command, and either leaves the action at Answer or gives
// the options to readOptions(). That walks the list with one index, which the helpers move on past
// the values they take; settings are tried before actions, so both may come in either order. The
// first error ends the walk, and the checks that need the whole picture run after it. Errors are
// left in usageError for the caller to print.
const QString listOption = QStringLiteral("--list");
const QString jsonOption = QStringLiteral("--json");
const QString updateAllOption = QStringLiteral("--update-all");
const QString backupAllOption = QStringLiteral("--backup-all");
const QString installOption = QStringLiteral("--install");
const QString exportOption = QStringLiteral("--export");
const QString importOption = QStringLiteral("--import");
const QString refreshOption = QStringLiteral("--refresh");
const QString catalogueWaitOption = QStringLiteral("--catalogue-wait");
const QString timeLimitOption = QStringLiteral("--time-limit");
const QString serverOption = QStringLiteral("--server");
const QString windowOption = QStringLiteral("--window");
const QString commandSeparator = QStringLiteral("--");

QString tr(const char *text)
{
    return QCoreApplication::translate("CommandLineOptions", text);
}

// Compared as the first option always was: without regard to case.
bool isNewOption(const QString &given)
{
    // The names above are in lower case because the argument is lowered before it is compared. A
    // new option has to be added here too: otherwise --install would take it for an addon's name,
    // and as the first argument it would get the old answer.
    const QString argument = given.toLower();
    return argument == listOption || argument == jsonOption || argument == updateAllOption
        || argument == backupAllOption || argument == installOption || argument == exportOption
        || argument == importOption || argument == refreshOption || argument == catalogueWaitOption
        || argument == timeLimitOption || argument == serverOption || argument == windowOption;
}

// The seconds after an option; false, with the reason set, when they are missing or not a
// whole number of at least the least.
bool readSeconds(const QStringList &options, int *index, int least, int *seconds, QString *reason)
{
    const QString &option = options.at(*index);
    bool number = false;
    // Past the end value() gives an empty text, which toInt() refuses, so a missing number and a
    // wrong one take the same path.
    const int value = options.value(*index + 1).toInt(&number);
    // A day is far beyond any use, and keeps the milliseconds in range.
    if (!number || value < least || value > 24 * 3600) {
        *reason = tr("%1 needs a whole number of seconds, at least %2.").arg(option.toLower()).arg(least);
        return false;
    }
    *seconds = value;
    // The index now stands on the number, and the caller's loop steps past it.
    ++*index;
    return true;
}

// The options that go with any action; false when the option is none of them.
bool readSetting(const QStringList &options, int *index, CommandLineOptions &parsed)
{
    // True means that the option was recognised, not that its value was good: the caller looks at
    // usageError as well.
    const QString option = options.at(*index).toLower();
    if (option == jsonOption) {
        parsed.json = true;
    } else if (option == refreshOption) {
        parsed.refresh = true;
    } else if (option == catalogueWaitOption) {
        // A wait of 0 seconds is accepted here, while the time limit below starts at 1, since a
        // limit of 0 would be over as soon as the run began.
        readSeconds(options, index, 0, &parsed.catalogueWait, &parsed.usageError);
    } else if (option == timeLimitOption) {
        readSeconds(options, index, 1, &parsed.timeLimit, &parsed.usageError);
    } else if (option == windowOption) {
        parsed.window = true;
    } else if (option == serverOption) {
        parsed.server = options.value(++*index);
        // In "--server --list" the name was left out; without this test --list would be swallowed
        // as the server.
        if (parsed.server.isEmpty() || parsed.server.startsWith(QLatin1String("--"))) {
            parsed.usageError = tr("--server needs the name of a server: live, liveeu or pts.");
        }
    } else {
        return false;
    }
    return true;
}

// Answer doubles as the sign that the text is no action, which readOptions() reports as an unknown
// option.
CommandLineOptions::Action actionOf(const QString &given)
{
    const QString argument = given.toLower();
    if (argument == listOption) {
        return CommandLineOptions::Action::List;
    }
    if (argument == updateAllOption) {
        return CommandLineOptions::Action::UpdateAll;
    }
    if (argument == backupAllOption) {
        return CommandLineOptions::Action::BackupAll;
    }
    if (argument == exportOption) {
        return CommandLineOptions::Action::Export;
    }
    if (argument == importOption) {
        return CommandLineOptions::Action::Import;
    }
    return argument == installOption ? CommandLineOptions::Action::Install
                                     : CommandLineOptions::Action::Answer;
}

// Reads the options of one action; the names of --install run up to the next option.
void readOptions(const QStringList &options, CommandLineOptions &parsed)
{
    bool actionSeen = false;
    // The index is shared with readSetting() and moved inside the loop too, so one pass can take
    // several elements.
    for (int i = 0; i < options.size(); ++i) {
        const QString &option = options.at(i);
        if (readSetting(options, &i, parsed)) {
            if (!parsed.usageError.isEmpty()) {
                return;
            }
            continue;
        }
        const CommandLineOptions::Action action = actionOf(option);
        if (action == CommandLineOptions::Action::Answer) {
            parsed.usageError = tr("Unknown option %1.").arg(option);
            return;
        }
        if (actionSeen) {
            parsed.usageError
                = tr("Only one of --list, --update-all, --backup-all and --install can be given.");
            return;
        }
        actionSeen = true;
        parsed.action = action;
        if (action == CommandLineOptions::Action::Install) {
            // Names end at a known option and do not resume after it: in "--install A --time-limit
            // 10 B" the name is A, the limit takes 10, and B is reported as an unknown option.
            for (++i; i < options.size() && !isNewOption(options.at(i)); ++i) {
                parsed.names.append(options.at(i));
            }
            // The names ended one element too far for the loop's own step. In "--install A B
            // --time-limit 10" they stop at index 3, this goes back to 2, and the loop moves on to
            // 3 again; without it the option would be skipped.
            --i;
        }
        const bool withFile
            = action == CommandLineOptions::Action::Export || action == CommandLineOptions::Action::Import;
        // When an option or nothing follows, the file stays empty and the last check below reports
        // it.
        if (withFile && i + 1 < options.size() && !isNewOption(options.at(i + 1))) {
            parsed.file = options.at(++i);
        }
    }
    // One chain gives one message, and its order decides which: --json alone is told that it
    // belongs to --list, not that an action is needed.
    if (parsed.json && (!actionSeen || parsed.action != CommandLineOptions::Action::List)) {
        parsed.usageError = tr("--json goes with --list only.");
    } else if (parsed.refresh && parsed.action != CommandLineOptions::Action::List) {
        parsed.usageError = tr("--refresh goes with --list only.");
    } else if (parsed.window
               && (parsed.action != CommandLineOptions::Action::UpdateAll || parsed.command.isEmpty())) {
        parsed.usageError = tr("--window goes with --update-all and a command after --.");
    } else if (!actionSeen) {
        parsed.usageError = tr("One of --list, --update-all, --backup-all and --install is needed.");
    } else if (parsed.action == CommandLineOptions::Action::Install && parsed.names.isEmpty()) {
        parsed.usageError = tr("--install needs the folder name or UID of at least one addon.");
    } else if ((parsed.action == CommandLineOptions::Action::Export
                || parsed.action == CommandLineOptions::Action::Import)
               && parsed.file.isEmpty()) {
        parsed.usageError = tr("--export and --import need the addon list file after them.");
    }
}
} // namespace

CommandLineOptions CommandLineOptions::parse(const QStringList &arguments)
{
    CommandLineOptions parsed;
    // The search starts after the program's name and takes the first separator, so a later "--"
    // belongs to the command and reaches it unchanged.
    const int separator = arguments.indexOf(commandSeparator, 1);
    // A length of -1 takes the rest of the list. With the separator at index 3 the length is 2,
    // which gives elements 1 and 2.
    QStringList options = arguments.mid(1, separator < 0 ? -1 : separator - 1);
    if (separator >= 0) {
        // This has to be set before readOptions(), whose check of --window looks at the command.
        parsed.command = arguments.mid(separator + 1);
    }
    parsed.answerArguments = QStringList{arguments.value(0)} + options;
    // An old option, or an unknown one, first is answered as it always was.
    if (!options.isEmpty() && !isNewOption(options.first())) {
        // The action is still Answer and usageError is empty, so the caller prints the old answer
        // from answerArguments.
        return parsed;
    }
    // An empty list comes here as well: "-- game" without options is told that an action is
    // needed.
    readOptions(options, parsed);
    // An error found earlier is kept, since it stands nearer to the start of the line.
    if (separator >= 0 && parsed.command.isEmpty() && parsed.usageError.isEmpty()) {
        parsed.usageError = tr("-- needs the command to run after it.");
    }
    return parsed;
}
