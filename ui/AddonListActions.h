// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_ADDONLISTACTIONS_H
#define ORVANE_ADDONLISTACTIONS_H

#include "model/AddonListFile.h"
#include "model/AddonListImport.h"

#include <QObject>
#include <QString>

class QAddonListModel;
class QWidget;

// Settings -> Export Addon List and Import Addon List: the file is chosen, read or written on a
// worker thread, and an import asks once before its addons are queued with their libraries.
class AddonListActions : public QObject
{
    Q_OBJECT

public:
    AddonListActions(QAddonListModel *model, QWidget *window);

    void exportList();
    void importList();

signals:
    // The worker's part has ended and its box, if any, has been answered.
    void exportEnded();
    void importEnded();

private:
    struct Imported
    {
        AddonListFile::Contents contents;
        AddonListImport plan;
    };

    bool refuseWithoutAddonFolder() const;
    void exported(const QString &filePath, int count, const QString &problem);
    void imported(const QString &filePath, const Imported &imported);
    QString question(const Imported &imported) const;
    QString notes(const Imported &imported) const;
    void showError(const QString &text) const;
    void showInfo(const QString &text) const;

    QAddonListModel *const model;
    QWidget *const window;
    bool busy = false;
};

#endif // ORVANE_ADDONLISTACTIONS_H
