// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_WINDOWFIXTURE_H
#define ORVANE_TEST_WINDOWFIXTURE_H

#include "AddonFixture.h"
#include "CatalogueServer.h"
#include "FakeHome.h"
#include "SettingsSandbox.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

class MainWindow;
class QAction;
class QAddonListModel;
class QProgressBar;
class QTreeView;

// Everything a main window needs to come up as on a player's machine: isolated settings
// that point at temporary addon and backup folders, and a loopback catalogue service.
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    bool isValid() const;

    void serveCatalogue(const QList<QJsonObject> &entries);
    void serveDetails(const QString &uid, const QString &description);
    static QString catalogueListPath();
    static QString detailsPath(const QString &uid);

    // Builds the window and waits until its first scan of the installed addons has ended;
    // null when the scan did not come.
    std::unique_ptr<MainWindow> createWindow() const;

    static QAddonListModel *model(const MainWindow &window);
    static QTreeView *treeView(const MainWindow &window);
    static QProgressBar *progressBar(const MainWindow &window);
    // The context action with this text (the texts are unique).
    static QAction *contextAction(const MainWindow &window, const QString &text);
    // Makes the row with this title current; false when no row shows it.
    static bool selectTitle(const MainWindow &window, const QString &title);

    SettingsSandbox sandbox;
    // The window looks for the game's folders under the home folder: an empty one of its own.
    FakeHome home;
    AddonFixture addons;
    CatalogueServer server;

private:
    bool started;
    // The addresses in force before, which the fixture leaves behind.
    const QString listUrlBefore;
    const QString detailsUrlBefore;
};

#endif // ORVANE_TEST_WINDOWFIXTURE_H
