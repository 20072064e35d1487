#include "resources/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace corvale {

namespace {

const QString kCatalogues = QStringLiteral(":/i18n");

} // namespace

Translations::Translations(const QLocale& locale)
{
    if (!m_program.load(locale, QStringLiteral("corvale"), QStringLiteral("_"), kCatalogues))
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
