#include "SettingsSandbox.h"

#include "app/Constants.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

SettingsSandbox::SettingsSandbox()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
}

SettingsSandbox::~SettingsSandbox()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString SettingsSandbox::settingsFile() const
{
    return dir.path() + QDir::separator() + settingsOrganization + QDir::separator() + settingsApplication
        + QStringLiteral(".conf");
}
