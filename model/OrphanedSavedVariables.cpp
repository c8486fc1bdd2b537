// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/OrphanedSavedVariables.h"

#include "model/LoadedAddons.h"
#include "settings/AddonFolderCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
// Lists the .lua settings files whose base name matches no addon a fresh LoadedAddons scan finds,
// and moves chosen ones into a time-stamped folder under the backup path. The list from find() is
// what moveAside() takes; it makes the folder named by targetFolder() and hands over one file at a
// time to moveFile(), whose empty answer means success and whose text is the reason for a failure.
// No state is kept between the calls, so a file that vanished after find() ends up as a failure
// line.
const QString luaSuffix = QStringLiteral(".lua");

QString tr(const char *text)
{
    return QCoreApplication::translate("OrphanedSavedVariables", text);
}

// The game keeps its own settings beside the addons' under names of its own interface.
bool isGamesOwn(const QString &name)
{
    return name.startsWith(QLatin1String("ZO_"), Qt::CaseInsensitive);
}

// QFile copies and then removes the original where a rename cannot cross disks.
QString moveFile(const QString &source, const QString &target)
{
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to see that
    // the name is taken.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        return tr("a file of that name is in %1 already").arg(QFileInfo(target).path());
    }
    QFile file(source);
    if (!file.rename(target)) {
        return tr("it could not be moved to %1 (%2)").arg(QFileInfo(target).path(), file.errorString());
    }
    return QString();
}
} // namespace

QString OrphanedSavedVariables::folderFor(const QString &savedVarsPath, const QString &addonFolderPath)
{
    if (!savedVarsPath.isEmpty()) {
        return savedVarsPath;
    }
    // Cleaning drops a trailing slash, which would otherwise make dir() the AddOns folder itself:
    // "live/AddOns/" gives "live/SavedVariables".
    return QFileInfo(QDir::cleanPath(addonFolderPath)).dir().filePath(QStringLiteral("SavedVariables"));
}

QVector<OrphanedSavedVariables::File> OrphanedSavedVariables::find(const QString &savedVariablesFolder,
                                                                   const QString &addonFolderPath)
{
    // Without a readable AddOns folder no addon would be found, and every settings file would look
    // orphaned.
    if (!isAddonFolderSet(addonFolderPath) || !QFileInfo(addonFolderPath).isDir()) {
        return {};
    }
    const LoadedAddons game(addonFolderPath);
    // The pattern ignores case, so "Foo.LUA" is listed here and dropped by the case-sensitive
    // suffix test below.
    const QFileInfoList found
        = QDir(savedVariablesFolder)
              .entryInfoList({QStringLiteral("*") + luaSuffix}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QVector<File> files;
    for (const QFileInfo &info : found) {
        const QString name = info.fileName().chopped(luaSuffix.size());
        // Only the plain files the game writes, never what a link leads to.
        if (!info.fileName().endsWith(luaSuffix) || info.isSymLink() || name.isEmpty() || isGamesOwn(name)
            || game.loaded(name)) {
            continue;
        }
        files.append(File{info.filePath(), info.size(), info.lastModified()});
    }
    return files;
}

QString OrphanedSavedVariables::targetFolder(const QString &backupPath, const QDateTime &at)
{
    // Moves within the same minute share a folder.
    return QDir(backupPath)
        .filePath(QStringLiteral(".orphaned-saved-variables/")
                  + at.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

OrphanedSavedVariables::Moved
OrphanedSavedVariables::moveAside(const QVector<File> &files, const QString &backupPath, const QDateTime &at)
{
    Moved result;
    result.folder = targetFolder(backupPath, at);
    // mkpath() also succeeds when the folder exists already; if it fails, each file gets its own
    // failure line.
    const bool made = QDir().mkpath(result.folder);
    for (const File &file : files) {
        const QString name = QFileInfo(file.path).fileName();
        const QString problem = made ? moveFile(file.path, QDir(result.folder).filePath(name))
                                     : tr("the folder %1 could not be made").arg(result.folder);
        if (problem.isEmpty()) {
            ++result.moved;
        } else {
            result.failures.append(tr("Not moved: %1 (%2)").arg(name, problem));
        }
    }
    return result;
}
