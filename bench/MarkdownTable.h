// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_MARKDOWNTABLE_H
#define ORVANE_BENCH_MARKDOWNTABLE_H

#include <QList>
#include <QString>
#include <QStringList>

// A table printed as Markdown, with its columns padded so that it also reads as plain text.
class MarkdownTable
{
public:
    explicit MarkdownTable(const QStringList &headers);

    void addRow(const QStringList &cells);
    QString toString() const;

private:
    QStringList headers;
    QList<QStringList> rows;
};

#endif // ORVANE_BENCH_MARKDOWNTABLE_H
