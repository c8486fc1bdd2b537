// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/ItemData.h"

#include "operations/InstalledVersions.h"

#include <QVariant>
#include <algorithm>

// Answers the questions about a row that take more than reading one field: whether its libraries
// block it, whether it has an update, whether it differs from another row, and which status a
// variant holds. Registration sits in a static initialiser, so it runs once however often it is
// called, and statusFromVariant calls it before it asks for the type.
void ItemData::registerMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<ItemData::ItemStatus>("ItemData::ItemStatus");
        qRegisterMetaType<QVector<DependencyState>>("QVector<DependencyState>");
        return QMetaType::registerConverter<int, ItemData::ItemStatus>(
            [](int value) { return static_cast<ItemData::ItemStatus>(value); });
    }();
    Q_UNUSED(registered);
}

bool ItemData::blockedByLibraries() const
{
    // With no dependencies this is false.
    return std::any_of(dependencies.cbegin(), dependencies.cend(),
                       [](const DependencyState &state) { return state.blocksLoading(); });
}

bool statusFromVariant(const QVariant &value, ItemData::ItemStatus *status)
{
    ItemData::registerMetaType();
    // The enum itself is taken as it is; only numbers pass the range check below.
    if (value.userType() == qMetaTypeId<ItemData::ItemStatus>()) {
        *status = value.value<ItemData::ItemStatus>();
        return true;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    // The bounds hold only while the values run without a gap from 1 to 3: 0 and 4 both fail and
    // leave *status untouched.
    if (!ok || number < ItemData::Installed || number > ItemData::NotInstalled) {
        return false;
    }
    *status = static_cast<ItemData::ItemStatus>(number);
    return true;
}

bool ItemData::hasUpdate() const
{
    // The hold comes first, so a held addon's versions are not compared at all.
    return !isHeld() && InstalledVersions::hasUpdate(version, remoteVersion, recordedVersion);
}

bool ItemData::operator==(const ItemData &other) const
{
    // A field added to the class must be added here too, or a rescan that changes only that field
    // counts as no change.
    return author == other.author && title == other.title && version == other.version
        && manifestPath == other.manifestPath && folderName == other.folderName
        && description == other.description && status == other.status && downloadTotal == other.downloadTotal
        && downloadMonthly == other.downloadMonthly && favoriteTotal == other.favoriteTotal
        && fileInfoUrl == other.fileInfoUrl && remoteVersion == other.remoteVersion
        && recordedVersion == other.recordedVersion && uid == other.uid
        && recordedFolders == other.recordedFolders && foldedFolders == other.foldedFolders
        && dependencies == other.dependencies && unneededLibrary == other.unneededLibrary
        && notInCatalogue == other.notInCatalogue && hold == other.hold
        && rollBackModified == other.rollBackModified && rollBackVersion == other.rollBackVersion;
}
