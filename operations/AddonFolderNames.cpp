// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/AddonFolderNames.h"

#include "app/Constants.h"
#include "operations/FolderHelpers.h"
#include "operations/ManifestFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

// Decides which folder names may be used as targets for writing or deleting, and locates an
// addon's manifest. A further folder must pass the name test, which includes the backup folder's
// reserved name, before safeFurtherFolders lets it through. The manifest search tries one exact
// path and lists the folder only when that misses. No state is kept between calls.
bool isSafeAddonName(const QString &name)
{
    return isPlainName(name) && !name.startsWith(QLatin1Char('.')) && !isReservedInBackupFolder(name);
}

QStringList safeFurtherFolders(const QString &folder, const QStringList &further)
{
    // One set of the case-folded names keeps this linear: an entry may list thousands.
    QSet<QString> taken{folder.toCaseFolded()};
    QStringList names;
    for (const QString &name : further) {
        if (!isSafeAddonName(name)) {
            continue;
        }
        const QString key = name.toCaseFolded();
        if (!taken.contains(key)) {
            taken.insert(key);
            names.append(name);
        }
    }
    return names;
}

bool isReservedInBackupFolder(const QString &name)
{
    return name.compare(savedVariablesDirName, Qt::CaseInsensitive) == 0;
}

QString findManifest(const QString &addonFolder)
{
    const QString fileName = QFileInfo(addonFolder).fileName() + QLatin1String(".txt");
    const QString exact = addonFolder + QDir::separator() + fileName;
    // Nearly every manifest has its folder's exact name, which costs one look-up.
    if (isRegularFile(exact)) {
        return exact;
    }
    // A link to a named pipe is listed as a file too.
    QStringList files;
    for (const QFileInfo &file : QDir(addonFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.isFile()) {
            files.append(file.fileName());
        }
    }
    return findManifest(addonFolder, files);
}

QString findManifest(const QString &addonFolder, const QStringList &fileNames)
{
    const QString fileName = QFileInfo(addonFolder).fileName() + QLatin1String(".txt");
    for (const QString &file : fileNames) {
        // The first match in list order wins, and the returned path keeps the spelling found on
        // disk.
        if (file.compare(fileName, Qt::CaseInsensitive) == 0) {
            return addonFolder + QDir::separator() + file;
        }
    }
    return {};
}
