// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/UnpackCheck.h"

#include "operations/FolderHelpers.h"
#include "operations/ZipDirectory.h"
#include "operations/ZipLimits.h"

#include <QCoreApplication>

namespace {
QString translated(const char *text)
{
    // The context has to match the one the translations are filed under; for a text not found
    // there, translate() returns the text itself.
    return QCoreApplication::translate("QAddonListModel", text);
}

QString notUnpackedReason()
{
    return translated("the archive could not be unpacked completely");
}
} // namespace

QString unpackProblem(const CommandResult &extract, const QString &unpackedFolder, const QString &name)
{
    // Checked first, as a failed extract can leave a filled folder with files missing or cut
    // short.
    if (!extract.succeeded()) {
        return notUnpackedReason();
    }
    if (!isFilledFolder(unpackedFolder)) {
        return translated("the archive does not hold the folder %1").arg(name);
    }
    if (containsSymLink(unpackedFolder)) {
        return translated("the archive holds a symbolic link");
    }
    return {};
}

QString zipArchiveProblem(const QString &archivePath)
{
    const ZipDirectory directory(archivePath);
    // An unreadable directory has all its totals set to zero, so the limits would take it for an
    // empty archive.
    if (!directory.isReadable()) {
        return notUnpackedReason();
    }
    return ZipLimits::current().excess(directory);
}
