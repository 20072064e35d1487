// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the main outline and the project list put on the clipboard or into a
// drag: one item carrying one of two private types, which only this program
// reads, and promising four public renderings made when a receiver asks.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvale {

enum class PasteboardType
{
    Item,        // "com.corvale.standard.CVItem": node UUIDs of timer rows
    Project,     // "com.corvale.standard.CVProject": a row of the project list
    Html,        // text/html
    TabularText, // text/tab-separated-values
    Rtf,         // text/rtf
    String,      // text/plain
};

namespace PasteboardTypes {

// The private types by their clipboard names; the older names are still read.
inline const QString kItemType = QStringLiteral("application/x-corvale-item");
inline const QString kProjectType = QStringLiteral("application/x-corvale-project");
inline const QString kLegacyItemType = QStringLiteral("com.corvale.standard.CVItem");
inline const QString kLegacyProjectType = QStringLiteral("com.corvale.standard.CVProject");

// The promised renderings, in the order they are promised.
inline constexpr std::array<PasteboardType, 4> kPromisedTypes = {
    PasteboardType::Html, PasteboardType::TabularText, PasteboardType::Rtf, PasteboardType::String};

// The clipboard format (a MIME type, or the private type's own name) of a type.
QString mimeType(PasteboardType type);
// The type of a clipboard format; "text/plain;charset=utf-8" and similar
// parameters are accepted, as is "application/rtf".
std::optional<PasteboardType> typeForMimeType(const QString& mimeType);

} // namespace PasteboardTypes

namespace PasteboardPayloads {

// Dragged or copied timer rows: their node UUIDs in the order of the rows.
QByteArray encodeItems(const std::vector<QByteArray>& uuids);
// Nothing when the bytes are not a list of UUIDs of ours (another program may
// offer anything under the type's name).
std::optional<std::vector<QByteArray>> decodeItems(const QByteArray& bytes);

// A dragged or copied row of the project list (0 is "All Timers").
QByteArray encodeProjectRow(std::uint64_t row);
std::optional<std::uint64_t> decodeProjectRow(const QByteArray& bytes);

} // namespace PasteboardPayloads

// The one item a copy or a drag writes: its private payload and the promised
// public types. The window turns it into its toolkit's clipboard data and asks
// for the promised types only when a receiver wants them.
struct PasteboardItem
{
    PasteboardType privateType = PasteboardType::Item;
    QByteArray privateData;

    static PasteboardItem forRows(const std::vector<QByteArray>& uuids);
    static PasteboardItem forProjectRow(std::uint64_t row);

    // The types the item offers: its private type, then the promised ones.
    static std::array<PasteboardType, 4> promisedTypes() { return PasteboardTypes::kPromisedTypes; }
};

} // namespace corvale
