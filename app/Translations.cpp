// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QLocale &locale)
{
    if (qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    }
    // Installed last, so the program's own texts win over Qt's. A language the program has no
    // catalogue for shows the English texts, which still need their numerus forms.
    if (program.load(locale, QStringLiteral("mainwindow"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        || program.load(QStringLiteral(":/i18n/mainwindow_en"))) {
        QCoreApplication::installTranslator(&program);
    }
}

Translations::~Translations()
{
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&qt);
}
