// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/SettingsValueCodec.h"

namespace corvale {

namespace {

const QString kString = QStringLiteral("string:");
const QString kInteger = QStringLiteral("integer:");
const QString kReal = QStringLiteral("real:");
const QString kBool = QStringLiteral("bool:");
const QString kDate = QStringLiteral("date:");
const QString kData = QStringLiteral("data:");
const QString kPlist = QStringLiteral("plist:");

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
    };
    for (const auto& [tag, decoder] : decoders) {
        if (text.startsWith(tag))
            return decoder(text.mid(tag.size()));
    }
    return PlistValue(text);
}

} // namespace corvale
