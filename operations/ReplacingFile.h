// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_REPLACINGFILE_H
#define ORVANE_REPLACINGFILE_H

#include <QByteArray>
#include <QFile>
#include <QString>

// A file written beside its target under a temporary name and renamed over the target once
// every byte is on disk, so the target is always the old file or the complete new one. The
// temporary name is one removeLeftovers knows: what a process killed while writing leaves goes
// at the next start. A file not committed goes with the object.
class ReplacingFile
{
public:
    explicit ReplacingFile(const QString &target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Makes the temporary file, with the target's permissions when there is one.
    bool open();
    bool write(const QByteArray &bytes);
    // Writes the whole content of the file at source.
    bool copyFrom(const QString &source);
    // False, with the target as it was, when anything could not be written.
    bool commit();

    // True for the names of the temporary files.
    static bool isTemporaryName(const QString &fileName);
    // Removes the temporary files in folder that no process is writing any more.
    static void removeLeftovers(const QString &folder);

private:
    void discard();

    QString target;
    QString temporaryPath;
    QFile file;
    bool failed = false;
};

#endif // ORVANE_REPLACINGFILE_H
