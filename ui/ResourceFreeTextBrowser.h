// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_RESOURCEFREETEXTBROWSER_H
#define ORVANE_RESOURCEFREETEXTBROWSER_H

#include <QTextBrowser>

// A text browser for text that others wrote: descriptions, catalogue values, archiver output.
// Qt reads every picture, style sheet and background such text names on the GUI thread, so
// <img src="/dev/ptmx"> would hold the window for ever and /dev/zero would fill the memory.
// Each resource gets an empty stand-in instead. A null answer is not enough: Qt then opens the
// file itself.
class ResourceFreeTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ResourceFreeTextBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

#endif // ORVANE_RESOURCEFREETEXTBROWSER_H
