#include "operations/FolderHelpers.h"

#include "operations/TreeCopy.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace {
const QDir::Filters visibleEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
const QDir::Filters allEntries = visibleEntries | QDir::Hidden;

QString joined(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

bool renamePath(const QString &from, const QString &to)
{
    return QDir().rename(from, to);
}

// Moves the hidden top-level entries of from into to; on failure the moved ones go back.
bool carryHiddenEntries(const QString &from, const QString &to)
{
    QStringList moved;
    const QStringList names = QDir(from).entryList(allEntries);
    for (const QString &name : names) {
        if (!isHidden(name)) {
            continue;
        }
        if (!renamePath(joined(from, name), joined(to, name))) {
            for (const QString &back : moved) {
                renamePath(joined(to, back), joined(from, back));
            }
            return false;
        }
        moved.append(name);
    }
    return true;
}

// Swaps the complete new folder in for an existing target; the old one is put back on failure.
bool swapFolders(QTemporaryDir &staging, const QString &target)
{
    const QFileInfo targetInfo(target);
    QTemporaryDir aside(joined(targetInfo.absolutePath(), "." + targetInfo.fileName() + ".old-XXXXXX"));
    if (!aside.isValid()) {
        return false;
    }
    const QString oldFolder = joined(aside.path(), targetInfo.fileName());
    if (!renamePath(target, oldFolder)) {
        return false;
    }
    if (!renamePath(staging.path(), target)) {
        renamePath(oldFolder, target);
        return false;
    }
    if (!carryHiddenEntries(oldFolder, target)) {
        renamePath(target, staging.path());
        renamePath(oldFolder, target);
        return false;
    }
    staging.setAutoRemove(false);
    // The old folder goes with the aside folder.
    return true;
}
} // namespace

QString archiveBaseName(const QString &folderName)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return QString(folderName).remove(whitespace);
}

void prepareDir(const QDir &dir)
{
    if (!dir.exists()) {
        dir.mkpath(QStringLiteral("."));
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(visibleEntries);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

bool copyDirRecursively(const QString &source, const QString &target)
{
    return copyTree(source, target).isEmpty();
}

std::unique_ptr<QTemporaryDir> makeWorkFolder()
{
    auto folder = std::make_unique<QTemporaryDir>(joined(QDir::tempPath(), QStringLiteral("reziriv-XXXXXX")));
    if (!folder->isValid()) {
        return nullptr;
    }
    return folder;
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.startsWith(QLatin1Char('-'))) {
        return false;
    }
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

bool isFilledFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() && !QDir(path).isEmpty(visibleEntries);
}

bool containsSymLink(const QString &path)
{
    QDirIterator it(path, allEntries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink()) {
            return true;
        }
    }
    return false;
}

bool replaceFolder(const QString &source, const QString &target)
{
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isDir())) {
        return false;
    }
    // Hidden, so that the scan never lists the half-built folder.
    QTemporaryDir staging(joined(targetInfo.absolutePath(), "." + targetInfo.fileName() + ".new-XXXXXX"));
    if (!staging.isValid() || !copyDirRecursively(source, staging.path())) {
        return false;
    }
    QFile::setPermissions(staging.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (!targetInfo.exists()) {
        const bool moved = renamePath(staging.path(), target);
        staging.setAutoRemove(!moved);
        return moved;
    }
    return swapFolders(staging, target);
}

bool copyFileReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // commit() ignores a failure to write out QSaveFile's own buffer and would rename a short
    // file over the old one, so the data must be on disk, and complete, before it is called.
    if (!out.flush() || out.size() != in.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit() && QFileInfo(target).size() == in.size();
}
