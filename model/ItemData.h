// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ITEMDATA_H
#define ORVANE_ITEMDATA_H

#include "model/DependencyState.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class ItemData
{
public:
    enum ItemStatus : qint32 {
        Installed = 1,
        BackedUp = 2,
        NotInstalled = 3,
    };

    // Why no update is offered for an installed addon.
    enum class Hold : qint8 { None, Player, WorkingCopy };

    QString author;
    QString title;
    QString version;
    QString manifestPath;
    // The addon's folder, by which the catalogue knows it.
    QString folderName;
    QString description;
    ItemStatus status = Installed;
    QString downloadTotal;
    QString downloadMonthly;
    QString favoriteTotal;
    QString fileInfoUrl;
    QString remoteVersion;
    // The catalogue version the last install or update of the folder brought; empty when none,
    // or when the manifest no longer reads what that install brought.
    QString recordedVersion;
    QString uid;
    // The further folders the last install or update of the folder put in place, while that
    // record holds.
    QStringList recordedFolders;
    // Of those, the ones whose own rows this row stands for.
    QStringList foldedFolders;
    QVector<DependencyState> dependencies;
    // A library that no installed addon requires or optionally requires.
    bool unneededLibrary = false;
    Hold hold = Hold::None;
    // The backup the last update made (its modification time, 0 for none) and the version in it.
    qint64 rollBackModified = 0;
    QString rollBackVersion;

    // True when a required library is missing or too old, so that the game will not load it.
    bool blockedByLibraries() const;
    // Installed, and a loaded catalogue does not know it.
    bool notInCatalogue = false;

    // The one hold rule, the window's and the command line's: a held addon never counts as
    // having an update.
    bool isHeld() const { return hold != Hold::None; }
    bool hasUpdate() const;

    // Every field alike, so that a rescan signals only the rows that differ.
    bool operator==(const ItemData &other) const;

    // Declares the status to the meta-type system, with the int conversion the model's readers use.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(ItemData::ItemStatus)

// Reads a status the model hands out as an int; false when the value is none of the three.
bool statusFromVariant(const QVariant &value, ItemData::ItemStatus *status);

#endif // ORVANE_ITEMDATA_H
