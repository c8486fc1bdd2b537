// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/CommandRunner.h"

#include <QRegularExpression>

QString commandLineName(const QString &name)
{
    return name.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + name : name;
}

QStringList splitAtWhitespace(const QString &command)
{
    // Static, so the pattern is built once.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    // A blank command gives an empty list, which CommandProcess::start() answers with a result
    // whose started is false.
    return command.split(whitespace, Qt::SkipEmptyParts);
}
