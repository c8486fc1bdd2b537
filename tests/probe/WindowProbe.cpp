// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

// Opens the main window with a player's addons on the display it is given and prints, as JSON,
// where the window, its status bar, its top bar's parts and each visible row's drawn parts lie,
// and how much room each settings page name has. The screen's scale and font DPI are set for
// the whole process, so TestWindowFit starts this once per combination. The one argument is
// the folder for the screenshots.
#include "WindowFixture.h"
#include "app/Translations.h"
#include "delegates/QvObjectDelegate.h"
#include "model/QAddonListModel.h"
#include "ui/ConfigDialog.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>

namespace {
// Fills a fixture with the sample addons, shows the main window and then the settings dialog, and
// gathers the measurements of both in one JSON object. Each sample goes in twice, as a manifest on
// the disk and as a catalogue entry, and both must be in place before the window is created. The
// helpers measure live widgets, so they run after the window is exposed and has had time to
// settle. Widget rectangles are in screen coordinates, while those of the rows are relative to the
// list's viewport. Standard output gets the report at the very end, and the exit statuses 2 to 5
// tell which step failed.
struct Addon
{
    const char *folder;
    const char *title;
    const char *author;
    // Goes into the manifest, while the catalogue version goes into the served entry. Where the
    // two differ, as with 2.0.34 and 2.0.35, the addon has an update waiting.
    const char *installed;
    const char *catalogue;
    // The counts are kept as text because they are put into the catalogue entry as JSON strings.
    const char *downloads;
    const char *month;
    const char *favourites;
    const char *description;
};

// What a player's AddOns folder typically holds, a few with updates waiting.
const Addon addons[] = {
    {"LibAddonMenu-2.0", "LibAddonMenu-2.0", "sirinsidiator", "2.0.34", "2.0.35", "4812043", "98114", "2741",
     "A library that gives addons a settings panel of their own in the game's options."},
    {"CombatMetrics", "Combat Metrics", "Solinur", "1.6.3", "1.6.4", "1187460", "40211", "1990",
     "Records the damage, healing and buffs of every fight and shows them in a report after it."},
    {"HarvestMap", "HarvestMap", "Shinni", "3.15.9", "3.15.9", "1733382", "35780", "2208",
     "Marks the places where you gathered crafting materials on the map and the compass."},
    {"Destinations", "Destinations", "Sharlikran", "30.3", "30.3", "1044012", "18823", "906",
     "Shows the places of achievements, quests and collectibles on the map."},
    {"LoreBooks", "LoreBooks", "Sharlikran", "10.5.2", "10.5.2", "973820", "17201", "811",
     "Shows where the lore books of the Shalidor and Eidetic collections lie."},
    {"SkyShards", "SkyShards", "Sharlikran", "10.66", "10.67", "1130021", "19980", "872",
     "Shows where the skyshards lie on the map and the compass."},
    {"Dustman", "Dustman", "Garkin", "4.8.1", "4.8.1", "612209", "6123", "544",
     "Marks or destroys the junk in your bags as you pick it up."},
    {"WritWorthy", "Writ Worthy: material costs and crafting helper for master writs", "ziggr", "7.13.1",
     "7.13.1", "339870", "7712", "497",
     "Tells what a master writ costs in materials and whether you can craft it."},
    {"FancyActionBar+", "Fancy Action Bar +", "Sharlikran", "2.9.1", "2.9.1", "284301", "12099", "320",
     "Shows the timers of both action bars at once."},
    {"LibCustomMenu", "LibCustomMenu", "votan", "7.3.0", "7.3.0", "2203113", "41020", "377",
     "A library for the context menus other addons add to the inventory."},
};

// Written as x, y, width, height; whoever reads the report depends on this order.
QJsonArray rectJson(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Mapping the widget's own origin makes the result independent of its parent, so it can be
// compared with the screen and the window's frame.
QRect onScreen(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

QJsonArray topBar(const MainWindow &window)
{
    QJsonArray parts;
    const QWidget *frame = window.findChild<QWidget *>(QStringLiteral("TopFrame"));
    // Direct children only, or the inner widgets of a part would be listed as parts of their own.
    for (const QWidget *child : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // isVisible() is false for every child until the window itself is shown, so an earlier
        // call would give an empty list.
        if (child->isVisible()) {
            parts.append(QJsonObject{{"name", child->objectName()}, {"rect", rectJson(onScreen(child))}});
        }
    }
    return parts;
}

QJsonArray rows(const MainWindow &window)
{
    QJsonArray result;
    QTreeView *view = WindowFixture::treeView(window);
    auto *delegate = qobject_cast<QvObjectDelegate *>(view->itemDelegate());
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // Stands in for the option the view would pass when painting. The rectangle and the font
        // are filled in, and the rest keeps its defaults.
        QStyleOptionViewItem option;
        option.rect = view->visualRect(index);
        option.font = view->font();
        // Rows scrolled out of sight are left out, but a row that is partly visible still counts.
        if (!view->viewport()->rect().intersects(option.rect)) {
            continue;
        }
        QJsonArray parts;
        // Asks the delegate where it places each part for this rectangle and font, so nothing has
        // to be read from pixels.
        for (const auto &[name, rect] : delegate->elementRects(option, index)) {
            parts.append(QJsonObject{{"name", name}, {"rect", rectJson(rect)}});
        }
        result.append(QJsonObject{{"rect", rectJson(option.rect)}, {"parts", parts}});
    }
    return result;
}

// Each page name's width against the width of its entry in the list.
QJsonArray settingsPages(ConfigDialog *dialog)
{
    QJsonArray pages;
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    // Qt's common style pads item text on both sides by this metric plus one pixel. With a metric
    // of 2 that takes 2 * (2 + 1) = 6 pixels from the entry's width.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < list->count(); ++row) {
        const QRect entry = list->visualItemRect(list->item(row));
        // A name is cut off when "needed" exceeds "room". "visible" asks for the whole entry to be
        // inside the viewport, which is stricter than the test in rows().
        pages.append(QJsonObject{
            {"text", list->item(row)->text()},
            {"needed", list->fontMetrics().horizontalAdvance(list->item(row)->text())},
            {"room", entry.width() - margins},
            {"visible", list->viewport()->rect().contains(entry)},
        });
    }
    return pages;
}

bool saveScreen(const QString &path)
{
    // Window 0 stands for the whole screen, so the picture also shows what lies around the window.
    // The result is false when the file could not be written.
    return QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Translations translations;
    // value() gives an empty string when the argument is missing, which the check below turns into
    // the usage text.
    const QString folder = app.arguments().value(1);
    WindowFixture fixture;
    // The order matters: mkpath() is reached only with a folder name and a valid fixture. All
    // three failures end with status 2.
    if (folder.isEmpty() || !fixture.isValid() || !QDir().mkpath(folder)) {
        std::fputs("usage: orvane_window_probe <screenshot folder>\n", stderr);
        return 2;
    }
    QList<QJsonObject> entries;
    for (const Addon &addon : addons) {
        // Builds a manifest of "## " header lines, an empty line and one file name. The first
        // addon's begins "## Title: LibAddonMenu-2.0", then "## Version: 2.0.34".
        fixture.addons.addAddon(addon.folder,
                                QByteArray("## Title: ") + addon.title + "\n## Version: " + addon.installed
                                    + "\n## Author: " + addon.author
                                    + "\n## Description: " + addon.description + "\n\nmain.lua\n");
        // The entry is appended at the end of the loop, so size() + 1 numbers the addons from 1 to
        // 10.
        QJsonObject entry = AddonFixture::entry(QString::number(entries.size() + 1), addon.folder,
                                                addon.title, addon.catalogue);
        entry.insert("UIAuthorName", addon.author);
        entry.insert("UIDownloadTotal", addon.downloads);
        entry.insert("UIDownloadMonthly", addon.month);
        entry.insert("UIFavoriteTotal", addon.favourites);
        entry.insert("UIFileInfoURL", QStringLiteral("https://addons.example.org/%1").arg(addon.folder));
        // The description is served under the entry's own UID, read back from the entry so that
        // the two cannot drift apart.
        fixture.serveDetails(entry["UID"].toString(), addon.description);
        entries.append(entry);
    }
    // Served once the list is complete and before the window exists.
    fixture.serveCatalogue(entries);

    const std::unique_ptr<MainWindow> window = fixture.createWindow();
    if (!window) {
        return 3;
    }
    window->show();
    // Being exposed is enough here, as nothing is typed and the window need not be active.
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return 4;
    }
    // Exposed means that the window can be drawn, not that its content is final. The pause runs
    // the event loop, so pending layout and loading can finish before anything is measured.
    QTest::qWait(300);
    const QRect screen = window->screen()->geometry();
    const auto *splitter = window->findChild<QSplitter *>(QStringLiteral("splitter"));
    const auto *search = window->findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    const auto *setup = window->findChild<QToolButton *>(QStringLiteral("setupButton"));
    // The values are taken one after another from the same settled window. The window's own
    // picture is taken only if the one of the screen was saved, and "screenshot" is true when both
    // were.
    QJsonObject report{
        {"screen", rectJson(screen)},
        {"window", rectJson(window->frameGeometry())},
        {"statusBar", rectJson(onScreen(window->statusBar()))},
        {"topBar", topBar(*window)},
        {"rows", rows(*window)},
        {"paneUnderList", splitter->orientation() == Qt::Vertical},
        {"iconsOnly", setup->toolButtonStyle() == Qt::ToolButtonIconOnly},
        {"setupToolTip", setup->toolTip()},
        {"setupText", setup->text()},
        {"searchWidth", search->width()},
        {"screenshot", saveScreen(folder + "/screen.png") && window->grab().save(folder + "/window.png")},
    };

    // The window builds its settings dialog when first asked for; this one is built the same way.
    auto *const dialog = new ConfigDialog(window.get());
    dialog->showFirstPage();
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog)) {
        return 5;
    }
    // The dialog needs a pause of its own, since its layout starts when it is shown.
    QTest::qWait(100);
    report.insert("settings", rectJson(dialog->frameGeometry()));
    // Measured while the dialog is still open, because the entries get their final widths from the
    // shown layout.
    report.insert("settingsPages", settingsPages(dialog));
    saveScreen(folder + "/settings.png");
    dialog->hide();

    // Standard output carries nothing but this one compact document, so the caller can parse it
    // whole; the usage text goes to standard error.
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
