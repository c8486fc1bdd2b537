// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_ZIPBYTES_H
#define ORVANE_TEST_ZIPBYTES_H

#include <QByteArray>
#include <QString>

// A zip archive written byte by byte, for the archives no zip command writes: headers that
// claim other sizes than their data has, and more than 65,535 entries without a ZIP64 record,
// whose end record then counts them modulo 65,536 as a careless writer does. No folder entries
// are written; the archiver makes the folders of the names.
class ZipBytes
{
public:
    // A file deflated with zlib; both its headers claim claimedSize unpacked bytes when that is
    // not negative.
    void addFile(const QString &name, const QByteArray &content, qint64 claimedSize = -1);
    QByteArray archive() const;
    quint32 entryCount() const { return count; }

private:
    QByteArray entries;
    QByteArray directory;
    quint32 count = 0;
};

#endif // ORVANE_TEST_ZIPBYTES_H
