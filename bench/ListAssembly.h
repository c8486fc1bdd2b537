// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_BENCH_LISTASSEMBLY_H
#define ORVANE_BENCH_LISTASSEMBLY_H

#include "settings/SettingsMap.h"

class QAddonListModel;
class QAddonProxyModel;
class QTreeView;

// The list model, its proxy, the row delegate and a shown tree view, put together the way
// the main window puts them together, so that each measure pays what the window pays.
class ListAssembly
{
public:
    explicit ListAssembly(const SettingsMap &settings);
    ~ListAssembly();
    ListAssembly(const ListAssembly &) = delete;
    ListAssembly &operator=(const ListAssembly &) = delete;

    QAddonListModel *model() const { return listModel; }
    QAddonProxyModel *proxy() const { return proxyModel; }
    QTreeView *view() const { return treeView; }

    // Lets the view lay out and paint what the model and proxy changed, as the event loop would.
    void settle() const;
    // Lets the event loop run until the model's scan has ended and its rows are applied, then
    // settles.
    void waitForScan() const;
    // Hands the model a downloaded catalogue as its request would, and returns once the model
    // has parsed it and listed the installed addons.
    void loadCatalogue(const QByteArray &document) const;

    // Builds the available list the way the window's Find More does: the current row given up,
    // then the model's reset, which the proxy sorts once.
    void listAvailableAddons() const;

private:
    QTreeView *treeView;
    QAddonProxyModel *proxyModel;
    QAddonListModel *listModel;
};

#endif // ORVANE_BENCH_LISTASSEMBLY_H
