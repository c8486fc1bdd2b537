// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FILEDIALOG_H
#define ORVANE_FILEDIALOG_H

#include <QFileDialog>
#include <QString>

// Folder chooser that lists hidden folders too, and whose next result a test can set, so no
// native dialog blocks it.
class FileDialog
{
public:
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                        QFileDialog::Options options);

    // Test hook: the next call returns this (an empty string stands for Cancel).
    static void setNextDirectory(const QString &path);
    static QString lastStartFolder();

private:
    static bool s_hasNext;
    static QString s_next;
    static QString s_lastStart;
};

#endif // ORVANE_FILEDIALOG_H
