// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/GameProcess.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <algorithm>

namespace {
// Finds a running game by the command lines of the system's processes. isRunning lists the folders
// under procRoot, reads the cmdline file inside and passes its arguments to namesTheGame, stopping
// at the first match. procRoot is shared state of the whole program, so a change through
// setProcRoot holds until the next one.
QString procRoot = QStringLiteral("/proc");

bool namesTheGame(const QByteArray &argument)
{
    const QString path = QString::fromLocal8Bit(argument);
    // The later separator wins: "Z:\games/eso64.exe" gives "eso64.exe". Without a separator both
    // results are -1, so mid(0) keeps the whole argument.
    const int separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString fileName = path.mid(separator + 1);
    return fileName.compare(QLatin1String("eso64.exe"), Qt::CaseInsensitive) == 0
        || fileName.compare(QLatin1String("eso.exe"), Qt::CaseInsensitive) == 0;
}

// Under WINE the game may be any argument: wine's loader comes first.
bool commandLineNamesTheGame(const QString &cmdlinePath)
{
    QFile file(cmdlinePath);
    // A process may end between the listing and this read; it then counts as no match.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArrayList arguments = file.readAll().split('\0');
    return std::any_of(arguments.cbegin(), arguments.cend(), namesTheGame);
}
} // namespace

bool GameProcess::isRunning()
{
    const QDir root(procRoot);
    const QStringList pids = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(pids.cbegin(), pids.cend(), [&root](const QString &pid) {
        return commandLineNamesTheGame(root.filePath(pid + QStringLiteral("/cmdline")));
    });
}

void GameProcess::setProcRoot(const QString &path)
{
    procRoot = path.isEmpty() ? QStringLiteral("/proc") : path;
}
