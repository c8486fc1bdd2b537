// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "model/CatalogueCopy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

CatalogueCopy CatalogueCopy::fromJson(const QByteArray &body)
{
    CatalogueCopy copy;
    // The tree lives only inside this scope: the entries keep what is read of it.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isArray()) {
        return copy;
    }
    const QJsonArray array = document.array();
    copy.entries.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject()) {
            copy.entries.append(CatalogueEntry(element.toObject()));
        }
    }
    copy.valid = true;
    copy.downloadedAt = QDateTime::currentDateTime();
    return copy;
}
