// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "ui/AboutDialog.h"

#include "ui_AboutDialog.h"

// Shows one translated HTML page in the form's text browser and closes through its button. The
// widgets belong to the dialog through Qt's parent links, while the ui object that merely points
// to them is owned by hand and freed in the destructor.
AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AboutDialog)
{
    // Creates the widgets and fills in the ui pointers, so it must come before the first use of a
    // form member.
    ui->setupUi(this);
    // Accepting hides the dialog and ends a running exec(); it does not by itself delete the
    // object.
    connect(ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // One document, so each catalogue can word it as a whole.
    ui->textBrowser->setHtml(tr(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'Droid Sans Fallback'; font-size:11pt; font-weight:400; "
        "font-style:normal;\">\n"
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; "
        "text-indent:0px;\">Orvane Addon Manager is a lightweight addon manager for The Elder Scrolls Online "
        "(TESO), a bit faster than the larger addon managers for the same game. It was created and tested on "
        "Ubuntu Linux for players who run TESO under WINE.<br />"
        "Written by the Orvane developers.<br />"
        "Many thanks to MMOUI, who run the addon catalogue service.<br />"
        "<br />"
        "Addon catalogue: <a href=\"https://www.esoui.com/\"><span style=\" text-decoration: underline; "
        "color:#2980b9;\">www.esoui.com</span></a></p>\n"
        "<p style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px;\">The source code lives at "
        "<a href=\"https://github.com/orvane/orvane\"><span style=\" text-decoration: underline; "
        "color:#2980b9;\">github.com/orvane/orvane</span></a>.</p></body></html>"));
}

AboutDialog::~AboutDialog()
{
    // The header only forward-declares the form class, so the delete has to stand here, where the
    // type is complete. The widgets go later, in the base class destructor.
    delete ui;
}
