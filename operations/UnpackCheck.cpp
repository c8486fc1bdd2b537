// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UnpackCheck.h"

#include "operations/FolderHelpers.h"
#include "operations/ZipDirectory.h"
#include "operations/ZipLimits.h"

#include <QCoreApplication>

namespace {
// Judges an archive by its directory and by what unpacking left behind, and returns the problem as
// text, empty when there is none. zipArchiveProblem needs only the archive's path; unpackProblem
// needs the finished command and its folder.
QString notUnpackedText()
{
    return QCoreApplication::translate(
        "QAddonListModel",
        "The archive could not be unpacked completely. The addon folder is left as it was.");
}
} // namespace

QString unpackProblem(const CommandResult &extract, const QString &unpackedFolder, const QString &name)
{
    // Checked first, as a failed command may still leave a partly filled folder.
    if (!extract.succeeded()) {
        return notUnpackedText();
    }
    if (!isFilledFolder(unpackedFolder)) {
        return QCoreApplication::translate(
                   "QAddonListModel",
                   "The archive does not hold the folder %1. The addon folder is left as it was.")
            .arg(name);
    }
    if (containsSymLink(unpackedFolder)) {
        return QCoreApplication::translate(
            "QAddonListModel", "The archive holds a symbolic link. The addon folder is left as it was.");
    }
    return {};
}

QString zipArchiveProblem(const QString &archivePath, const QString &couldNot, const QString &title)
{
    const ZipDirectory directory(archivePath);
    if (!directory.isReadable()) {
        return notUnpackedText();
    }
    const QString reason = ZipLimits::current().excess(directory);
    // couldNot needs %1 for the title and %2 for the reason. Both are filled in one pass, so a
    // "%2" inside the title stays plain text.
    return reason.isEmpty() ? QString() : couldNot.arg(title, reason);
}
