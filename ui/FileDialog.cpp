// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/FileDialog.h"

// Asks for a folder through a dialog, or hands out an answer that setNextDirectory() stored
// beforehand without showing one. This state is static and so shared by all callers.
bool FileDialog::s_hasNext = false;
QString FileDialog::s_next;
QString FileDialog::s_lastStart;

QString FileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                         QFileDialog::Options options)
{
    s_lastStart = dir;
    if (s_hasNext) {
        // Cleared before returning, so a stored answer serves one call. The separate flag lets
        // even an empty path, which reads as a cancel, be stored.
        s_hasNext = false;
        return s_next;
    }
    QFileDialog dialog(parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(options);
    // Adds hidden folders to those already listed by the filter.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return chooseFile(parent, caption, dir, filter, QFileDialog::AcceptOpen);
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                                    const QString &filter)
{
    return chooseFile(parent, caption, path, filter, QFileDialog::AcceptSave);
}

QString FileDialog::chooseFile(QWidget *parent, const QString &caption, const QString &path,
                               const QString &filter, QFileDialog::AcceptMode mode)
{
    s_lastStart = path;
    if (s_hasNext) {
        s_hasNext = false;
        return s_next;
    }
    QFileDialog dialog(parent, caption, path, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

void FileDialog::setNextDirectory(const QString &path)
{
    s_hasNext = true;
    s_next = path;
}

QString FileDialog::lastStartFolder()
{
    return s_lastStart;
}
