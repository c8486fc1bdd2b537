// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLine.h"

#include "app/Constants.h"

#include <QDir>
#include <QObject>

namespace {
// Builds the texts for help, version and unknown options, and writes bytes to a stream.
// commandLineAnswer() joins the banner, one of three bodies chosen by the first argument, and a
// closing hint; commandLineUsage() gives the help body alone. The texts are returned and not
// printed, so the caller encodes them and can hand the bytes to writeAndFlush(). The banner and
// the bodies end with a blank line, which lets them be joined without a look at what came before.
const QString authorCredit = QStringLiteral("the Orvane developers <developers@orvane.example>");

QString banner(const QString &programName)
{
    return programName + QLatin1Char(' ') + QObject::tr("TESO addon manager") + QLatin1Char('\n')
        + QObject::tr("Created by: ") + authorCredit + QStringLiteral("\n\n");
}

// The option brings its own tabs, chosen so that the texts start at column 24 with tab stops of 8:
// "--list" needs three tabs (8, 16, 24), "--install NAME..." is 17 wide and needs one.
QString helpLine(const char *option, const QString &text)
{
    return QLatin1String(option) + text + QLatin1Char('\n');
}

// The 5 and 60 seconds named in these texts repeat the defaults of catalogueWait and timeLimit in
// CommandLineOptions, so they have to change together.
QString helpText(const QString &programName)
{
    return QObject::tr("Usage %1 [options]").arg(programName) + QLatin1Char('\n')
        + QObject::tr("Valid options:") + QLatin1Char('\n')
        + helpLine("-h, -H, --help\t\t", QObject::tr("show this help"))
        + helpLine("-v, -V, --version\t", QObject::tr("display version"))
        + helpLine("--list\t\t\t", QObject::tr("list the installed addons, one tab-separated line each"))
        + helpLine("--list --json\t\t", QObject::tr("list the installed addons as JSON"))
        + helpLine("--list --refresh\t",
                   QObject::tr("ask the catalogue service first, even with a kept copy"))
        + helpLine("--update-all\t\t", QObject::tr("update every installed addon that has an update"))
        + helpLine("--backup-all\t\t", QObject::tr("back up every installed addon"))
        + helpLine("--install NAME...\t",
                   QObject::tr("install addons of the catalogue by folder name or UID"))
        + helpLine("--export FILE\t\t", QObject::tr("write the installed addons to an addon list file"))
        + helpLine("--import FILE\t\t",
                   QObject::tr("install the addons of an addon list file that are missing here"))
        + helpLine("--server NAME\t\t",
                   QObject::tr("work on one chosen game folder: of the server NAME (live, "
                               "liveeu, pts), or the AddOns folder NAME"))
        + helpLine(
               "--catalogue-wait S\t",
               QObject::tr("wait at most S seconds (5) for the catalogue service, then use the kept copy"))
        + helpLine("--time-limit S\t\t",
                   QObject::tr("stop the work after S seconds (60), leaving every folder whole"))
        + helpLine(
               "--window\t\t",
               QObject::tr(
                   "show the progress in a window too, with Start the game now (with --update-all and --)"))
        + helpLine("... -- COMMAND...\t",
                   QObject::tr("then run COMMAND, such as the game, whatever the outcome"))
        + QObject::tr("Exit status: 0 done, 1 already running, 2 an addon or the settings failed, 64 wrong "
                      "options")
        + QStringLiteral("\n\n");
}

QString versionText(const QString &programName)
{
    return programName + QStringLiteral(" v.") + appVersion + QStringLiteral("\n\n");
}

QString unknownOptionText(const QString &programName, const QString &option)
{
    // The option is filled in before the sentences are joined, so a %1 typed by the user is not
    // replaced by the program name. In the second sentence one arg() fills both places.
    return QObject::tr("Unknown option %1").arg(option) + QLatin1Char('\n')
        + QObject::tr("Launch %1 -h or %1 --help for help").arg(programName) + QStringLiteral("\n\n");
}
} // namespace

QString commandLineUsage(const QString &programName)
{
    return helpText(programName);
}

void writeAndFlush(std::FILE *stream, const QByteArray &bytes)
{
    // The length is passed along, so a zero byte among the bytes does not end the output.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString programNameFrom(const QString &argument0)
{
    // "/usr/bin/orvane" gives "orvane"; a name without a separator comes back whole, and an empty
    // one stays empty.
    return argument0.section(QDir::separator(), -1);
}

QString commandLineAnswer(const QStringList &arguments)
{
    // value() gives an empty text for an element that is not there, so a short list ends in the
    // unknown option answer and not in a failed index.
    const QString programName = programNameFrom(arguments.value(0));
    const QString option = arguments.value(1);
    // Lowering covers -H and -V. The option as typed is kept apart, since the unknown option text
    // shows it back to the user.
    const QString lowered = option.toLower();

    QString answer = banner(programName);
    if (lowered == QLatin1String("-h") || lowered == QLatin1String("--help")) {
        answer += helpText(programName);
    } else if (lowered == QLatin1String("-v") || lowered == QLatin1String("--version")) {
        answer += versionText(programName);
    } else {
        answer += unknownOptionText(programName, option);
    }
    return answer + QObject::tr("Launch this application without any parameters to see its main functional")
        + QStringLiteral("\n\n");
}
