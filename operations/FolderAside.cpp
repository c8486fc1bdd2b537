// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/FolderAside.h"

#include "operations/FolderHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QString besideFolderName = QStringLiteral("Orvane-in-the-way");

QString dateStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
}

// The path itself when nothing is there, else the first of path-2, path-3, ... that is free.
QString freePath(const QString &path)
{
    QString candidate = path;
    for (int number = 2; isPresent(candidate); ++number) {
        candidate = path + QLatin1Char('-') + QString::number(number);
    }
    return candidate;
}

// The device of the path, or of the nearest folder above it that exists; -1 when none can be read.
qint64 deviceOf(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat info = {};
    while (::stat(QFile::encodeName(existing).constData(), &info) != 0) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing) {
            return -1;
        }
        existing = parent;
    }
    return static_cast<qint64>(info.st_dev);
}

// A rename that never replaces what is at the target, which rename(2) would for an empty folder.
// The errno of a failure is kept.
bool renameFresh(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL || isPresent(to)) {
        return false;
    }
    // A file system without RENAME_NOREPLACE.
    return std::rename(source.constData(), target.constData()) == 0;
}

// Makes the folder the destination goes into; a folder made for it that stays empty goes again.
bool renameInto(const QString &from, const QString &to)
{
    const QString parent = QFileInfo(to).absolutePath();
    const bool made = !QFileInfo::exists(parent);
    if (!QDir().mkpath(parent)) {
        return false;
    }
    if (renameFresh(from, to)) {
        return true;
    }
    const int error = errno;
    if (made) {
        QDir().rmdir(parent);
    }
    errno = error;
    return false;
}
} // namespace

QString FolderAside::besideAddOns(const QString &folder)
{
    const QFileInfo info(folder);
    const QString addOns = info.absolutePath();
    const QString holding = QFileInfo(addOns).absolutePath();
    return freePath(holding + QDir::separator() + besideFolderName + QDir::separator() + info.fileName()
                    + QLatin1Char('-') + dateStamp());
}

QString FolderAside::destination(const QString &folder, const QString &backupPath)
{
    const QFileInfo info(folder);
    if (deviceOf(info.absolutePath()) != deviceOf(backupPath)) {
        return besideAddOns(folder);
    }
    return freePath(backupPath + QDir::separator() + info.fileName() + QStringLiteral(".in-the-way-")
                    + dateStamp());
}

bool FolderAside::isInBackupFolder(const QString &destination, const QString &backupPath)
{
    return !destination.isEmpty()
        && QDir::cleanPath(QFileInfo(destination).absolutePath())
        == QDir::cleanPath(QFileInfo(backupPath).absoluteFilePath());
}

QString FolderAside::move(const QString &folder, const QString &destination)
{
    if (renameInto(folder, destination)) {
        return destination;
    }
    if (errno != EXDEV) {
        return {};
    }
    const QString beside = besideAddOns(folder);
    return renameInto(folder, beside) ? beside : QString();
}
