// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Short and of a fixed length, so that a target whose name is near the file system's limit
// can still be written.
const QString temporaryPrefix = QStringLiteral(".orvane-part-");
constexpr int randomLetters = 6;

QString randomName()
{
    static const QString letters
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString name = temporaryPrefix;
    for (int i = 0; i < randomLetters; ++i) {
        name += letters.at(QRandomGenerator::global()->bounded(letters.size()));
    }
    return name;
}

// The writer holds a lock on the file until it is renamed or removed; the kernel drops it when
// the writer dies, which is how the clean-up tells a file cut short from one being written.
int createLocked(const QString &path, const QString &target)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat existing;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    return fd;
}

void removeUnlessLocked(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(name.constData());
    }
    ::close(fd);
}
} // namespace

ReplacingFile::ReplacingFile(const QString &target)
    : target(target)
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::open()
{
    const QString folder = QFileInfo(target).absolutePath();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = folder + QLatin1Char('/') + randomName();
        const int fd = createLocked(path, target);
        if (fd >= 0) {
            temporaryPath = path;
            return file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool ReplacingFile::write(const QByteArray &bytes)
{
    failed = failed || !file.isOpen() || file.write(bytes) != bytes.size();
    return !failed;
}

bool ReplacingFile::copyFrom(const QString &source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        failed = true;
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || !write(chunk)) {
            failed = true;
            return false;
        }
    }
    failed = failed || file.size() != in.size();
    return !failed;
}

bool ReplacingFile::commit()
{
    // Some file systems cannot sync and say so; every byte has still been written.
    const bool synced = file.isOpen() && file.flush() && (::fsync(file.handle()) == 0 || errno == EINVAL);
    if (failed || !synced) {
        discard();
        return false;
    }
    // Renamed while the lock is held, so the clean-up never takes the file in between.
    const bool renamed
        = std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target).constData())
        == 0;
    if (!renamed) {
        discard();
        return false;
    }
    file.close();
    temporaryPath.clear();
    return true;
}

void ReplacingFile::discard()
{
    if (!temporaryPath.isEmpty()) {
        QFile::remove(temporaryPath);
        temporaryPath.clear();
    }
    file.close();
}

bool ReplacingFile::isTemporaryName(const QString &fileName)
{
    static const QRegularExpression name(QLatin1Char('^') + QRegularExpression::escape(temporaryPrefix)
                                         + QStringLiteral("[A-Za-z0-9]{%1}$").arg(randomLetters));
    return name.match(fileName).hasMatch();
}

void ReplacingFile::removeLeftovers(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (isTemporaryName(entry.fileName()) && !entry.isSymLink() && entry.ownerId() == ::geteuid()) {
            removeUnlessLocked(entry.filePath());
        }
    }
}
