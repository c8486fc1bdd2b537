// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_FILETOOLS_H
#define ORVANE_TEST_FILETOOLS_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes, reads and lists real files and folders, and makes archives with the real programs.
class FileTools
{
public:
    static void writeFile(const QString &path, const QByteArray &content);
    static QByteArray readFile(const QString &path);
    // Runs a real program, such as an archiver; true when it exited with status 0.
    static bool run(const QString &workingDir, const QString &program, const QStringList &args);
    // Builds a zip of the files, by path, with the real zip command; their top folders become its
    // top entries. Content "->target" makes a symbolic link to target.
    static bool makeZip(const QString &zipPath, const QMap<QString, QByteArray> &files,
                        const QStringList &options = {});
    // Overwrites the first occurrence of the bytes in a file with as many "X": inside a
    // member stored by "zip -0", the member then fails its check when it is unpacked.
    static bool damage(const QString &path, const QByteArray &bytes);
    // Every entry below the folder, hidden ones included, sorted: "dir/" for a folder,
    // "file=content" for a file and "link->target" for a symbolic link.
    static QStringList tree(const QString &folder);
    // The names in a folder, hidden ones included.
    static QStringList entries(const QString &folder);
    // Makes a folder that cannot be renamed, also for root (which ignores permissions),
    // or undoes it; false when this system cannot do it.
    static bool setUnmovable(const QString &path, bool unmovable);
};

#endif // ORVANE_TEST_FILETOOLS_H
