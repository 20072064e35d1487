// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The catalogues of the texts a user reads, installed for the user's
// language: the program's own (compiled in from resources/translations) and
// Qt's for the same language (qt6-translations-l10n: the standard buttons,
// the text fields' menus, the command-line parser), in both programs, for
// as long as the object lives. The language is the first of the locale's
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) that the program has;
// without one, or where English comes first (LANGUAGE=en_GB:de), it is
// English, the texts' own language, with no catalogue.
// "en_XA" is the generated pseudo-language of the tests: every text accented
// and a third longer, so that a text that bypasses the lookup shows plainly
// and one that does not fit is clipped where it can be seen.

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace corvale {

class Translations
{
public:
    explicit Translations(const QLocale& locale = QLocale::system());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language of the program's catalogue ("de", "en_XA"); empty for English.
    QString language() const { return m_program.language(); }
    // Whether Qt's own catalogue for that language was found and installed.
    bool hasQtCatalogue() const { return m_qtInstalled; }

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_programInstalled = false;
    bool m_qtInstalled = false;
};

} // namespace corvale
