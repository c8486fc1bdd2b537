// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/InstallOperation.h"

#include "operations/AddonFolderNames.h"
#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

// Decides whether an addon may be installed and creates its InstallJob. The public methods first
// fetch fresh settings, as the folder checks build their paths from them, and then meet in
// makeJob, which turns down bad catalogue data and linked folders. They differ in how they treat a
// foreign folder of the same name: prepare asks to move it aside, prepareLibrary refuses, and
// prepareUpdate does not look for one. Nothing on disk changes here; the job does the moving
// later.
InstallOperation::InstallOperation(OperationHost *host)
    : host(host)
{
}

QString InstallOperation::addonFolder(const QString &name) const
{
    return joinedPath(settings.addonFolderPath, name);
}

InstallJob *InstallOperation::prepare(const AddonRef &addon)
{
    settings = host->settings();
    const QString name = addon.folderName();
    // The name is checked before a path is built from it. An unsafe one counts as not in the way
    // here and is turned down by makeJob.
    const bool inTheWay = isSafeAddonName(name) && isInTheWay(addonFolder(name));
    // The stamp goes down to the minute, so two moves of one folder within a minute share a name;
    // InstallJob::moveAside then ends the second install instead of overwriting the first.
    const QString movedName = name + QStringLiteral(".in-the-way-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    if (!confirmInstall(addon, inTheWay, movedName)) {
        // Null without a message, since the player declined; a null from makeJob is reported
        // below.
        return nullptr;
    }
    QString problem;
    InstallJob *const job = makeJob(addon, inTheWay ? movedName : QString(), &problem);
    if (!job) {
        host->fail(problem);
    }
    return job;
}

InstallJob *InstallOperation::prepareUpdate(const AddonRef &addon, QString *problem)
{
    settings = host->settings();
    return makeJob(addon, QString(), problem);
}

InstallJob *InstallOperation::prepareLibrary(const AddonRef &addon, QString *problem)
{
    settings = host->settings();
    const QString target = addonFolder(addon.folderName());
    if (isSafeAddonName(addon.folderName()) && isInTheWay(target)) {
        *problem = hostTr("the folder %1 is not this library and is left as it is").arg(target);
        return nullptr;
    }
    return makeJob(addon, QString(), problem);
}

InstallJob *InstallOperation::makeJob(const AddonRef &addon, const QString &movedName, QString *problem) const
{
    const QString name = addon.folderName();
    const QUrl url(InstallJob::archiveUrl(addon.fileInfoUrl), QUrl::TolerantMode);
    if (!isInstallable(addon.manifestPath, name, url)) {
        *problem = hostTr("Invalid data");
        return nullptr;
    }
    if (QFileInfo(addonFolder(name)).isSymLink()) {
        *problem
            = hostTr("The addon folder %1 is a symbolic link and is not replaced.").arg(addonFolder(name));
        return nullptr;
    }
    return new InstallJob(host, addon, url, movedName);
}

bool InstallOperation::confirmInstall(const AddonRef &addon, bool inTheWay, const QString &movedName) const
{
    if (inTheWay) {
        // The texts go in through a single arg call, so a title that itself contains "%3" is not
        // filled in again.
        return host->confirmStrictly(
            hostTr("The folder %1 is not the addon %2. Move it to the backup folder as %3 and install?")
                .arg(addon.folderName(), addon.title, movedName));
    }
    const QString verb = addon.installed ? hostTr("update or reinstall") : hostTr("install");
    return host->confirm(hostTr("Do you really want to %1 this addon: %2?").arg(verb, addon.title));
}

// Something other than this addon holds its folder name: a player's own folder, or a folder
// whose manifest has another name. It is never replaced.
bool InstallOperation::isInTheWay(const QString &target) const
{
    const QFileInfo info(target);
    // A link is not reported as in the way, because makeJob refuses it with its own message.
    if (!info.exists() || info.isSymLink()) {
        return false;
    }
    return !info.isDir() || findManifest(target).isEmpty();
}

// The folder name comes from the catalogue: it must be one folder right inside the addon
// folder, and the archive must come from the web.
bool InstallOperation::isInstallable(const QString &manifestPath, const QString &name, const QUrl &url) const
{
    const QFileInfo manifest(manifestPath);
    const QString scheme = url.scheme().toLower();
    // With the name Foo, "AddOns/Foo/foo.txt" passes, as the case of the file name is ignored.
    // "AddOns/Foo/../Bar/Foo.txt" is cleaned to the folder Bar and fails.
    return isSafeAddonName(name)
        && QDir::cleanPath(manifest.absolutePath()) == QDir::cleanPath(addonFolder(name))
        && manifest.fileName().compare(name + QStringLiteral(".txt"), Qt::CaseInsensitive) == 0
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
