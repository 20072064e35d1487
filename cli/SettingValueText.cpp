// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/SettingValueText.h"

#include "base/Localized.h"
#include "base/NameList.h"
#include "plist/DefaultSettings.h"
#include "shell/RuleSet.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvale {

namespace {

const QStringList kDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                               QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                               QStringLiteral("Thursday"), QStringLiteral("Friday"),
                               QStringLiteral("Saturday")};
const QStringList kFormatWords = {QStringLiteral("CSV"), QStringLiteral("database"),
                                  localized("CSV and database")};

// Bit n is the n-th day of kDayNames.
QString daysInWords(std::int64_t mask)
{
    if (mask == 0)
        return localized("no day");
    if ((mask & 0x7f) == 0x7f)
        return localized("every day");
    QStringList days;
    // Monday first, as a week is read here, each in the user's language (the
    // English names are what the setting takes).
    for (int i : {1, 2, 3, 4, 5, 6, 0}) {
        if (mask & (std::int64_t{1} << i))
            days << QLocale().dayName(i == 0 ? 7 : i);
    }
    return days.join(QStringLiteral(", "));
}

std::optional<std::int64_t> daysFromNames(const QString& text)
{
    std::int64_t mask = 0;
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    for (const QString& word : words) {
        const QString lower = word.toLower();
        int found = -1;
        for (int i = 0; i < kDayNames.size() && found < 0; ++i) {
            const QString day = kDayNames[i].toLower();
            if (lower.size() >= 2 && day.startsWith(lower))
                found = i;
        }
        if (found < 0)
            return std::nullopt;
        mask |= std::int64_t{1} << found;
    }
    return mask;
}

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString formatNested(const PlistValue& value)
{
    return value.isString() ? quoted(value.toString()) : SettingValueText::format(value);
}

QString formatDate(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return local.toString(local.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                              : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

Result<PlistValue> parseBoolean(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("1"))
        return PlistValue(true);
    if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("0"))
        return PlistValue(false);
    return Error{localized("'%1' is not a boolean (true, false, yes, no, 1 or 0)").arg(text)};
}

Result<PlistValue> parseInteger(const QString& text, std::int64_t minimum, std::int64_t maximum)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return Error{localized("'%1' is not an integer from %2 to %3").arg(text).arg(minimum).arg(maximum)};
    return PlistValue(static_cast<std::int64_t>(value));
}

Result<PlistValue> parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const QString& format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid())
            return PlistValue(
                QDateTime(DefaultSettings::timeOfDayReferenceDate(), time, Qt::LocalTime).toUTC());
    }
    const QDateTime date = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (date.isValid())
        return PlistValue(date.toUTC());
    return Error{localized("'%1' is not a date (ISO 8601, such as 2026-03-27T19:00:00, or HH:mm)").arg(text)};
}

} // namespace

