// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_FILEDIALOG_H
#define ORVANE_FILEDIALOG_H

#include <QFileDialog>
#include <QString>

// Folder and file choosers that list hidden entries too, and whose next result a test can set,
// so no native dialog blocks it.
class FileDialog
{
public:
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                        QFileDialog::Options options);
    // An existing file to read, or a file to write (which may exist: the dialog asks first).
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                                   const QString &filter);

    // Test hook: the next call, of any chooser, returns this (an empty string stands for Cancel).
    static void setNextDirectory(const QString &path);
    static void setNextFile(const QString &path) { setNextDirectory(path); }
    static QString lastStartFolder();

private:
    static QString chooseFile(QWidget *parent, const QString &caption, const QString &path,
                              const QString &filter, QFileDialog::AcceptMode mode);

    static bool s_hasNext;
    static QString s_next;
    static QString s_lastStart;
};

#endif // ORVANE_FILEDIALOG_H
