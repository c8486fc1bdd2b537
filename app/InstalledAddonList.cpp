// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/InstalledAddonList.h"

#include "operations/InstalledVersions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// Tabs and line breaks would split a line or a field of the tab-separated form.
QString oneField(QString value)
{
    // Each character becomes one space, so a "\r\n" leaves two.
    for (const QChar breaking : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) {
        value.replace(breaking, QLatin1Char(' '));
    }
    return value;
}

QStringList missingRequired(const QVector<DependencyState> &states)
{
    QStringList names;
    for (const DependencyState &state : states) {
        // Optional dependencies are passed over even when they are missing.
        if (!state.optional && state.kind == DependencyState::Missing) {
            names.append(state.name);
        }
    }
    return names;
}
} // namespace

bool InstalledAddonList::Addon::hasUpdate() const
{
    return !held && InstalledVersions::hasUpdate(ref.version, ref.catalogueVersion, recordedVersion);
}

bool InstalledAddonList::Addon::isHeldBack() const
{
    return held && InstalledVersions::hasUpdate(ref.version, ref.catalogueVersion, recordedVersion);
}

QString InstalledAddonList::Addon::status() const
{
    // Held is tested first, so a held addon reports "held" even if the catalogue lacks it or has
    // an update for it; isHeldBack() tells the latter apart.
    if (held) {
        return QStringLiteral("held");
    }
    if (!inCatalogue) {
        return QStringLiteral("not-in-catalogue");
    }
    return hasUpdate() ? QStringLiteral("update") : QStringLiteral("up-to-date");
}

InstalledAddonList::InstalledAddonList(const QString &addonFolderPath,
                                       const QVector<CatalogueEntry> &catalogue)
    : InstalledAddonList(scan(addonFolderPath), IndexedCatalogue(catalogue))
{
}

InstalledScan::Result InstalledAddonList::scan(const QString &addonFolderPath)
{
    // The values are matched to the request by position, so a change to the order of its members
    // has to be followed here.
    InstalledScan::Request request{addonFolderPath, QString(), InstalledVersions::defaultPath(), {}, true};
    return InstalledScan::run(std::move(request));
}

InstalledAddonList::InstalledAddonList(InstalledScan::Result scanned, const IndexedCatalogue &indexed)
{
    // Has to come before the rows are read, since the loop copies their folded folders. The scan
    // is taken by value, so the caller's own copy keeps its rows as they were.
    InstalledScan::fold(scanned.rows,
                        [&indexed](const QString &folder) { return indexed.find(folder) != nullptr; });
    list.reserve(scanned.rows.size());
    for (const ItemData &row : scanned.rows) {
        Addon addon;
        addon.folder = row.folderName;
        addon.ref.title = row.title;
        addon.ref.manifestPath = row.manifestPath;
        addon.ref.version = row.version;
        addon.ref.foldedFolders = row.foldedFolders;
        const CatalogueEntry *entry = indexed.find(row.folderName);
        addon.inCatalogue = entry != nullptr;
        // Without an entry the ref keeps just what the scan gave, and status() answers
        // "not-in-catalogue" unless the addon is held.
        if (entry) {
            entry->fillAddon(addon.ref);
        }
        addon.recordedVersion = row.recordedVersion;
        addon.held = row.isHeld();
        addon.missingLibraries = missingRequired(row.dependencies);
        list.append(addon);
    }
    // Names that differ in case alone tie in the first comparison, and std::sort does not keep the
    // order of ties. The second comparison settles them by character code, so "Foo" comes before
    // "foo" on every run.
    std::sort(list.begin(), list.end(), [](const Addon &a, const Addon &b) {
        const int order = a.folder.compare(b.folder, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.folder < b.folder;
    });
}

// In the order of addons(), so an index means the same addon in both.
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
        // The status needs no cleaning, being one of four fixed words. An empty value still keeps
        // its place, so each line has six fields and five tabs.
        const QStringList fields{oneField(addon.folder),
                                 oneField(addon.ref.title),
                                 oneField(addon.ref.version),
                                 oneField(addon.ref.catalogueVersion),
                                 addon.status(),
                                 libraries.join(QLatin1Char(','))};
        // The last line ends with a line break too, and an empty list gives no bytes at all.
        lines += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return lines;
}

QByteArray InstalledAddonList::json() const
{
    QJsonArray array;
    for (const Addon &addon : list) {
        // The values go in unchanged, without oneField(): JSON escapes tabs and line breaks
        // itself, so a title can differ here from its tab-separated form.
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
