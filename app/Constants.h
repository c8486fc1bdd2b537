// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_CONSTANTS_H
#define ORVANE_CONSTANTS_H

#include <QString>
#include <QStringList>

extern const QString appVersion;
extern const QString catalogueBaseUrl;
extern QString fileListUrl;
extern QString fileDetailsUrlPrefix;
extern const QString savedVariablesDirName;
extern const QStringList excludedCategories;
extern const QString settingsOrganization;
extern const QString settingsApplication;

// Points both catalogue addresses at another service. The program itself never
// calls it: the build fixes the address; tests and the benchmark aim it at their
// loopback server before they create a model.
void setCatalogueBaseUrl(const QString &baseUrl);

#endif // ORVANE_CONSTANTS_H
