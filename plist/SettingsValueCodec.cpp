// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/SettingsValueCodec.h"

#include "plist/XmlCharacters.h"

#include <algorithm>

namespace corvale {

namespace {

const QString kString = QStringLiteral("string:");
const QString kInteger = QStringLiteral("integer:");
const QString kReal = QStringLiteral("real:");
const QString kBool = QStringLiteral("bool:");
const QString kDate = QStringLiteral("date:");
const QString kData = QStringLiteral("data:");
const QString kPlist = QStringLiteral("plist:");
// An array or dictionary with a name or text that XML cannot hold (a control
// character): each such unit is written "\uXXXX" and each backslash "\\",
// which the XML can hold; the plain form would turn them into U+FFFD, and two
// keys that differ only there would become one.
const QString kEscapedPlist = QStringLiteral("escaped-plist:");

constexpr QChar kBackslash = QLatin1Char('\\');

QString escapedText(const QString& text)
{
    if (XmlCharacters::firstDisallowed(text) < 0 && !text.contains(kBackslash))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c == kBackslash) {
            out += QStringLiteral("\\\\");
        } else if (XmlCharacters::firstDisallowed(QStringView(&c, 1)) == 0) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapedText(const QString& text)
{
    if (!text.contains(kBackslash))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kBackslash && i + 1 < text.size() && text[i + 1] == kBackslash) {
            out += kBackslash;
            ++i;
            continue;
        }
        if (text[i] == kBackslash && i + 5 < text.size() && text[i + 1] == QLatin1Char('u')) {
            bool ok = false;
            const ushort unit = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(unit);
                i += 5;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool needsEscapes(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::String:
        return XmlCharacters::firstDisallowed(value.toString()) >= 0;
    case PlistValue::Type::Array:
        return std::any_of(value.toArray().begin(), value.toArray().end(), needsEscapes);
    case PlistValue::Type::Dictionary:
        return std::any_of(value.toDictionary().begin(), value.toDictionary().end(), [](const auto& entry) {
            return XmlCharacters::firstDisallowed(entry.first) >= 0 || needsEscapes(entry.second);
        });
    default:
        return false;
    }
}

// Every string and key of the value through the function.
PlistValue withTexts(const PlistValue& value, QString (*change)(const QString&))
{
    switch (value.type()) {
    case PlistValue::Type::String:
        return PlistValue(change(value.toString()));
    case PlistValue::Type::Array: {
        PlistArray array;
        array.reserve(value.toArray().size());
        for (const PlistValue& element : value.toArray())
            array.push_back(withTexts(element, change));
        return PlistValue(std::move(array));
    }
    case PlistValue::Type::Dictionary: {
        std::vector<PlistDictionary::Entry> entries;
        entries.reserve(value.toDictionary().size());
        for (const auto& [key, element] : value.toDictionary())
            entries.emplace_back(change(key), withTexts(element, change));
        return PlistValue(PlistDictionary::fromEntries(std::move(entries)));
    }
    default:
        return value;
    }
}

std::optional<PlistValue> decodeInteger(const QString& payload)
{
    bool ok = false;
    const qlonglong value = payload.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return PlistValue(static_cast<std::int64_t>(value));
}

std::optional<PlistValue> decodeReal(const QString& payload)
{
    bool ok = false;
    const double value = payload.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return PlistValue(value);
}

std::optional<PlistValue> decodeBool(const QString& payload)
{
    if (payload == QLatin1String("true"))
        return PlistValue(true);
    if (payload == QLatin1String("false"))
        return PlistValue(false);
    return std::nullopt;
}

std::optional<PlistValue> decodeDate(const QString& payload)
{
    const QDateTime date = QDateTime::fromString(payload, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return PlistValue(date.toUTC());
}

std::optional<PlistValue> decodeData(const QString& payload)
{
    auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return PlistValue(*decoded);
}

std::optional<PlistValue> decodePlist(const QString& payload)
{
    Result<PlistValue> parsed = Plist::parse(payload.toUtf8());
    if (!parsed.ok() || parsed->isNone())
        return std::nullopt;
    return std::move(parsed).value();
}

std::optional<PlistValue> decodeEscapedPlist(const QString& payload)
{
    const std::optional<PlistValue> parsed = decodePlist(payload);
    if (!parsed)
        return std::nullopt;
    return withTexts(*parsed, unescapedText);
}

} // namespace

QString SettingsValueCodec::encode(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::None:
        return {};
    case PlistValue::Type::String:
        return kString + value.toString();
    case PlistValue::Type::Integer:
        return kInteger + QString::number(value.toInteger());
    case PlistValue::Type::Real:
        // Seventeen significant digits give the same double back.
        return kReal + QString::number(value.toReal(), 'g', 17);
    case PlistValue::Type::Boolean:
        return kBool + (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case PlistValue::Type::Date:
        return kDate + value.toDate().toUTC().toString(Qt::ISODateWithMs);
    case PlistValue::Type::Data:
        return kData + QString::fromLatin1(value.toData().toBase64());
    case PlistValue::Type::Array:
    case PlistValue::Type::Dictionary:
        if (needsEscapes(value))
            return kEscapedPlist + QString::fromUtf8(Plist::toXml(withTexts(value, escapedText)));
        return kPlist + QString::fromUtf8(Plist::toXml(value));
    }
    return {};
}

std::optional<PlistValue> SettingsValueCodec::decode(const QString& text)
{
    using Decoder = std::optional<PlistValue> (*)(const QString& payload);
    static const std::pair<QString, Decoder> decoders[] = {
        {kString, [](const QString& payload) { return std::optional<PlistValue>(PlistValue(payload)); }},
        {kInteger, decodeInteger},
        {kReal, decodeReal},
        {kBool, decodeBool},
        {kDate, decodeDate},
        {kData, decodeData},
        {kPlist, decodePlist},
        {kEscapedPlist, decodeEscapedPlist},
    };
    for (const auto& [tag, decoder] : decoders) {
        if (text.startsWith(tag))
            return decoder(text.mid(tag.size()));
    }
    return PlistValue(text);
}

} // namespace corvale
