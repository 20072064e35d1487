// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads the UUID registry's file as our writer writes it (one dictionary of
// data values, its keys in order) straight into the table, a piece of the
// file at a time, without the property-list tree of the whole file in
// between: the tree of a large registry costs several times the table made
// from it. It gives up on anything else (another value, keys out of order or
// repeated, malformed markup), and the registry then reads the file through
// the tree, which keeps every lenient reading as it is.

#include "plist/StreamedXmlReader.h"

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>

namespace corvale {

class RegistryXmlReader : private StreamedXmlReader
{
public:
    // Given each key (its UTF-8 text, entities resolved) and its data, in the
    // file's order.
    using Take = std::function<void(std::string_view key, const QByteArray& uuid)>;

    // False when it gave up: what `take` was given must then be undone.
    static bool read(Source source, const Take& take, qint64 pieceSize = kPieceSize);

private:
    using StreamedXmlReader::StreamedXmlReader;
    bool readEntries(const Take& take);
    // One "<key>…</key><data>…</data>"; sets `ended` at the dictionary's end instead.
    bool readEntry(bool& ended);

    std::string m_key;
    std::string m_previousKey;
    QByteArray m_uuid;
    bool m_first = true;
};

} // namespace corvale
