// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "bench/ListAssembly.h"

#include "delegates/QvObjectDelegate.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "ui/WindowOperationHost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QTreeView>

ListAssembly::ListAssembly(const SettingsMap &settings)
    : treeView(new QTreeView)
    , proxyModel(new QAddonProxyModel(treeView))
    , listModel(new QAddonListModel(settings, treeView))
{
    new WindowOperationHost(listModel, treeView);
    treeView->resize(900, 700);
    treeView->setSortingEnabled(true);
    // As the window's view: its rows are one height, so a layout asks for no row's size.
    treeView->setUniformRowHeights(true);
    proxyModel->setSourceModel(listModel);
    treeView->setMouseTracking(true);
    treeView->setModel(proxyModel);
    treeView->setItemDelegate(new QvObjectDelegate(treeView));
    treeView->show();
    settle();
}

ListAssembly::~ListAssembly()
{
    // The view was handed to both models as parent, so it goes last: deleting it first could
    // destroy them before their own deletes.
    delete listModel;
    delete proxyModel;
    delete treeView;
}

void ListAssembly::settle() const
{
    // The view lays itself out on a zero timer and paints on a posted update request.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void ListAssembly::waitForScan() const
{
    // Sleeps until an event arrives instead of spinning, so the end of the scan has to reach this
    // thread as an event.
    while (listModel->isScanning()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    settle();
}

void ListAssembly::loadCatalogue(const QByteArray &document) const
{
    QEventLoop loop;
    QObject::connect(listModel, &QAddonListModel::addonsListChanged, &loop, &QEventLoop::quit);
    listModel->catalogueService()->take(document);
    loop.exec();
    settle();
}

void ListAssembly::listAvailableAddons() const
{
    treeView->selectionModel()->clearCurrentIndex();
    listModel->listAvailableAddons();
}
