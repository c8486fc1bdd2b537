// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/ItemData.h"

#include "operations/InstalledVersions.h"

#include <QVariant>
#include <algorithm>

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
    return std::any_of(dependencies.cbegin(), dependencies.cend(),
                       [](const DependencyState &state) { return state.blocksLoading(); });
}

bool statusFromVariant(const QVariant &value, ItemData::ItemStatus *status)
{
    ItemData::registerMetaType();
    if (value.userType() == qMetaTypeId<ItemData::ItemStatus>()) {
        *status = value.value<ItemData::ItemStatus>();
        return true;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < ItemData::Installed || number > ItemData::NotInstalled) {
        return false;
    }
    *status = static_cast<ItemData::ItemStatus>(number);
    return true;
}

bool ItemData::hasUpdate() const
{
    return InstalledVersions::hasUpdate(version, remoteVersion, recordedVersion);
}
