// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_ADDONFIXTURE_H
#define ORVANE_TEST_ADDONFIXTURE_H

#include "model/CatalogueEntry.h"
#include "settings/SettingsMap.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

// A temporary addon folder and backup folder holding real-looking addons, and the
// settings that point a model at them.
class AddonFixture
{
public:
    // Points the program's data folder (installed.json) into the fixture while it lives.
    AddonFixture();
    ~AddonFixture();
    AddonFixture(const AddonFixture &) = delete;
    AddonFixture &operator=(const AddonFixture &) = delete;

    bool isValid() const { return root.isValid(); }
    QString addonsPath() const;
    QString backupPath() const;
    QString dataPath() const;
    SettingsMap settings() const;

    // Writes <addons>/<folder>/<folder>.txt and returns its path.
    QString addAddon(const QString &folder, const QByteArray &manifest) const;
    QString addAddon(const QString &folder, const QString &title, const QString &version) const;
    // Creates an empty file, or a folder, of that name in the backup folder.
    void addBackupFile(const QString &name) const;
    void addBackupDir(const QString &name) const;

    static QByteArray manifest(const QString &title, const QString &version);
    // A catalogue entry with the keys the program reads; the folder goes first in "UIDir".
    static QJsonObject entry(const QString &uid, const QString &dir, const QString &name,
                             const QString &version);
    // The entries as the program reads them from the service's document.
    static QVector<CatalogueEntry> read(const QList<QJsonObject> &entries);

private:
    QTemporaryDir root;
    QByteArray oldDataHome;
};

#endif // ORVANE_TEST_ADDONFIXTURE_H
