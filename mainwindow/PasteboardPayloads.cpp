// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/PasteboardPayloads.h"

#include "plist/PropertyList.h"

#include <algorithm>
#include <cstdint>

namespace corvale {

namespace PasteboardTypes {

QString mimeType(PasteboardType type)
{
    switch (type) {
    case PasteboardType::Item:
        return kItemType;
    case PasteboardType::Project:
        return kProjectType;
    case PasteboardType::Html:
        return QStringLiteral("text/html");
    case PasteboardType::TabularText:
        return QStringLiteral("text/tab-separated-values");
    case PasteboardType::Rtf:
        return QStringLiteral("text/rtf");
    case PasteboardType::String:
        return QStringLiteral("text/plain");
    }
    return {};
}

std::optional<PasteboardType> typeForMimeType(const QString& mimeType)
{
    const QString base = mimeType.section(u';', 0, 0).trimmed();
    if (base == kItemType || base == kLegacyItemType)
        return PasteboardType::Item;
    if (base == kProjectType || base == kLegacyProjectType)
        return PasteboardType::Project;
    const QString lower = base.toLower();
    if (lower == u"text/html")
        return PasteboardType::Html;
    if (lower == u"text/tab-separated-values")
        return PasteboardType::TabularText;
    if (lower == u"text/rtf" || lower == u"application/rtf")
        return PasteboardType::Rtf;
    if (lower == u"text/plain")
        return PasteboardType::String;
    return std::nullopt;
}

} // namespace PasteboardTypes

namespace PasteboardPayloads {

// Both payloads are binary property lists: a strict, bounded reader already
// exists for them, and nothing outside the program needs to read them.

QByteArray encodeItems(const std::vector<QByteArray>& uuids)
{
    PlistArray array;
    array.reserve(uuids.size());
    for (const QByteArray& uuid : uuids)
        array.emplace_back(uuid);
    return Plist::toBinary(PlistValue(std::move(array)));
}

std::optional<std::vector<QByteArray>> decodeItems(const QByteArray& bytes)
{
    Result<PlistValue> root = Plist::parse(bytes);
    if (!root || !root->isArray())
        return std::nullopt;
    std::vector<QByteArray> uuids;
    uuids.reserve(root->toArray().size());
    for (const PlistValue& element : root->toArray()) {
        if (!element.isData())
            return std::nullopt;
        uuids.push_back(element.toData());
    }
    return uuids;
}

QByteArray encodeProjectRow(std::uint64_t row)
{
    // Rows are small; anything past the signed range is no row of a list.
    const auto value = static_cast<std::int64_t>(std::min<std::uint64_t>(row, INT64_MAX));
    return Plist::toBinary(PlistValue(value));
}

std::optional<std::uint64_t> decodeProjectRow(const QByteArray& bytes)
{
    Result<PlistValue> root = Plist::parse(bytes);
    if (!root || !root->isInteger() || root->toInteger() < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(root->toInteger());
}

} // namespace PasteboardPayloads

PasteboardItem PasteboardItem::forRows(const std::vector<QByteArray>& uuids)
{
    return {PasteboardType::Item, PasteboardPayloads::encodeItems(uuids)};
}

PasteboardItem PasteboardItem::forProjectRow(std::uint64_t row)
{
    return {PasteboardType::Project, PasteboardPayloads::encodeProjectRow(row)};
}

} // namespace corvale
