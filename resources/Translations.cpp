// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "resources/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace corvale {

namespace {

const QString kCatalogues = QStringLiteral(":/i18n");

// The first of the locale's languages that has a catalogue, unless English
// (which needs none) comes before it: LANGUAGE=en:de asks for English.
bool loadProgramCatalogue(QTranslator& translator, const QLocale& locale)
{
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language == QLatin1StringView("en_XA"))
            return translator.load(QStringLiteral("corvale_en_XA"), kCatalogues);
        if (language == QLatin1StringView("en") || language.startsWith(QLatin1StringView("en_")))
            return false;
        if (translator.load(QLocale(language), QStringLiteral("corvale"), QStringLiteral("_"), kCatalogues))
            return true;
    }
    return false;
}

} // namespace

Translations::Translations(const QLocale& locale)
{
    if (!loadProgramCatalogue(m_program, locale))
        return; // English
    m_programInstalled = QCoreApplication::installTranslator(&m_program);

    // Qt's texts in the language the program speaks, not in another one the
    // locale lists that Qt has and the program has not.
    const QString language = m_program.language();
    if (!m_programInstalled || language.isEmpty() || language.startsWith(QLatin1StringView("en")))
        return;
    m_qtInstalled =
        m_qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_programInstalled)
        QCoreApplication::removeTranslator(&m_program);
}

} // namespace corvale
