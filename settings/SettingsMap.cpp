#include "settings/SettingsMap.h"

#include "app/Constants.h"

#include <QDir>
#include <QSettings>

SettingsMap defaultSettings()
{
    const QString home = QDir::homePath();
    const QString sep = QDir::separator();
    return {
        {QStringLiteral("addonFolderPath"), home},
        {QStringLiteral("backupPath"), home + sep + "." + settingsOrganization + sep + "VUDiveded"},
        {QStringLiteral("useTar"), true},
        {QStringLiteral("useZip"), false},
        {QStringLiteral("tarCommand"), QStringLiteral("tar cvzf %1.tgz")},
        {QStringLiteral("zipCommand"), QStringLiteral("zip -r %1.zip")},
        {QStringLiteral("tarExtractCommand"), QStringLiteral("tar xvf")},
        {QStringLiteral("zipExtractCommand"), QStringLiteral("unzip -o")},
        {QStringLiteral("savedVarsPath"), QVariant()},
        {QStringLiteral("backupSaved"), false},
    };
}

SettingsMap readSettings(const QSettings &settings, const SettingsMap &defaults)
{
    SettingsMap values;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        values.insert(it.key(), settings.value(it.key(), it.value()));
    }
    return values;
}

void writeMissingSettings(QSettings &settings, const SettingsMap &defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!settings.contains(it.key())) {
            settings.setValue(it.key(), it.value());
        }
    }
    settings.sync();
}

void writeSettings(QSettings &settings, const SettingsMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
    settings.sync();
}

QString savedVariablesPathFor(const QString &addonFolderPath)
{
    const QString sep = QDir::separator();
    return addonFolderPath.section(sep, 0, -2) + sep + savedVariablesDirName;
}
