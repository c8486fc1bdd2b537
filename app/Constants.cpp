// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/Constants.h"

namespace {
const QString fileListPath = QStringLiteral("/v3/game/ESO/filelist.json");
const QString fileDetailsPath = QStringLiteral("/v3/game/ESO/filedetails/");
} // namespace

const QString appVersion = QStringLiteral("1.0-8");
const QString catalogueBaseUrl = QStringLiteral(ORVANE_CATALOGUE_BASE_URL);
// Both addresses start from the built-in base and depend on the constants defined above them in
// this file, so keep this order. They are not const because setCatalogueBaseUrl() rewrites them.
QString fileListUrl = catalogueBaseUrl + fileListPath;
QString fileDetailsUrlPrefix = catalogueBaseUrl + fileDetailsPath;
const QString savedVariablesDirName = QStringLiteral("SavedVariables");
const QStringList excludedCategories = {QStringLiteral("35"), QStringLiteral("88")};
const QString settingsOrganization = QStringLiteral("orvane");
const QString settingsApplication = QStringLiteral("config");

// The base is joined as it stands, so it must not end in a slash. catalogueBaseUrl keeps the
// built-in value.
void setCatalogueBaseUrl(const QString &baseUrl)
{
    fileListUrl = baseUrl + fileListPath;
    fileDetailsUrlPrefix = baseUrl + fileDetailsPath;
}
