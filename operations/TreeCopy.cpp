// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/TreeCopy.h"

#include "operations/OperationSupport.h"

#include <QByteArray>
#include <QFile>
#include <QVector>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Copies, checks and removes folder trees through system calls on raw byte paths, so that names Qt
// cannot represent are still met. copyTree and treeProblem share one recursion, copyFolder to
// copyEntry and back, in which a null target means checking without writing. The first problem
// ends that walk and travels up as text, empty for success; what was copied before it stays in the
// target. Removal instead carries on past a failure and reports it at the end.
QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QString unreadable(const QByteArray &path)
{
    return hostTr("%1 cannot be read").arg(shown(path));
}

QString unwritable(const QByteArray &path)
{
    return hostTr("%1 could not be written completely: the disk is full or writing is not allowed")
        .arg(shown(path));
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder + '/' + name;
}

// Every name but "." and ".."; false when the folder cannot be opened or read to its end.
bool listNames(const QByteArray &folder, QVector<QByteArray> *names)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        return false;
    }
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        // Copies the name, as the entry may be overwritten by the next readdir.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names->append(name);
        }
        errno = 0;
    }
    // Taken before closedir, which may change errno.
    const bool complete = errno == 0;
    ::closedir(dir);
    // Sorting makes the first reported problem the same on each run. The names read before an
    // error are kept, which removePath relies on.
    std::sort(names->begin(), names->end());
    return complete;
}

// write may take less than asked: of 65536 bytes it may accept 4096, and the loop goes on with the
// other 61440.
bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, as the loop would otherwise never end.
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies the bytes of in into out; 0 on success, otherwise the side that failed (1 read, 2 write).
int copyBytes(int in, int out)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return 1;
        }
        if (got == 0) {
            return 0;
        }
        if (!writeAll(out, buffer, got)) {
            return 2;
        }
    }
}

QString copyFile(const QByteArray &from, const QByteArray &to, mode_t mode)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return unreadable(from);
    }
    // O_EXCL refuses an existing entry, so nothing is overwritten. The mask keeps only the
    // permission bits: 04755 becomes 0755, which the umask may narrow further.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (out < 0) {
        ::close(in);
        return unwritable(to);
    }
    const int failed = copyBytes(in, out);
    ::close(in);
    // Some file systems report a failed write only on close, so its result counts as well.
    const bool closed = ::close(out) == 0;
    if (failed == 1) {
        return unreadable(from);
    }
    return failed == 0 && closed ? QString() : unwritable(to);
}

// Opening is the whole test; no bytes are read.
bool isReadable(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// A null target only checks that everything could be read; leftOut, when given, is set once an
// entry the copy leaves out is met.
QString copyFolder(const QByteArray &from, const QByteArray &to, RawNames rawNames, bool *leftOut);

QString copyEntry(const QByteArray &from, const QByteArray &to, RawNames rawNames, bool *leftOut)
{
    struct stat info;
    // lstat looks at a link itself, so a link is neither a folder nor a regular file below and
    // gets left out.
    if (::lstat(from.constData(), &info) != 0) {
        return unreadable(from);
    }
    if (S_ISDIR(info.st_mode)) {
        // An existing folder is merged into. New ones get 0755 and not the source's mode, as a
        // read-only folder could not be filled.
        if (!to.isNull() && ::mkdir(to.constData(), 0755) != 0 && errno != EEXIST) {
            return unwritable(to);
        }
        return copyFolder(from, to, rawNames, leftOut);
    }
    if (!S_ISREG(info.st_mode)) {
        if (leftOut) {
            *leftOut = true;
        }
        return QString();
    }
    if (to.isNull()) {
        return isReadable(from) ? QString() : unreadable(from);
    }
    // A file already at the target stays.
    if (::access(to.constData(), F_OK) == 0) {
        return QString();
    }
    const QString problem = copyFile(from, to, info.st_mode);
    // A partial file must go, or a later copy would find it at the target and keep it.
    if (!problem.isEmpty()) {
        ::unlink(to.constData());
    }
    return problem;
}

QString copyFolder(const QByteArray &from, const QByteArray &to, RawNames rawNames, bool *leftOut)
{
    QVector<QByteArray> names;
    if (!listNames(from, &names)) {
        return unreadable(from);
    }
    for (const QByteArray &name : qAsConst(names)) {
        // Hidden entries are passed over before the name check, so their names cannot cause a
        // refusal.
        if (name.startsWith('.')) {
            if (leftOut) {
                *leftOut = true;
            }
            continue;
        }
        // A valid name survives decoding and encoding unchanged. In UTF-8 a lone byte FF comes
        // back as the three bytes of the replacement character and is refused.
        if (rawNames == RawNames::Refuse && QFile::encodeName(QFile::decodeName(name)) != name) {
            return hostTr("the name of %1 is not valid text").arg(shown(joined(from, name)));
        }
        // The null must be handed down as it is: joined would turn it into "/name", and the check
        // would start writing at the root.
        const QByteArray target = to.isNull() ? QByteArray() : joined(to, name);
        const QString problem = copyEntry(joined(from, name), target, rawNames, leftOut);
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    return QString();
}

// An entry already gone counts as removed, and a link is unlinked without touching what it points
// to.
bool removePath(const QByteArray &path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISDIR(info.st_mode)) {
        return ::unlink(path.constData()) == 0;
    }
    QVector<QByteArray> names;
    const bool listed = listNames(path, &names);
    bool removed = listed;
    for (const QByteArray &name : qAsConst(names)) {
        // The call stands first so that the remaining entries are removed even after one failure.
        removed = removePath(joined(path, name)) && removed;
    }
    // rmdir takes only an empty folder, so it fails while anything is left inside.
    return ::rmdir(path.constData()) == 0 && removed;
}
} // namespace

QString copyTree(const QString &source, const QString &target, RawNames rawNames)
{
    return copyFolder(QFile::encodeName(source), QFile::encodeName(target), rawNames, nullptr);
}

QString treeProblem(const QString &source, RawNames rawNames, bool *leftOut)
{
    // The null target makes this a check only.
    return copyFolder(QFile::encodeName(source), QByteArray(), rawNames, leftOut);
}

bool removeTree(const QString &path)
{
    return removePath(QFile::encodeName(path));
}
