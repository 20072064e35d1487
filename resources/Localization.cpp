// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "resources/Localization.h"

#include <QHash>

namespace corvale {
namespace {

using Table = QHash<QString, QString>;

// English: the keys serve as their own text except where the key carries a
// marker for languages with a dual or a zero form.
const Table& englishTable()
{
    static const Table table = {
        {QStringLiteral("%ld hour-2"), QStringLiteral("%ld hours")},
        {QStringLiteral("%ld minute-2"), QStringLiteral("%ld minutes")},
        {QStringLiteral("%ld second-2"), QStringLiteral("%ld seconds")},
        {QStringLiteral("%ld second-0"), QStringLiteral("%ld seconds")},
    };
    return table;
}

const Table* tableForLanguage(const QString& language)
{
    if (language == QLatin1StringView("en"))
        return &englishTable();
    return nullptr;
}

QString& currentLanguage()
{
    static QString language = QStringLiteral("en");
    return language;
}

enum class Conversion
{
    Number,
    Text
};

// The length of the conversion at position i (just past the '%') when it is of
// the wanted kind, else 0.
qsizetype conversionLength(const QString& format, qsizetype i, Conversion wanted)
{
    const QStringView rest = QStringView(format).mid(i);
    if (wanted == Conversion::Text)
        return rest.startsWith(u'@') ? 1 : 0;
    for (QStringView spec : {u"lld", u"ld", u"li", u"d", u"i"}) {
        if (rest.startsWith(spec))
            return spec.size();
    }
    return 0;
}

QString substitute(const QString& format, Conversion wanted, const QString& replacement)
{
    QString out;
    out.reserve(format.size() + replacement.size());
    bool substituted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 == format.size()) {
            out.append(c);
            continue;
        }
        if (format.at(i + 1) == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        const qsizetype length = substituted ? 0 : conversionLength(format, i + 1, wanted);
        if (length == 0) {
            out.append(c);
            continue;
        }
        out.append(replacement);
        substituted = true;
        i += length;
    }
    return out;
}

} // namespace

QString localizedString(const QString& key)
{
    const Table* table = tableForLanguage(currentLanguage());
    if (!table)
        return key;
    return table->value(key, key);
}

QString formatWithNumber(const QString& format, std::int64_t number)
{
    return substitute(format, Conversion::Number, QString::number(number));
}

QString formatWithString(const QString& format, const QString& text)
{
    return substitute(format, Conversion::Text, text);
}

void setLocalizationLanguage(const QString& language)
{
    currentLanguage() = language;
}

QString localizationLanguage()
{
    return currentLanguage();
}

} // namespace corvale
