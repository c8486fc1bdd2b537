// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "WindowFixture.h"

#include "ScanWait.h"
#include "app/Constants.h"
#include "model/QAddonListModel.h"
#include "settings/SettingsStore.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {
// Sets up a main window against a local catalogue server and temporary folders, and finds its
// parts for the tests. The constructor starts the server, turns the global catalogue addresses to
// it and stores the folder paths in the sandboxed settings. A test then serves its catalogue,
// calls createWindow() and reaches the model, views and actions through the static helpers.
const char *const listPath = "/v3/game/ESO/filelist.json";
const char *const detailsPrefix = "/v3/game/ESO/filedetails/";
} // namespace

// The sandbox is a member declared before the others, so the settings written here already land in
// its folder. The old addresses are copied in the initializer list, before setCatalogueBaseUrl()
// replaces them in the body.
WindowFixture::WindowFixture()
    : started(server.start())
    , listUrlBefore(fileListUrl)
    , detailsUrlBefore(fileDetailsUrlPrefix)
{
    setCatalogueBaseUrl(server.baseUrl());
    SettingsStore settings;
    settings.setValue(QStringLiteral("addonFolderPath"), addons.addonsPath());
    settings.setValue(QStringLiteral("backupPath"), addons.backupPath());
    settings.sync();
}

WindowFixture::~WindowFixture()
{
    fileListUrl = listUrlBefore;
    fileDetailsUrlPrefix = detailsUrlBefore;
}

bool WindowFixture::isValid() const
{
    return started && addons.isValid();
}

void WindowFixture::serveCatalogue(const QList<QJsonObject> &entries)
{
    QJsonArray array;
    for (const QJsonObject &entry : entries) {
        array.append(entry);
    }
    server.serve(catalogueListPath(), QJsonDocument(array).toJson());
}

void WindowFixture::serveDetails(const QString &uid, const QString &description)
{
    // The answer is an array even for a single addon, with the description in its one object.
    const QJsonArray details{QJsonObject{{"UID", uid}, {"UIDescription", description}}};
    server.serve(detailsPath(uid), QJsonDocument(details).toJson());
}

QString WindowFixture::catalogueListPath()
{
    return QString::fromLatin1(listPath);
}

// The uid "42" gives /v3/game/ESO/filedetails/42.json.
QString WindowFixture::detailsPath(const QString &uid)
{
    return QString::fromLatin1(detailsPrefix) + uid + QStringLiteral(".json");
}

std::unique_ptr<MainWindow> WindowFixture::createWindow() const
{
    auto window = std::make_unique<MainWindow>();
    // A catalogue copy from an earlier window of the same test has filled the list already.
    if (model(*window)->isCatalogueLoaded()) {
        if (!waitForScan(model(*window))) {
            return nullptr;
        }
    } else {
        // The spy is connected once the constructor has returned, and wait() runs the event loop
        // until the signal comes. After ten seconds without it the window is destroyed and null
        // returned.
        QSignalSpy scanned(model(*window), &QAddonListModel::addonsListChanged);
        if (!scanned.wait(10000)) {
            return nullptr;
        }
    }
    // The first row's pane text follows on the next turn of the event loop.
    QCoreApplication::processEvents();
    return window;
}

QAddonListModel *WindowFixture::model(const MainWindow &window)
{
    return window.findChild<QAddonListModel *>();
}

QTreeView *WindowFixture::treeView(const MainWindow &window)
{
    // Found by object name, so renaming the view in the window breaks this lookup and the helpers
    // built on it.
    return window.findChild<QTreeView *>(QStringLiteral("addonTreeView"));
}

QProgressBar *WindowFixture::progressBar(const MainWindow &window)
{
    return window.findChild<QProgressBar *>();
}

QAction *WindowFixture::contextAction(const MainWindow &window, const QString &text)
{
    const auto actions = treeView(window)->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

bool WindowFixture::selectTitle(const MainWindow &window, const QString &title)
{
    QTreeView *view = treeView(window);
    // Searches the view's own model, which is what the view shows, from the first row down and
    // stops at one hit. The whole title must match, and an empty view finds nothing.
    const QModelIndexList found
        = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, title, 1, Qt::MatchExactly);
    if (found.isEmpty()) {
        return false;
    }
    view->setCurrentIndex(found.first());
    return true;
}
