// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/InstallOperation.h"

#include "operations/AddonFolderNames.h"
#include "operations/FolderAside.h"
#include "operations/InstallJob.h"
#include "operations/OperationHost.h"
#include "operations/OperationSupport.h"

#include <QDir>
#include <QFileInfo>

// Turns an addon reference into a ready InstallJob, or refuses it with a reason, before any
// download starts or any folder is moved. The prepare methods first copy the host's settings into
// the shared field, because the checks below them build the addon's path from it. They differ in
// how they treat a folder in the way: one asks the player, two refuse, and the update does not
// look. All of them end in makeJob, so no job leaves here without the checks on name, address and
// symbolic link.
InstallOperation::InstallOperation(OperationHost *host)
    : host(host)
{
}

QString InstallOperation::addonFolder(const QString &name) const
{
    return joinedPath(settings.addonFolderPath, name);
}

// A null return has two meanings: a declined question ends silently, while a refusal by makeJob
// has already been shown through the host. The caller therefore needs no message of its own.
InstallJob *InstallOperation::prepare(const AddonRef &addon, bool *withLibraries)
{
    settings = host->settings();
    const QString name = addon.folderName();
    // The name is tested before the disk is looked at. An unusable name counts as not in the way
    // here, and makeJob refuses it after the question.
    const bool inTheWay = isSafeAddonName(name) && isInTheWay(addonFolder(name));
    const QString movedTo
        = inTheWay ? FolderAside::destination(addonFolder(name), settings.backupPath) : QString();
    if (!confirmInstall(addon, movedTo, withLibraries)) {
        return nullptr;
    }
    QString problem;
    InstallJob *const job = makeJob(addon, movedTo, &problem);
    if (!job) {
        const QString title = addon.title.isEmpty() ? name : addon.title;
        host->fail(InstallJob::errorTextFor(addon.installed, title, problem));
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
    return prepareWithoutMoving(addon, hostTr("the folder %1 is not this library and is left as it is"),
                                problem);
}

InstallJob *InstallOperation::prepareUnattended(const AddonRef &addon, QString *problem)
{
    return prepareWithoutMoving(addon, hostTr("the folder %1 is not this addon; install it from the window"),
                                problem);
}

// inTheWay names the folder in the way as %1.
InstallJob *InstallOperation::prepareWithoutMoving(const AddonRef &addon, const QString &inTheWay,
                                                   QString *problem)
{
    settings = host->settings();
    const QString target = addonFolder(addon.folderName());
    // Refusing here is what lets makeJob get an empty movedTo below: a job from this path has no
    // folder to move aside. An unusable name skips this test and gets its reason from makeJob.
    if (isSafeAddonName(addon.folderName()) && isInTheWay(target)) {
        *problem = inTheWay.arg(target);
        return nullptr;
    }
    return makeJob(addon, QString(), problem);
}

InstallJob *InstallOperation::makeJob(const AddonRef &addon, const QString &movedTo, QString *problem) const
{
    const QString name = addon.folderName();
    const QUrl url(InstallJob::archiveUrl(addon.fileInfoUrl), QUrl::TolerantMode);
    *problem = unusableReason(addon.manifestPath, name, url);
    if (!problem->isEmpty()) {
        return nullptr;
    }
    // This must follow unusableReason, which vouches for the name that becomes part of the path.
    // isInTheWay lets links pass, so they stop here, dangling ones included, since isSymLink looks
    // at the link and not at its target.
    if (QFileInfo(addonFolder(name)).isSymLink()) {
        *problem
            = hostTr("the addon folder %1 is a symbolic link and is not replaced").arg(addonFolder(name));
        return nullptr;
    }
    return new InstallJob(host, addon, url, movedTo);
}

// A folder in the way is a question of its own; the libraries then come along as ticked.
bool InstallOperation::confirmInstall(const AddonRef &addon, const QString &movedTo,
                                      bool *withLibraries) const
{
    // A move inside the backup folder shows the new name alone; a move elsewhere, handled next,
    // shows the whole path. Both return without touching withLibraries, so the value the caller
    // put there stands.
    if (FolderAside::isInBackupFolder(movedTo, settings.backupPath)) {
        return host->confirmStrictly(
            hostTr("The folder %1 is not the addon %2. Move it to the backup folder as %3 and install?")
                .arg(addon.folderName(), addon.title, QFileInfo(movedTo).fileName()));
    }
    if (!movedTo.isEmpty()) {
        return host->confirmStrictly(
            hostTr("The folder %1 is not the addon %2. The backup folder is on another "
                   "file system: move it to %3 and install?")
                .arg(addon.folderName(), addon.title, movedTo));
    }
    const QString verb = addon.installed ? hostTr("update or reinstall") : hostTr("install");
    const QString question = hostTr("Do you really want to %1 this addon: %2?").arg(verb, addon.title);
    if (!withLibraries) {
        return host->confirm(question);
    }
    return host->confirmWithOption(question, hostTr("Also install the libraries that it needs"), true,
                                   withLibraries);
}

// Something other than this addon holds its folder name: a player's own folder, or a folder
// whose manifest has another name. It is never replaced.
bool InstallOperation::isInTheWay(const QString &target) const
{
    const QFileInfo info(target);
    // A missing folder leaves the name free. A link also answers false, so it is not offered for
    // moving aside.
    if (!info.exists() || info.isSymLink()) {
        return false;
    }
    return !info.isDir() || findManifest(target).isEmpty();
}

// The folder name comes from the catalogue: it must be one folder right inside the addon
// folder, and the archive must come from the web. Empty when both may be used.
QString InstallOperation::unusableReason(const QString &manifestPath, const QString &name,
                                         const QUrl &url) const
{
    const QFileInfo manifest(manifestPath);
    // With the addon folder /g/AddOns and the name Foo, the manifest /g/AddOns/Foo/foo.txt passes,
    // while /g/AddOns/Foo/sub/Foo.txt fails on its folder. Case counts in the folder comparison
    // but not in the manifest's file name.
    const bool usableName = isSafeAddonName(name)
        && QDir::cleanPath(manifest.absolutePath()) == QDir::cleanPath(addonFolder(name))
        && manifest.fileName().compare(name + QStringLiteral(".txt"), Qt::CaseInsensitive) == 0;
    if (!usableName) {
        return hostTr("the catalogue's folder name %1 cannot be used (%2)").arg(name, hostTr("Invalid data"));
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        return hostTr("the catalogue's download address %1 cannot be used (%2)")
            .arg(url.toDisplayString(), hostTr("Invalid data"));
    }
    return {};
}
