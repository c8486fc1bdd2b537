// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/Constants.h"

#include <QCoreApplication>

// Linked into every test: the catalogue address of the test's environment (a loopback port
// for every test) replaces the built-in one before the test runs, as the program's own start
// does, so that nothing a test builds without a server of its own looks up the real service.
namespace {
void useEnvironmentCatalogue()
{
    const QString base = qEnvironmentVariable("ORVANE_CATALOGUE_BASE_URL");
    if (!base.isEmpty()) {
        setCatalogueBaseUrl(base);
    }
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(useEnvironmentCatalogue)
