// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TREECOPY_H
#define ORVANE_TREECOPY_H

#include <QString>

// What to do with an entry whose name is not valid text here: Qt's listings leave such an entry
// out, so a copy that Qt reads afterwards must refuse it, while an archiver takes its bytes as
// they are.
enum class RawNames { Refuse, Keep };

// Copies the visible files and sub-folders of source into the existing target, reading every
// folder through the system's own listing so that no entry drops out unnoticed. Symbolic links
// and other special entries are left out, so a link back into the tree cannot make it loop;
// a file already at the target stays. Empty on success, otherwise the reason in a player's
// words naming the entry: one that cannot be read, one whose name is not valid text (under
// RawNames::Refuse), or one that could not be written completely.
QString copyTree(const QString &source, const QString &target, RawNames rawNames = RawNames::Refuse);

// The reason copyTree would give for an entry it cannot read or whose name is not valid text,
// found without copying anything; empty when there is none. leftOut, when given, is set when the
// tree holds an entry copyTree would leave out (hidden, a link or another special entry).
QString treeProblem(const QString &source, RawNames rawNames = RawNames::Refuse, bool *leftOut = nullptr);

// Removes the tree whatever its names; QDir::removeRecursively misses those that are not valid text.
bool removeTree(const QString &path);

#endif // ORVANE_TREECOPY_H
