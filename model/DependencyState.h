// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_DEPENDENCYSTATE_H
#define ORVANE_DEPENDENCYSTATE_H

#include <QMetaType>
#include <QString>
#include <QVector>

// How one library an addon names stands among the addons the game would load.
struct DependencyState
{
    enum Kind { Present, Missing, TooOld };

    QString name;
    // The lowest AddOnVersion the addon accepts, 0 for any.
    int needed = 0;
    // The AddOnVersion of the copy the game loads; 0 when it is missing.
    int has = 0;
    Kind kind = Missing;
    bool optional = false;

    // A required library that is missing or too old keeps the game from loading the addon.
    bool blocksLoading() const { return !optional && kind != Present; }

    bool operator==(const DependencyState &other) const
    {
        return name == other.name && needed == other.needed && has == other.has && kind == other.kind
            && optional == other.optional;
    }
};

Q_DECLARE_METATYPE(DependencyState)
Q_DECLARE_METATYPE(QVector<DependencyState>)

#endif // ORVANE_DEPENDENCYSTATE_H
