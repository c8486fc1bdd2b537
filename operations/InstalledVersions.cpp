// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "operations/InstalledVersions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

// Keeps a map from addon folder to version text, loaded from a JSON object by the constructor and
// written back whole by each record() call. An unknown folder gives an empty string from
// versionOf(), which hasUpdate() reads as "no record"; hasUpdate() is static and uses only the
// texts handed to it.
QString InstalledVersions::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QDir::separator()
        + QStringLiteral("installed.json");
}

InstalledVersions::InstalledVersions(const QString &path)
    : path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.value().isString()) {
            versions.insert(it.key(), it.value().toString());
        }
    }
}

bool InstalledVersions::record(const QString &folder, const QString &version)
{
    versions.insert(folder, version);
    QJsonObject object;
    for (auto it = versions.constBegin(); it != versions.constEnd(); ++it) {
        object.insert(it.key(), it.value());
    }
    // QSaveFile does not create missing folders, so the folder has to exist before open().
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The old file stays until commit() succeeds, so a failed write loses none of the earlier
    // records on disk.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) >= 0
        && file.commit();
}

bool InstalledVersions::hasUpdate(const QString &manifestVersion, const QString &catalogueVersion,
                                  const QString &recordedVersion)
{
    // An addon the catalogue does not know, or any addon before a catalogue came, has nothing
    // to update from.
    if (catalogueVersion.isEmpty() || catalogueVersion == manifestVersion) {
        return false;
    }
    // With manifest "v1.2" and record "1.2", catalogue "1.2" gives false and "1.3" gives true.
    return recordedVersion.isEmpty() || catalogueVersion != recordedVersion;
}