QString SettingValueText::format(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::None:
        return localized("(not set)");
    case PlistValue::Type::String:
        return value.toString();
    case PlistValue::Type::Integer:
        return QString::number(value.toInteger());
    case PlistValue::Type::Real:
        return QString::number(value.toReal(), 'g', QLocale::FloatingPointShortest);
    case PlistValue::Type::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case PlistValue::Type::Date:
        return formatDate(value.toDate());
    case PlistValue::Type::Data:
        return QLatin1Char('<') + QString::fromLatin1(value.toData().toHex()) + QLatin1Char('>');
    case PlistValue::Type::Array: {
        QStringList items;
        for (const PlistValue& item : value.toArray())
            items << formatNested(item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case PlistValue::Type::Dictionary: {
        QStringList entries;
        for (const auto& [key, item] : value.toDictionary())
            entries << quoted(key) + QStringLiteral(": ") + formatNested(item);
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

Result<PlistValue> SettingValueText::parse(const SettingDescription& setting, const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (setting.key == SettingsKeys::periodicDaysOfWeek && !word.isEmpty() && !word.at(0).isDigit()) {
        if (const std::optional<std::int64_t> mask = daysFromNames(word))
            return PlistValue(*mask);
        return Error{
            localized("'%1' is not a list of days (such as mon,thu) nor a number from 0 to 127").arg(text)};
    }
    if (setting.key == SettingsKeys::syncFolder) {
        // Read later from other folders: a relative path is made whole now.
        const QString folder = text.trimmed();
        if (folder.isEmpty() || folder.startsWith(QLatin1Char('~')) || QDir::isAbsolutePath(folder))
            return PlistValue(folder);
        return PlistValue(QDir::cleanPath(QDir::current().absoluteFilePath(folder)));
    }
    if (setting.key == SettingsKeys::periodicFormatType) {
        const QStringList words = {QStringLiteral("csv"), QStringLiteral("database"), QStringLiteral("both")};
        if (const qsizetype index = words.indexOf(word); index >= 0)
            return PlistValue(static_cast<std::int64_t>(index));
    }
    if (setting.range)
        return parseInteger(text, setting.range->first, setting.range->second);
    return parse(setting.type, text);
}

namespace {

// One rule a line, as the rule table describes it, with its stored record below.
QString rulesInWords(const PlistValue& value)
{
    const RuleSet rules(value);
    if (rules.count() == 0)
        return localized("no rules");
    QString text =
        rules.count() == 1 ? QStringLiteral("1 rule") : QStringLiteral("%1 rules").arg(rules.count());
    for (const QString& key : rules.sortedKeys()) {
        const PlistValue& stored = *value.toDictionary().find(key);
        const PlistDictionary record = rules.record(key);
        text += QStringLiteral("\n    ") + RuleSet::description(key, record);
        if (!RuleSet::isActive(record))
            text += localized(" (switched off)");
        text += QStringLiteral("\n        ") + SettingValueText::format(stored);
    }
    return text;
}

} // namespace

QString SettingValueText::formatInWords(const QString& key, const PlistValue& value)
{
    if (key == SettingsKeys::ruleset && value.isDictionary())
        return rulesInWords(value);
    if (key == SettingsKeys::privateTitlePatterns && value.isArray()) {
        const PlistArray& patterns = value.toArray();
        if (patterns.empty())
            return QStringLiteral("none");
        if (std::all_of(patterns.begin(), patterns.end(), [](const PlistValue& v) { return v.isString(); })) {
            QStringList names;
            for (const PlistValue& pattern : patterns)
                names << pattern.toString();
            return listOfNames(names);
        }
    }
    if (key == SettingsKeys::periodicDaysOfWeek && value.isNumber())
        return daysInWords(value.toInteger());
    if (key == SettingsKeys::periodicFormatType && value.isNumber() && value.toInteger() >= 0 &&
        value.toInteger() < kFormatWords.size())
        return kFormatWords[static_cast<qsizetype>(value.toInteger())];
    if (key == SettingsKeys::periodicSaveTime && value.isDate())
        return value.toDate().toLocalTime().toString(QStringLiteral("HH:mm")) + localized(" (local time)");
    return format(value);
}

Result<PlistValue> SettingValueText::parse(SettingType type, const QString& text)
{
    switch (type) {
    case SettingType::Boolean:
        return parseBoolean(text);
    case SettingType::Integer:
        return parseInteger(text, std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max());
    case SettingType::Int32:
        return parseInteger(text, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max());
    case SettingType::UnsignedMask32:
        return parseInteger(text, 0, std::numeric_limits<std::uint32_t>::max());
    case SettingType::Date:
        return parseDate(text);
    case SettingType::String:
        return PlistValue(text);
    case SettingType::ArrayOfStrings: {
        PlistArray names;
        for (const QString& name : namesOfList(text))
            names.emplace_back(name);
        return PlistValue(std::move(names));
    }
    case SettingType::ArrayOfData:
    case SettingType::Dictionary:
        break;
    }
    return Error{localized("this setting holds a list or a dictionary and cannot be typed in")};
}

} // namespace corvale
