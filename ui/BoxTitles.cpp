// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/BoxTitles.h"

#include <QCoreApplication>

QString BoxTitles::info()
{
    return QCoreApplication::translate("QAddonListModel", "Info");
}

QString BoxTitles::fatal()
{
    return QCoreApplication::translate("QAddonListModel", "Fatal");
}
