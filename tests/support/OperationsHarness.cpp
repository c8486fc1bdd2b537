// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "OperationsHarness.h"

#include "ScanWait.h"
#include "model/QAddonListModel.h"
#include "model/QAddonProxyModel.h"
#include "ui/ListSelection.h"
#include "ui/MessageBox.h"
#include "ui/WindowOperationHost.h"

#include <QDir>
#include <QTest>

// Sets up a real list model behind a proxy and a view, with folders and settings from the fixture,
// and drives it as the window would. A test fills the list with scan() or listAvailable(), picks a
// row with select(), starts a model slot with press() and lets waitForOperations() run the event
// loop until the work is done. Rows are counted in the proxy, not in the source model.
OperationsHarness::OperationsHarness()
    : settings(fixture.settings())
{
    model = new QAddonListModel(settings, &view);
    new WindowOperationHost(model, &view);
    model->stopWatching();
    proxy = new QAddonProxyModel(&view);
    proxy->setSourceModel(model);
    view.setModel(proxy);
}

OperationsHarness::~OperationsHarness()
{
    // The view is a member and outlives this body, so it lets go of the proxy first; the proxy
    // then goes before its source.
    view.setModel(nullptr);
    delete proxy;
    delete model;
}

void OperationsHarness::setSetting(const QString &key, const QVariant &value)
{
    settings.insert(key, value);
    // The whole map is passed on, so earlier changes stay in force.
    model->applySettings(settings);
}

void OperationsHarness::scan(const QList<QJsonObject> &entries)
{
    model->appendCatalogue(entries);
    model->scanInstalledAddons();
    waitForScan(model);
}

void OperationsHarness::listAvailable(const QList<QJsonObject> &entries)
{
    model->appendCatalogue(entries);
    model->listAvailableAddons();
}

bool OperationsHarness::select(const QString &folderName)
{
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        const QString manifestPath = index.data(QAddonListModel::ManifestPathRole).toString();
        // Takes the folder that holds the manifest: ".../AddOns/LibA/LibA.txt" gives "LibA". The
        // first match in proxy order wins.
        if (manifestPath.section(QDir::separator(), -2, -2) == folderName) {
            return selectRow(row);
        }
    }
    return false;
}

bool OperationsHarness::selectRow(int row)
{
    const QModelIndex index = proxy->index(row, 0);
    // A row out of range gives an invalid index, which clears the old selection and returns false.
    view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return index.isValid();
}

QModelIndex OperationsHarness::selected()
{
    return ListSelection(&view).selectedRow();
}

bool OperationsHarness::press(const char *slot)
{
    const QByteArray withRow = QByteArray(slot) + "(QModelIndex)";
    // The form that takes a row is preferred; without one the slot is called with no argument. The
    // result tells whether the call was made, not whether the operation succeeded.
    if (model->metaObject()->indexOfSlot(withRow.constData()) < 0) {
        return QMetaObject::invokeMethod(model, slot);
    }
    return QMetaObject::invokeMethod(model, slot, Q_ARG(QModelIndex, selected()));
}

bool OperationsHarness::waitForOperations(int timeoutMs) const
{
    // True at once when no operation is running, so call it after press().
    return QTest::qWaitFor([this] { return model->operationCount() == 0; }, timeoutMs);
}

QString OperationsHarness::addonDir(const QString &name) const
{
    return fixture.addonsPath() + QDir::separator() + name;
}

QString OperationsHarness::backupEntry(const QString &name) const
{
    return fixture.backupPath() + QDir::separator() + name;
}

QString OperationsHarness::savedVarsPath() const
{
    return settings.value(QStringLiteral("savedVarsPath")).toString();
}

QStringList OperationsHarness::percents(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &report : spy) {
        const QString message = report.value(2).toString();
        const QString numbers = report.value(0).toString() + '/' + report.value(1).toString();
        // A report of 1, 4 and "Refresh" becomes "1/4 Refresh", and 4, 4 without a message "4/4",
        // the same form as in ModelSignalLog::percents().
        result << (message.isEmpty() ? numbers : numbers + ' ' + message);
    }
    return result;
}

bool OperationsHarness::endedWithFatal()
{
    // Only the latest box counts, so another one shown after "Fatal" makes this false.
    return !MessageBox::history().isEmpty() && MessageBox::history().last().title == "Fatal";
}
