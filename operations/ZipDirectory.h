// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ZIPDIRECTORY_H
#define ORVANE_ZIPDIRECTORY_H

#include <QString>
#include <QtGlobal>

class QFile;

// What a zip archive's own central directory says about its entries, read in-process, so
// that an archive can be judged before anything is unpacked from it.
class ZipDirectory
{
public:
    // Reads the directory of the zip file at path; isReadable() is false when the file is no
    // zip archive, its directory is cut short or it holds another number of entries than the
    // end record (or the ZIP64 end record, where there is one) says.
    explicit ZipDirectory(const QString &path);

    bool isReadable() const { return readable; }
    // Folders count as entries too.
    quint64 entryCount() const { return entries; }
    // Sums over all entries; a sum too large for 64 bits stays at the largest value.
    quint64 uncompressedSize() const { return uncompressed; }
    quint64 compressedSize() const { return compressed; }

private:
    struct Location
    {
        quint64 entries = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };

    static bool findDirectory(QFile &file, Location *location);
    static bool readZip64End(QFile &file, qint64 endRecord, Location *location);
    bool walk(QFile &file, const Location &location);
    bool readEntry(QFile &file, qint64 end);

    bool readable = false;
    quint64 entries = 0;
    quint64 uncompressed = 0;
    quint64 compressed = 0;
};

#endif // ORVANE_ZIPDIRECTORY_H
