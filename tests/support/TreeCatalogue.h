// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_TREECATALOGUE_H
#define ORVANE_TEST_TREECATALOGUE_H

#include "model/CatalogueCopy.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The catalogue as a QJsonDocument tree reads it: the program's reader before it read the
// document in one pass, kept as the measure that reader is held to.
namespace TreeCatalogue {
CatalogueCopy fromJson(const QByteArray &body);
// Where two readings first part, field by field; empty when they do not.
QString firstDifference(const CatalogueCopy &expected, const CatalogueCopy &actual);
} // namespace TreeCatalogue

#endif // ORVANE_TEST_TREECATALOGUE_H
