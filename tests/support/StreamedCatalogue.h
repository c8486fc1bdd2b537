// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_STREAMEDCATALOGUE_H
#define ORVANE_TEST_STREAMEDCATALOGUE_H

#include "model/CatalogueCopy.h"

#include <QByteArray>

// The kept catalogue as the program wrote it before it mapped the file: a QDataStream of Qt 5.15,
// format 2, which an upgraded program still reads once.
namespace StreamedCatalogue {
QByteArray bytesOf(const CatalogueCopy &copy);
// Reads such bytes with QDataStream itself; only for bytes the program's reader took.
CatalogueCopy read(const QByteArray &bytes);
} // namespace StreamedCatalogue

#endif // ORVANE_TEST_STREAMEDCATALOGUE_H
