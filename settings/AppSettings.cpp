// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "settings/AppSettings.h"

#include "app/Constants.h"

#include <QDir>
#include <type_traits>

namespace {
// Converts between the typed settings and the key-value map, in both directions through
// visitFields(), so reading and writing cannot drift apart on a key. A new setting needs its field
// in the struct and one line in visitFields(); its default comes from the member initialiser or
// from defaults(). Renaming a key makes values stored under the old name fall back to the default.
const QString savedVarsPathKey = QStringLiteral("savedVarsPath");

// The one list of the keys: every conversion walks it.
template <typename Settings, typename Visit> void visitFields(Settings &settings, Visit &&visit)
{
    visit(QStringLiteral("addonFolderPath"), settings.addonFolderPath);
    visit(QStringLiteral("backupPath"), settings.backupPath);
    visit(QStringLiteral("useTar"), settings.useTar);
    visit(QStringLiteral("useZip"), settings.useZip);
    visit(QStringLiteral("tarCommand"), settings.tarCommand);
    visit(QStringLiteral("zipCommand"), settings.zipCommand);
    visit(QStringLiteral("tarExtractCommand"), settings.tarExtractCommand);
    visit(QStringLiteral("zipExtractCommand"), settings.zipExtractCommand);
    visit(savedVarsPathKey, settings.savedVarsPath);
    visit(QStringLiteral("backupSaved"), settings.backupSaved);
    visit(QStringLiteral("backupBeforeUpdate"), settings.backupBeforeUpdate);
    visit(QStringLiteral("backupHistory"), settings.backupHistory);
}
} // namespace

AppSettings AppSettings::defaults()
{
    const QString home = QDir::homePath();
    const QString sep = QDir::separator();
    AppSettings settings;
    // The home folder stands for "not chosen yet": isAddonFolderSet() refuses it.
    settings.addonFolderPath = home;
    settings.backupPath = home + sep + "." + settingsOrganization + sep + "VUDiveded";
    settings.tarCommand = QStringLiteral("tar cvzf %1.tgz");
    settings.zipCommand = QStringLiteral("zip -r %1.zip");
    settings.tarExtractCommand = QStringLiteral("tar xvf");
    settings.zipExtractCommand = QStringLiteral("unzip -o");
    return settings;
}

AppSettings AppSettings::fromMap(const SettingsMap &values)
{
    AppSettings settings = defaults();
    // A key absent from the map leaves the default in place. A key that is present but holds an
    // invalid QVariant, as savedVarsPath does in defaultSettings(), sets the field to its type's
    // empty value. The decay turns the reference type of the field into the plain type that
    // value() needs.
    visitFields(settings, [&values](const QString &key, auto &field) {
        const auto found = values.constFind(key);
        if (found != values.cend()) {
            field = found->template value<std::decay_t<decltype(field)>>();
        }
    });
    return settings;
}

SettingsMap AppSettings::toMap() const
{
    SettingsMap values;
    visitFields(*this, [&values](const QString &key, const auto &field) { values.insert(key, field); });
    return values;
}

SettingsMap defaultSettings()
{
    SettingsMap values = AppSettings::defaults().toMap();
    // Stored as unset, so that a later choice of the addon folder still moves it along.
    values.insert(savedVarsPathKey, QVariant());
    return values;
}
