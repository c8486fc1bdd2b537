// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "FileTools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

// Works on real files through Qt and on archives through outside programs; the helpers are static
// and share no state. makeZip() lays its map out in a temporary folder and lets run() start zip
// there, while damage() reads a whole file, alters it in memory and writes it back. tree() turns a
// folder into sorted strings that can be compared as a plain list. A file that cannot be opened
// raises no error: writeFile() writes nothing, and readFile() gives the same empty array as for an
// empty file.
void FileTools::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(content);
    }
}

QByteArray FileTools::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FileTools::run(const QString &workingDir, const QString &program, const QStringList &args)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, args);
    // False as well when the program cannot be started or still runs after 30 seconds. The exit
    // code means something only after a normal exit, so a crash is ruled out first.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool FileTools::makeZip(const QString &zipPath, const QMap<QString, QByteArray> &files,
                        const QStringList &options)
{
    QTemporaryDir source;
    QStringList tops;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = source.filePath(it.key());
        // zip follows symbolic links unless "-y" is among the options, so a link is stored as a
        // link only with that.
        if (it.value().startsWith("->")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile::link(QString::fromUtf8(it.value().mid(2)), path);
        } else {
            writeFile(path, it.value());
        }
        // "a/b.txt" and "a/c.txt" both give "a", which is named once; "-r" brings in what lies
        // below it.
        const QString top = it.key().section('/', 0, 0);
        if (!tops.contains(top)) {
            tops << top;
        }
    }
    // zip runs inside the temporary folder to keep entry names relative, so zipPath has to be
    // absolute: a relative one would land there and vanish with it.
    return run(source.path(), "zip", QStringList{"-q", "-r"} + options + QStringList{zipPath} + tops);
}

bool FileTools::damage(const QString &path, const QByteArray &bytes)
{
    QByteArray content = readFile(path);
    const int at = content.indexOf(bytes);
    if (at < 0) {
        return false;
    }
    // The length stays the same, so the offsets and sizes recorded in an archive still fit.
    content.replace(at, bytes.size(), QByteArray(bytes.size(), 'X'));
    writeFile(path, content);
    return true;
}

QStringList FileTools::tree(const QString &folder)
{
    QStringList result;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        // Tested before isDir(), which follows links and would list a link to a folder as that
        // folder.
        if (info.isSymLink()) {
            result << relative + "->" + info.symLinkTarget();
        } else if (info.isDir()) {
            result << relative + '/';
        } else {
            result << relative + '=' + QString::fromUtf8(readFile(info.filePath()));
        }
    }
    result.sort();
    return result;
}

QStringList FileTools::entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

bool FileTools::setUnmovable(const QString &path, bool unmovable)
{
    // For root the immutable attribute does the job. Undo either way before deleting the folder,
    // whose entries cannot be removed meanwhile.
    if (geteuid() == 0) {
        return run(QDir::rootPath(), QStringLiteral("chattr"), {unmovable ? "+i" : "-i", path});
    }
    // Qt can report the owner's write bit under both names, so both are cleared: 0755 becomes
    // 0555.
    const QFileDevice::Permissions writable = QFile::WriteOwner | QFile::WriteUser;
    const QFileDevice::Permissions current = QFile::permissions(path);
    return QFile::setPermissions(path, unmovable ? current & ~writable : current | writable);
}
