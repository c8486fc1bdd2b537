// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TRANSLATIONS_H
#define ORVANE_TRANSLATIONS_H

#include <QLocale>
#include <QTranslator>

// The program's own texts in the user's language, and Qt's standard ones (the buttons of
// message boxes, the folder chooser) where the system has Qt's translations, so that a
// German box does not ask "Yes" or "No". Installed for as long as the object lives.
class Translations
{
public:
    explicit Translations(const QLocale &locale = QLocale());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

private:
    QTranslator program;
    QTranslator qt;
};

#endif // ORVANE_TRANSLATIONS_H
