// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InstalledAddonList.h"

#include "model/AddonManifest.h"
#include "model/LoadedAddons.h"
#include "operations/AddonFolderNames.h"
#include "operations/InstalledVersions.h"
#include "operations/OperationSupport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// Tabs and line breaks would split a line or a field of the tab-separated form.
QString oneField(QString value)
{
    for (const QChar breaking : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) {
        value.replace(breaking, QLatin1Char(' '));
    }
    return value;
}

QStringList missingRequired(const QVector<DependencyState> &states)
{
    QStringList names;
    for (const DependencyState &state : states) {
        if (!state.optional && state.kind == DependencyState::Missing) {
            names.append(state.name);
        }
    }
    return names;
}

// The first entry of a folder name wins, as in the window.
QHash<QString, const CatalogueEntry *> indexByFolder(const QVector<CatalogueEntry> &catalogue)
{
    QHash<QString, const CatalogueEntry *> index;
    for (const CatalogueEntry &entry : catalogue) {
        if (!entry.addonDir.isEmpty() && !index.contains(entry.addonDir)) {
            index.insert(entry.addonDir, &entry);
        }
    }
    return index;
}
} // namespace

bool InstalledAddonList::Addon::hasUpdate() const
{
    return InstalledVersions::hasUpdate(ref.version, ref.catalogueVersion, recordedVersion);
}

QString InstalledAddonList::Addon::status() const
{
    if (!inCatalogue) {
        return QStringLiteral("not-in-catalogue");
    }
    return hasUpdate() ? QStringLiteral("update") : QStringLiteral("up-to-date");
}

InstalledAddonList::InstalledAddonList(const QString &addonFolderPath,
                                       const QVector<CatalogueEntry> &catalogue)
{
    const QHash<QString, const CatalogueEntry *> index = indexByFolder(catalogue);
    const LoadedAddons game(addonFolderPath);
    const InstalledVersions recorded(addonFolderPath, versionTextOf);
    for (const QString &folder : installedFolders(addonFolderPath)) {
        const FoundAddon *found = game.topLevel(folder);
        const QString manifestPath
            = found ? found->manifestPath : findManifest(joinedPath(addonFolderPath, folder));
        AddonManifest manifest;
        if (found) {
            manifest = found->manifest;
        } else if (manifestPath.isEmpty() || !readAddonManifest(manifestPath, &manifest)) {
            continue;
        }
        Addon addon;
        addon.folder = folder;
        addon.ref.title = manifest.title;
        addon.ref.manifestPath = manifestPath;
        addon.ref.version = manifest.version;
        const CatalogueEntry *entry = index.value(folder);
        addon.inCatalogue = entry != nullptr;
        if (entry) {
            addon.ref.fileInfoUrl = entry->fileInfoUrl;
            addon.ref.catalogueVersion = entry->version;
            addon.ref.bundledFolders = entry->bundledDirs;
        }
        addon.recordedVersion = recorded.versionOf(folder, manifest.version);
        addon.missingLibraries = missingRequired(game.dependencyStates(manifest));
        list.append(addon);
    }
    std::sort(list.begin(), list.end(), [](const Addon &a, const Addon &b) {
        const int order = a.folder.compare(b.folder, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.folder < b.folder;
    });
}

QVector<AddonRef> InstalledAddonList::refs() const
{
    QVector<AddonRef> refs;
    refs.reserve(list.size());
    for (const Addon &addon : list) {
        refs.append(addon.ref);
    }
    return refs;
}

QByteArray InstalledAddonList::tabSeparated() const
{
    QByteArray lines;
    for (const Addon &addon : list) {
        QStringList libraries;
        for (const QString &library : addon.missingLibraries) {
            libraries.append(oneField(library));
        }
        const QStringList fields{oneField(addon.folder),
                                 oneField(addon.ref.title),
                                 oneField(addon.ref.version),
                                 oneField(addon.ref.catalogueVersion),
                                 addon.status(),
                                 libraries.join(QLatin1Char(','))};
        lines += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return lines;
}

QByteArray InstalledAddonList::json() const
{
    QJsonArray array;
    for (const Addon &addon : list) {
        array.append(
            QJsonObject{{QStringLiteral("folder"), addon.folder},
                        {QStringLiteral("title"), addon.ref.title},
                        {QStringLiteral("version"), addon.ref.version},
                        {QStringLiteral("catalogueVersion"), addon.ref.catalogueVersion},
                        {QStringLiteral("status"), addon.status()},
                        {QStringLiteral("libraries"), QJsonArray::fromStringList(addon.missingLibraries)}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}
