// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/MarkdownTable.h"

#include <QVector>

// Collects rows as given and does the layout only in toString(), which needs all cells to find the
// column widths. The headers fix the number of columns.
MarkdownTable::MarkdownTable(const QStringList &headers)
    : headers(headers)
{
}

void MarkdownTable::addRow(const QStringList &cells)
{
    rows.append(cells);
}

QString MarkdownTable::toString() const
{
    // Starts at three so that the rule row has at least three dashes in each column.
    QVector<int> widths(headers.size(), 3);
    for (int c = 0; c < headers.size(); ++c) {
        widths[c] = qMax(widths[c], headers.at(c).size());
        for (const QStringList &row : rows) {
            // value() gives an empty string past the end, so short rows are padded with blank
            // cells; cells beyond the headers are dropped.
            widths[c] = qMax(widths[c], row.value(c).size());
        }
    }
    const auto line = [&widths](const QStringList &cells) {
        QString text = QStringLiteral("|");
        for (int c = 0; c < widths.size(); ++c) {
            text += QLatin1Char(' ') + cells.value(c).leftJustified(widths.at(c)) + QStringLiteral(" |");
        }
        return text + QLatin1Char('\n');
    };
    QStringList rule;
    for (const int width : widths) {
        rule << QString(width, QLatin1Char('-'));
    }
    QString text = line(headers) + line(rule);
    for (const QStringList &row : rows) {
        text += line(row);
    }
    return text;
}
